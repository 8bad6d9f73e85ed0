#ifndef BUTTONDIALOGPAGE_H
#define BUTTONDIALOGPAGE_H

#include "ScreenConventions.h"
#include "TranslatedPage.h"

#include <QFrame>
#include <QKeyEvent>
#include <QList>
#include <QPushButton>
#include <QShowEvent>

// The base of the dialog pages with buttons. The page filters the keys and focus of its buttons: a key
// press goes to handleKeyPress (Return or Enter clicks the button, animated; on pages that handle Tab,
// Tab and Backtab keep the focus on a lone button or move it to the other of two), and a button's frame
// shows whether the button has the focus. On show, the first button takes the focus and is the default.
template <class Base> class ButtonDialogPage : public TranslatedPage<Base>
{
public:
    // True when the key was used; a key on anything but one of the page's buttons is left alone.
    virtual bool handleKeyPress(QObject *watched, QKeyEvent *event)
    {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !mButtons.contains(button)) {
            return false;
        }
        return ScreenConventions::handleDialogPageKeyPress(button, event, mButtons, mHandlesTab);
    }

protected:
    ButtonDialogPage(const char *context, bool handlesTab, QWidget *parent)
        : TranslatedPage<Base>(context, parent), mHandlesTab(handlesTab)
    {
    }

    // Adds a button in tab order (the first one is the primary button) with the frame that shows its
    // focus, and keeps its text id.
    void addButton(QPushButton *button, QFrame *frame)
    {
        mButtons << button;
        mFrames << frame;
        button->installEventFilter(this);
        this->keepText(button);
    }
    QPushButton *primaryButton() const { return mButtons.value(0); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleKeyPress(watched, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const int index = mButtons.indexOf(qobject_cast<QPushButton *>(watched));
            if (index >= 0) {
                ScreenConventions::showButtonFrameFocus(mFrames.at(index), event->type() == QEvent::FocusIn);
            }
            return false;
        }
        default:
            return false;
        }
    }

    void showEvent(QShowEvent *event) override
    {
        Base::showEvent(event);
        if (primaryButton()) {
            ScreenConventions::focusPrimaryButton(primaryButton());
        }
    }

private:
    bool mHandlesTab;
    QList<QPushButton *> mButtons;
    QList<QFrame *> mFrames;
};

#endif // BUTTONDIALOGPAGE_H
