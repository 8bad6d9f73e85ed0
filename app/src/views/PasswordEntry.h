#ifndef PASSWORDENTRY_H
#define PASSWORDENTRY_H

#include <QString>

class QCheckBox;
class QLineEdit;

// A network screen's password field with its show-password box. It remembers the text that the last
// accepted edit left, so that an edit past the WEP limit can be put back; whenever the screen empties the
// field itself that memory goes too, or a rejected paste could bring back an earlier network's password.
// Every change it makes to the text or the echo mode also sets the field's tooltip anew (measured with the
// font of the screen's measuring field), so a hidden or emptied password never lingers as a tooltip.
class PasswordEntry
{
public:
    PasswordEntry(QLineEdit *field, QCheckBox *showBox, const QLineEdit *measuredWith);

    // The field's text without a half character that the length limit left; the field refuses control
    // characters.
    QString text() const;
    void clear();
    // Ticks the show-password box and shows the password in clear.
    void showInClear();
    // The echo mode follows the show-password box.
    void followShowBox();
    // Return on the box: it is toggled and the echo mode follows (no clicked signal).
    void toggleShowBox();
    // After a user edit: a WEP key past its limit is put back to the last accepted text; what the field
    // then holds is the last accepted text.
    void edited(bool wep);

private:
    void updateToolTip();

    QLineEdit *mField;
    QCheckBox *mShowBox;
    const QLineEdit *mMeasuredWith;
    QString mLastAccepted;
};

#endif // PASSWORDENTRY_H
