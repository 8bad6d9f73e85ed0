#ifndef SETUPSCREENEVENTS_H
#define SETUPSCREENEVENTS_H

#include "SetupScreenFocus.h"

class QEvent;
class QKeyEvent;
class QObject;

// How a setup screen's event filter sorts the events of its inputs, its buttons and the frame's footer
// buttons: key presses to its key handling (the result is the filter's), then, with every press and
// release, the caps-lock hint; focus changes to its focus handling (a focus-in also tells the focus look
// why it came); the mouse entering or leaving a button to the button highlight. Every other event goes on to
// otherEvent and is never consumed.
class SetupScreenEvents
{
public:
    virtual ~SetupScreenEvents() = default;

    // True when the key is consumed.
    virtual bool handleKeyPress(QObject *object, QKeyEvent *event) = 0;

protected:
    bool filterScreenEvent(QObject *object, QEvent *event);
    // True when the focus-in is consumed.
    virtual bool handleFocusIn(QObject *object) = 0;
    virtual void handleFocusOut(QObject *object);
    virtual void updateCapsLockHint() {}
    virtual void otherEvent(QObject *object, QEvent *event);

    SetupScreenFocus mFocus;
};

#endif // SETUPSCREENEVENTS_H
