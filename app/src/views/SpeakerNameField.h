#ifndef SPEAKERNAMEFIELD_H
#define SPEAKERNAMEFIELD_H

#include <QString>

class QLineEdit;

// The speaker name field of a network screen. The field's length limit may cut a long name; while the
// user has not edited the field, Connect hands over the speaker's whole name, so that an untouched name is
// never renamed to its cut form.
class SpeakerNameField
{
public:
    explicit SpeakerNameField(QLineEdit *field);

    // Shows the speaker's name; the factory name leaves the field empty, for the user to choose one.
    void showName(const QString &name);
    void clear();
    void markEdited();
    bool isEdited() const;
    // The user's text once edited (without a half character that the length limit left), else the
    // speaker's whole name behind what the field shows. The field refuses control characters.
    QString nameToSend() const;

private:
    QLineEdit *mField;
    QString mShownName;
    bool mEdited = false;
};

#endif // SPEAKERNAMEFIELD_H
