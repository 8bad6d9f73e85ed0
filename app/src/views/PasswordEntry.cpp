#include "PasswordEntry.h"

#include "PasswordRules.h"
#include "PrintableText.h"
#include "PrintableTextValidator.h"
#include "ScreenConventions.h"

#include <QCheckBox>
#include <QLineEdit>

PasswordEntry::PasswordEntry(QLineEdit *field, QCheckBox *showBox) : mField(field), mShowBox(showBox)
{
    mField->setValidator(new PrintableTextValidator(mField));
}

QString PasswordEntry::text() const
{
    return PrintableText::withoutHalfCharacters(mField->text());
}

void PasswordEntry::clear()
{
    mField->clear();
    mLastAccepted.clear();
}

void PasswordEntry::showInClear()
{
    mShowBox->setChecked(true);
    followShowBox();
}

void PasswordEntry::followShowBox()
{
    ScreenConventions::showPassword(mField, mShowBox->isChecked());
}

void PasswordEntry::toggleShowBox()
{
    mShowBox->setChecked(!mShowBox->isChecked());
    followShowBox();
}

void PasswordEntry::edited(bool wep)
{
    if (wep && PasswordRules::exceedsWepLimit(mField->text())) {
        mField->setText(mLastAccepted);
    }
    mLastAccepted = mField->text();
}
