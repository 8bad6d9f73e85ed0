/*
 * Records each label's or button's text as it stands when kept and treats it as an id. retranslate
 * sets that id's translation in mContext.
 */
#include "TranslatedTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

void TranslatedTexts::keep(QLabel *label)
{
    mTexts.append({label, label->text()});
}

void TranslatedTexts::keep(QAbstractButton *button)
{
    mTexts.append({button, button->text()});
}

void TranslatedTexts::retranslate() const
{
    for (const auto &text : mTexts) {
        const QString translated = QCoreApplication::translate(mContext, qPrintable(text.second));
        // A widget destroyed since it was kept leaves a null QPointer, so neither cast matches and
        // it is skipped.
        if (auto *label = qobject_cast<QLabel *>(text.first)) {
            label->setText(translated);
        } else if (auto *button = qobject_cast<QAbstractButton *>(text.first)) {
            button->setText(translated);
        }
    }
}
