#ifndef PRINTABLETEXTVALIDATOR_H
#define PRINTABLETEXTVALIDATOR_H

#include <QValidator>

// The validator of a text field whose text goes to the speaker: an edit (typed or pasted) that would put a
// C0 control character or DEL into the field is refused, and the field keeps its text. Fields with rules of
// their own derive from it and call its validate first.
class PrintableTextValidator : public QValidator
{
    Q_OBJECT

public:
    explicit PrintableTextValidator(QObject *parent);

    State validate(QString &input, int &position) const override;
};

#endif // PRINTABLETEXTVALIDATOR_H
