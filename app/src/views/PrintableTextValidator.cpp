#include "PrintableTextValidator.h"

#include "PrintableText.h"

PrintableTextValidator::PrintableTextValidator(QObject *parent) : QValidator(parent) {}

QValidator::State PrintableTextValidator::validate(QString &input, int &) const
{
    return PrintableText::holdsControlCharacter(input) ? Invalid : Acceptable;
}
