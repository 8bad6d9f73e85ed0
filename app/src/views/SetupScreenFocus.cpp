#include "SetupScreenFocus.h"

#include "ScreenConventions.h"
#include "SwooshFooterChain.h"

#include <QAbstractButton>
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
    updateButtonFocus(entered ? static_cast<QPushButton *>(object) : nullptr);
}

void SetupScreenFocus::updateButtonFocus(QPushButton *hovered)
{
    ScreenConventions::updateButtonFocus(mButtons, hovered, mPrimary);
}

void SetupScreenFocus::showFrames(const QWidget *focusedInput)
{
    for (QWidget *input : qAsConst(mInputs)) {
        ScreenConventions::showInputFrameFocus(mInputFrames.value(input), input == focusedInput);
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
    const bool ours =
        focused && (screen->isAncestorOf(focused) || SwooshFooterChain::isFooterButton(focused));
    mResumeFocus = ours ? focused : screen->focusWidget();
}

void SetupScreenFocus::restoreFocus(QWidget *firstInput)
{
    QWidget *target = mResumeFocus && mResumeFocus->isEnabled() && mResumeFocus->isVisible()
                          ? mResumeFocus.data()
                          : firstInput;
    target->setFocus(Qt::OtherFocusReason);
    if (mInputFrames.contains(target)) {
        showFrames(target);
    }
}
