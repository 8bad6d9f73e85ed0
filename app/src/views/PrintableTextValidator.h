#ifndef PRINTABLETEXTVALIDATOR_H
#define PRINTABLETEXTVALIDATOR_H

#include <QString>
#include <QValidator>

// The validator of a text field whose text goes to the speaker: an edit (typed or pasted) that would put a
// C0 control character or DEL into the field is refused, and the field keeps its text. Line ends (CR, LF)
// at the start and the end of what an edit inserts are dropped first, since a text copied from a file or a
// terminal often carries one; the rule then applies to what is left. Fields with rules of their own
// derive from it and call its validate first.
class PrintableTextValidator : public QValidator
{
    Q_OBJECT

public:
    explicit PrintableTextValidator(QObject *parent);

    // Takes the field's whole text after the edit and the cursor at the end of what was inserted.
    State validate(QString &input, int &position) const override;

private:
    // The field's text as the last accepted edit left it: what an edit inserted is what stands between
    // the part it shares with this text at its start and the cursor.
    mutable QString mAccepted;
};

#endif // PRINTABLETEXTVALIDATOR_H
