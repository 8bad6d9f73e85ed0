#include "WindowOpacity.h"

#include <QVariantAnimation>
#include <QX11Info>

#include <xcb/xcb.h>

void WindowOpacity::flush()
{
    if (!QX11Info::isPlatformX11()) {
        return;
    }
    if (xcb_connection_t *connection = QX11Info::connection()) {
        xcb_flush(connection);
    }
}

void WindowOpacity::flushOnEveryStep(QVariantAnimation *animation)
{
    // The property animation has written the window's opacity when it reports the new value.
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation, &WindowOpacity::flush);
}

bool WindowOpacity::shows()
{
    return !QX11Info::isPlatformX11() || QX11Info::isCompositingManagerRunning();
}
