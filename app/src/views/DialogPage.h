#ifndef DIALOGPAGE_H
#define DIALOGPAGE_H

#include "FormTexts.h"
#include "ResourceFileNames.h"
#include "ScreenConventions.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMovie>
#include <QPushButton>

// What the pages of the dialog window share: the texts their forms gave them, translated again in the
// page's own context on a language change; and, on pages with buttons, the key and focus handling.
// Each button has a frame that shows its focus; Return or Enter on a button clicks it (animated); Tab and
// Backtab give the focus back to a lone button or to the other of two, on the pages that handle them; the
// first button takes the focus whenever the page is shown. Base is the page's Qt class.
template <typename Base> class DialogPage : public Base
{
public:
    DialogPage(const char *context, QWidget *parent) : Base(parent), mContext(context) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QFrame *frame = focusFrame(watched);
        if (!frame) {
            return Base::eventFilter(watched, event);
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            ScreenConventions::showButtonFrameFocus(frame, event->type() == QEvent::FocusIn);
            return false;
        default:
            return false;
        }
    }

    virtual bool handleKeyPress(QObject *object, QKeyEvent *event)
    {
        for (QPushButton *button : mButtons) {
            if (button == object) {
                return ScreenConventions::handleDialogPageKeyPress(button, event, mButtons, mHandlesTab);
            }
        }
        return false;
    }

protected:
    // Keeps the id the form gave a label or button.
    template <typename Widget> void keepText(Widget *widget) { mTexts.add({widget}); }

    // A button of the page and the frame that shows its focus; the page filters the button's events. The
    // first button added is the one focused when the page is shown.
    void addButton(QPushButton *button, QFrame *frame)
    {
        mButtons.append(button);
        mFrames.append(frame);
        button->installEventFilter(this);
    }
    void setHandlesTab(bool handlesTab) { mHandlesTab = handlesTab; }

    // The busy animation (owned by the page) shown on the label; it is not started.
    QMovie *addBusyAnimation(QLabel *label)
    {
        auto *movie = new QMovie(this);
        movie->setFileName(ResourceFileNames::PROGRESS_BAR_FILENAME);
        label->setMovie(movie);
        return movie;
    }

    // Run after the form texts on a language change, for the texts a page chooses at run time.
    virtual void retranslateRunTimeTexts() {}

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (!mButtons.isEmpty()) {
            ScreenConventions::focusPrimaryButton(mButtons.first());
        }
    }

    void changeEvent(QEvent *event) override
    {
        if (event->type() != QEvent::LanguageChange) {
            Base::changeEvent(event);
            return;
        }
        mTexts.retranslate(mContext);
        retranslateRunTimeTexts();
    }

private:
    QFrame *focusFrame(const QObject *object) const
    {
        for (int i = 0; i < mButtons.size(); ++i) {
            if (mButtons.at(i) == object) {
                return mFrames.at(i);
            }
        }
        return nullptr;
    }

    const char *mContext;
    FormTexts mTexts;
    QList<QPushButton *> mButtons;
    QList<QFrame *> mFrames;
    bool mHandlesTab = false;
};

#endif // DIALOGPAGE_H
