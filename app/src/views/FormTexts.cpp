/*
 * Records each label's or button's text as its id, then on retranslate looks every id up in the
 * given context and writes the result back, skipping widgets since deleted.
 */
#include "FormTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

void FormTexts::add(const QList<QWidget *> &widgets)
{
    for (QWidget *widget : widgets) {
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            mTexts.append({widget, label->text()});
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            mTexts.append({widget, button->text()});
        }
    }
}

void FormTexts::retranslate(const char *context) const
{
    for (const auto &entry : mTexts) {
        // The stored id is translated, never the shown text, so repeated language changes stay
        // correct.
        const QString text = QCoreApplication::translate(context, qPrintable(entry.second));
        if (auto *label = qobject_cast<QLabel *>(entry.first.data())) {
            label->setText(text);
        } else if (auto *button = qobject_cast<QAbstractButton *>(entry.first.data())) {
            button->setText(text);
        }
    }
}
