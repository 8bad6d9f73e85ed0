/*
 * Sorts the filtered events of a setup screen into virtual handlers that each screen fills in;
 * handleFocusOut and otherEvent have defaults here.
 */
#include "SetupScreenEvents.h"

#include "CapsLockState.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

bool SetupScreenEvents::filterScreenEvent(QObject *object, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        // The caps-lock state is noted before the key is handled and the hint is refreshed after,
        // so the hint reflects this very press.
        CapsLockState::noteKeyEvent(keyEvent);
        const bool consumed = handleKeyPress(object, keyEvent);
        updateCapsLockHint();
        return consumed;
    }
    case QEvent::KeyRelease:
        CapsLockState::noteKeyEvent(static_cast<QKeyEvent *>(event));
        updateCapsLockHint();
        return false;
    case QEvent::FocusIn:
        // The reason reaches the focus look before the screen's own focus-in handling runs.
        mFocus.focusEntered(static_cast<QFocusEvent *>(event)->reason());
        return handleFocusIn(object);
    case QEvent::FocusOut:
        handleFocusOut(object);
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        mFocus.hover(object, event->type() == QEvent::Enter);
        return false;
    default:
        otherEvent(object, event);
        return false;
    }
}

void SetupScreenEvents::handleFocusOut(QObject *object)
{
    mFocus.focusChanged(object, false);
}

void SetupScreenEvents::otherEvent(QObject *, QEvent *) {}
