#include "X11Windows.h"

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// A window property of 32-bit items (Xlib hands them over as longs).
QList<unsigned long> cardinals(Display *display, Window window, const char *name, Atom type)
{
    QList<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    const Atom property = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType, &format, &count,
                           &remaining, &data) == Success &&
        data) {
        if (format == 32) {
            const auto *items = reinterpret_cast<const unsigned long *>(data);
            for (unsigned long i = 0; i < count; ++i) {
                values.append(items[i]);
            }
        }
        XFree(data);
    }
    return values;
}

// The window of a client inside a window manager's frame: the first window at or below the top-level that has
// WM_STATE, which a window manager sets on each window it manages. Without a window manager no window has
// it, and the top-level is the client's own window.
Window clientWindow(Display *display, Window topLevel, Atom wmState)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, topLevel, wmState, 0, 0, False, AnyPropertyType, &actualType, &format,
                           &count, &remaining, &data) == Success) {
        if (data) {
            XFree(data);
        }
        if (actualType != 0) {
            return topLevel;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int childCount = 0;
    Window found = 0;
    if (XQueryTree(display, topLevel, &root, &parent, &children, &childCount)) {
        for (unsigned int i = 0; i < childCount && found == 0; ++i) {
            found = clientWindow(display, children[i], wmState);
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

// Xlib's default handler ends the process on an error.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

X11Windows::X11Windows() : mDisplay(XOpenDisplay(nullptr)) {}

X11Windows::~X11Windows()
{
    if (mDisplay) {
        XCloseDisplay(mDisplay);
    }
}

QList<X11Windows::TopLevel> X11Windows::topLevels(qint64 pid) const
{
    QList<TopLevel> found;
    if (!mDisplay) {
        return found;
    }
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    // One picture of the display: while the server is held, no other client maps, restacks or resizes a
    // window between the listing (the stacking order) and the questions about each window.
    XGrabServer(mDisplay);
    if (!XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count)) {
        XUngrabServer(mDisplay);
        XFlush(mDisplay);
        return found;
    }
    const Atom splashType = XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    const Atom wmState = XInternAtom(mDisplay, "WM_STATE", False);
    // A window may be destroyed between the listing and the questions about it (the splash, once it has faded
    // out): its questions fail, and it is left out.
    const XErrorHandler previousHandler = XSetErrorHandler(ignoreError);
    for (unsigned int i = 0; i < count; ++i) {
        // Under a window manager the top-level is its frame, stacked as the client is seen; the client's own
        // window inside it is viewable only while the frame is mapped too.
        const Window client = clientWindow(mDisplay, children[i], wmState);
        TopLevel window;
        window.id = client != 0 ? client : children[i];
        window.pid = qint64(cardinals(mDisplay, window.id, "_NET_WM_PID", XA_CARDINAL).value(0, 0));
        if (window.pid == 0) {
            window.pid = -1;
        }
        if (pid >= 0 && window.pid != pid) {
            continue;
        }
        XWindowAttributes attributes;
        Window child = 0;
        int x = 0;
        int y = 0;
        if (!XGetWindowAttributes(mDisplay, window.id, &attributes) ||
            !XTranslateCoordinates(mDisplay, window.id, root, 0, 0, &x, &y, &child)) {
            continue;
        }
        window.geometry = QRect(x, y, attributes.width, attributes.height);
        window.viewable = attributes.map_state == IsViewable;
        window.splash = cardinals(mDisplay, window.id, "_NET_WM_WINDOW_TYPE", XA_ATOM).contains(splashType);
        found.append(window);
    }
    XSync(mDisplay, False);
    XUngrabServer(mDisplay);
    XFlush(mDisplay);
    XSetErrorHandler(previousHandler);
    if (children) {
        XFree(children);
    }
    return found;
}

bool X11Windows::requestClose(unsigned long window) const
{
    if (!mDisplay) {
        return false;
    }
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(mDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(mDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(mDisplay, window, False, NoEventMask, &event) != 0;
    XFlush(mDisplay);
    return sent;
}

bool X11Windows::focus(unsigned long window) const
{
    if (!mDisplay) {
        return false;
    }
    XSetInputFocus(mDisplay, window, RevertToParent, CurrentTime);
    XSync(mDisplay, False);
    return true;
}

bool X11Windows::movePointer(const QPoint &point) const
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!mDisplay || !XTestQueryExtension(mDisplay, &eventBase, &errorBase, &major, &minor)) {
        return false;
    }
    XTestFakeMotionEvent(mDisplay, -1, point.x(), point.y(), CurrentTime);
    XSync(mDisplay, False);
    return true;
}

bool X11Windows::click(const QPoint &point) const
{
    if (!movePointer(point)) {
        return false;
    }
    XTestFakeButtonEvent(mDisplay, Button1, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, Button1, False, CurrentTime);
    XSync(mDisplay, False);
    return true;
}

bool X11Windows::pressKey(unsigned long keySymbol) const
{
    const KeyCode code = mDisplay ? XKeysymToKeycode(mDisplay, keySymbol) : 0;
    if (code == 0) {
        return false;
    }
    XTestFakeKeyEvent(mDisplay, code, True, CurrentTime);
    XTestFakeKeyEvent(mDisplay, code, False, CurrentTime);
    XSync(mDisplay, False);
    return true;
}
