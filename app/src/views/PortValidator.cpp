#include "PortValidator.h"

#include "PrintableText.h"

PortValidator::PortValidator(int bottom, int top, QObject *parent) : QIntValidator(bottom, top, parent) {}

QValidator::State PortValidator::validate(QString &input, int &position) const
{
    if (PrintableText::holdsControlCharacter(input)) {
        return Invalid;
    }
    const State state = QIntValidator::validate(input, position);
    bool number = false;
    const qlonglong value = input.toLongLong(&number);
    if (state == Intermediate && number && value > top()) {
        return Invalid;
    }
    return state;
}
