/*
 * Keeps a setup screen's registered inputs, boxes and buttons with their frames, and turns focus,
 * hover and readiness into their looks through ScreenConventions. The screen registers its
 * controls once, then feeds focus and hover events through focusChanged, hover or followEvent;
 * after each one the button highlight is recomputed. Two QPointers carry the focus across
 * interruptions: the widget to refocus after a dialog page, and a disabled input waiting to take
 * the focus.
 */
#include "SetupScreenFocus.h"

#include "ScreenConventions.h"
#include "SwooshFooterChain.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QPushButton>

void SetupScreenFocus::addInput(QWidget *input, QFrame *frame)
{
    mInputs.append(input);
    mInputFrames.insert(input, frame);
}

void SetupScreenFocus::addUnderlined(QAbstractButton *box)
{
    mUnderlined.append(box);
}

void SetupScreenFocus::addButton(QPushButton *button, QFrame *frame)
{
    mButtons.append(button);
    mButtonFrames.insert(button, frame);
}

void SetupScreenFocus::setPrimaryButton(QPushButton *button, QFrame *frame)
{
    mPrimary = button;
    mPrimaryFrame = frame;
}

bool SetupScreenFocus::isButton(const QObject *object) const
{
    return mButtonFrames.contains(object);
}

void SetupScreenFocus::focusChanged(QObject *object, bool focused)
{
    auto *box = qobject_cast<QAbstractButton *>(object);
    // An object registered both as an input and as a button is framed as an input only. An object
    // in no table only updates the highlight below.
    if (QFrame *frame = mInputFrames.value(object)) {
        ScreenConventions::showInputFrameFocus(frame, focused);
    } else if (QFrame *buttonFrame = mButtonFrames.value(object)) {
        ScreenConventions::showButtonFrameFocus(buttonFrame, focused);
    } else if (box && mUnderlined.contains(box)) {
        QFont font = box->font();
        font.setUnderline(focused);
        box->setFont(font);
    }
    updateButtonFocus(nullptr);
}

void SetupScreenFocus::hover(QObject *object, bool entered)
{
    if (!isButton(object)) {
        return;
    }
    // The cast holds because only addButton fills mButtonFrames, and it takes push buttons.
    updateButtonFocus(entered ? static_cast<QPushButton *>(object) : nullptr);
}

void SetupScreenFocus::followEvent(QObject *object, const QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        focusChanged(object, event->type() == QEvent::FocusIn);
        break;
    case QEvent::Enter:
    case QEvent::Leave:
        hover(object, event->type() == QEvent::Enter);
        break;
    default:
        break;
    }
}

void SetupScreenFocus::updateButtonFocus(QPushButton *hovered)
{
    ScreenConventions::updateButtonFocus(mButtons, hovered, mPrimary);
}

void SetupScreenFocus::showFrames()
{
    // A frame follows the focus itself, not the focus asked for: a disabled input refuses the focus, and
    // an inactive window has none (its focus-in frames the input when it is activated).
    for (QWidget *input : qAsConst(mInputs)) {
        ScreenConventions::showInputFrameFocus(mInputFrames.value(input), input->hasFocus());
    }
}

void SetupScreenFocus::showReady(bool ready)
{
    ScreenConventions::showPrimaryButtonReady(mPrimaryFrame, mPrimary, ready);
    updateButtonFocus(ready ? mPrimary : nullptr);
}

void SetupScreenFocus::rememberFocus(const QWidget *screen)
{
    // The opening fade's shade may have taken the window's focus already; the screen still knows its own.
    QWidget *focused = screen->window()->focusWidget();
    // A focus on a footer button counts as the screen's own, because the footer is part of every
    // screen's Tab ring.
    const bool ours =
        focused && (screen->isAncestorOf(focused) || SwooshFooterChain::isFooterButton(focused));
    mResumeFocus = ours ? focused : screen->focusWidget();
}

void SetupScreenFocus::restoreFocus(QWidget *firstInput)
{
    // The QPointer is null once the remembered widget is deleted; a deleted, disabled or hidden
    // widget gives way to firstInput.
    QWidget *target = mResumeFocus && mResumeFocus->isEnabled() && mResumeFocus->isVisible()
                          ? mResumeFocus.data()
                          : firstInput;
    target->setFocus(Qt::OtherFocusReason);
    showFrames();
}

void SetupScreenFocus::awaitFocus(QWidget *input)
{
    // An input that is already enabled needs no wait, so passing one clears any earlier wait.
    mAwaitingInput = input->isEnabled() ? nullptr : input;
}

void SetupScreenFocus::giveAwaitedFocus()
{
    QWidget *input = mAwaitingInput;
    // While the input is still disabled it keeps waiting, so a later call can still give it the
    // focus.
    if (!input || !input->isEnabled()) {
        return;
    }
    mAwaitingInput = nullptr;
    input->setFocus(Qt::OtherFocusReason);
    showFrames();
}

void SetupScreenFocus::focusEntered(Qt::FocusReason reason)
{
    // The window's activation and a closing pop-up hand the focus back where it was: no one moved it.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        mAwaitingInput = nullptr;
    }
}

void SetupScreenFocus::forgetAwaitedFocus()
{
    mAwaitingInput = nullptr;
}
