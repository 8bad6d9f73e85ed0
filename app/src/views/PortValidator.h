#ifndef PORTVALIDATOR_H
#define PORTVALIDATOR_H

#include <QIntValidator>

// The integer validator of a port field. Qt 5's validator lets a number above the range through while
// typing (as intermediate input) when it has no more digits than the top; a port field refuses it, as it
// refuses letters and control characters. A lone zero can still be typed.
class PortValidator : public QIntValidator
{
    Q_OBJECT

public:
    PortValidator(int bottom, int top, QObject *parent);

    State validate(QString &input, int &position) const override;
};

#endif // PORTVALIDATOR_H
