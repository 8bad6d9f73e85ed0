/*
 * A QIntValidator does the range work; one of its answers is tightened here.
 */
#include "PortValidator.h"

PortValidator::PortValidator(int bottom, int top, QObject *parent)
    : PrintableTextValidator(parent), mRange(bottom, top)
{
}

void PortValidator::fixup(QString &input) const
{
    mRange.fixup(input);
}

QValidator::State PortValidator::validateClean(QString &input, int &position) const
{
    const State state = mRange.validate(input, position);
    bool number = false;
    const qlonglong value = input.toLongLong(&number);
    // With a top of 65535, a typed 70000 comes back Intermediate and is refused here.
    if (state == Intermediate && number && value > mRange.top()) {
        return Invalid;
    }
    return state;
}
