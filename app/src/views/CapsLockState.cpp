#include "CapsLockState.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QX11Info>

// Xlib defines macros (KeyPress, None, Bool...) that clash with Qt names: include it last.
#include <X11/XKBlib.h>

namespace {
constexpr unsigned int XKB_LOCK_MASK = 0x2; // the Lock modifier of X11 and xkb
} // namespace

bool CapsLockState::sLastKeyCapsBit = false;
CapsLockState::Override CapsLockState::sOverride = CapsLockState::Override::Unset;

bool CapsLockState::isCapsLockOn()
{
    if (sOverride != Override::Unset) {
        return sOverride == Override::ForceOn;
    }
    if (QX11Info::isPlatformX11()) {
        if (Display *display = QX11Info::display()) {
            XkbStateRec state;
            if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
                return (state.locked_mods & XKB_LOCK_MASK) != 0;
            }
        }
    }
    return sLastKeyCapsBit;
}

void CapsLockState::noteKeyEvent(const QKeyEvent *event)
{
    if (event && event->nativeModifiers() != 0) {
        sLastKeyCapsBit = (event->nativeModifiers() & XKB_LOCK_MASK) != 0;
    }
}

void CapsLockState::setOverride(Override value)
{
    sOverride = value;
}
