#include "SelectLanguage.h"

SelectLanguage::SelectLanguage(QWidget *parent) : QFrame(parent) {}

QString SelectLanguage::getWebCode()
{
    return QStringLiteral("en");
}
