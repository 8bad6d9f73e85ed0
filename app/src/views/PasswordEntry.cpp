/*
 * Wraps the field and box pointers it is given without owning them, and gives the field a
 * validator parented to it. Every path that changes the text or the echo mode ends in
 * updateToolTip.
 */
#include "PasswordEntry.h"

#include "PasswordRules.h"
#include "PrintableText.h"
#include "PrintableTextValidator.h"
#include "ScreenConventions.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>

PasswordEntry::PasswordEntry(QLineEdit *field, QCheckBox *showBox, const QLineEdit *measuredWith)
    : mField(field), mShowBox(showBox), mMeasuredWith(measuredWith)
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
    updateToolTip();
}

void PasswordEntry::showInClear()
{
    mShowBox->setChecked(true);
    followShowBox();
}

void PasswordEntry::followShowBox()
{
    ScreenConventions::showPassword(mField, mShowBox->isChecked());
    updateToolTip();
}

void PasswordEntry::toggleShowBox()
{
    mShowBox->setChecked(!mShowBox->isChecked());
    followShowBox();
}

void PasswordEntry::edited(bool wep)
{
    // Example: on a WEP network a 14th letter makes exceedsWepLimit true, and the field goes back
    // to its 13 letters; 14 hexadecimal digits still pass.
    if (wep && PasswordRules::exceedsWepLimit(mField->text())) {
        mField->setText(mLastAccepted);
    }
    mLastAccepted = mField->text();
    updateToolTip();
}

void PasswordEntry::updateToolTip()
{
    ScreenConventions::updateToolTip(mField, QFontMetrics(mMeasuredWith->font()));
}
