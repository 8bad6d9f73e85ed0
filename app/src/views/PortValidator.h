#ifndef PORTVALIDATOR_H
#define PORTVALIDATOR_H

#include "PrintableTextValidator.h"

#include <QIntValidator>

// The validator of a port field: the text field's rules (control characters refused, the line ends at the
// ends of a paste dropped), then the port's range. Qt 5's integer validator lets a number above the range
// through while typing (as intermediate input) when it has no more digits than the top; a port field
// refuses it, as it refuses letters. A lone zero can still be typed.
class PortValidator : public PrintableTextValidator
{
    Q_OBJECT

public:
    // A line edit as parent gets its pastes cleaned.
    PortValidator(int bottom, int top, QObject *parent);

    // The integer validator's: a number written with a sign or leading zeros becomes its plain form.
    void fixup(QString &input) const override;

protected:
    State validateClean(QString &input, int &position) const override;

private:
    QIntValidator mRange;
};

#endif // PORTVALIDATOR_H
