/*
 * One entry is kept per widget: keeping a widget again replaces its entry and moves it to the end.
 * Showing translates the id under its context and sets it on a label or a button.
 */
#include "PageTexts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

void PageTexts::keep(QLabel *label, const char *context)
{
    keepText(label, label->text(), context);
}

void PageTexts::keep(QAbstractButton *button, const char *context)
{
    keepText(button, button->text(), context);
}

void PageTexts::show(QLabel *label, const QString &id, const char *context)
{
    keepText(label, id, context);
    // keepText always leaves the new entry last, so last() is the one just kept.
    showText(mTexts.last());
}

QString PageTexts::id(const QWidget *widget) const
{
    for (const Text &text : mTexts) {
        if (text.widget == widget) {
            return text.id;
        }
    }
    // A widget that was never kept gets an empty id.
    return QString();
}

void PageTexts::retranslate() const
{
    for (const Text &text : mTexts) {
        showText(text);
    }
}

void PageTexts::keepText(QWidget *widget, const QString &id, const char *context)
{
    for (int i = 0; i < mTexts.size(); ++i) {
        if (mTexts.at(i).widget == widget) {
            mTexts.remove(i);
            break;
        }
    }
    mTexts.append({widget, id, context});
}

void PageTexts::showText(const Text &text)
{
    // The id is the translation source; where no translation is found, translate gives the id back
    // unchanged.
    const QString shown = QCoreApplication::translate(text.context, text.id.toUtf8().constData());
    if (auto *label = qobject_cast<QLabel *>(text.widget)) {
        label->setText(shown);
    } else if (auto *button = qobject_cast<QAbstractButton *>(text.widget)) {
        button->setText(shown);
    }
}
