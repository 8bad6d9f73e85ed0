#ifndef TRANSLATEDPAGE_H
#define TRANSLATEDPAGE_H

#include "PageTexts.h"

#include <QEvent>

class QWidget;

// The base of the dialog pages: a page keeps the text ids of its labels and buttons and, on a language
// change, shows them again in the new language. The language change is not passed on to the widget base;
// every other change event is. Base is the page's widget class (QWidget or QFrame).
template <class Base> class TranslatedPage : public Base
{
protected:
    TranslatedPage(const char *context, QWidget *parent) : Base(parent), mContext(context) {}

    // The page's own translation context: the form's class name.
    const char *context() const { return mContext; }
    PageTexts &texts() { return mTexts; }
    const PageTexts &texts() const { return mTexts; }
    // Keeps the form's text of a label or button, translated in the page's context.
    template <class Widget> void keepText(Widget *widget) { mTexts.keep(widget, mContext); }

    // Runs after a language change has set the kept texts again.
    virtual void languageChanged() {}

    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange) {
            mTexts.retranslate();
            languageChanged();
            return;
        }
        Base::changeEvent(event);
    }

private:
    const char *mContext;
    PageTexts mTexts;
};

#endif // TRANSLATEDPAGE_H
