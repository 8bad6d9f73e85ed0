/*
 * Follows every top-level window of the X display from a separate connection and decides when one
 * process's main window has first shown on screen. The constructor subscribes to the root window's
 * substructure events; track() records each child's geometry, map state, _NET_WM_PID, splash type
 * and opacity, and asks for damage reports; handleEvent() keeps those records current. watch()
 * resets the per-run results and takes in windows already present, and readEvents() feeds each
 * event through handle() to evaluate(), which picks the main window with shownMainWindow(). The
 * first frame is fixed once the same window has stayed shown for SHOWN_HOLD_MS; after that, damage
 * on it updates the draw count and the last large draw.
 */
#include "FirstFrameWatch.h"

#include <QByteArray>
#include <QTextStream>

#include <ctime>
#include <sys/select.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status, ...) clash with Qt's names: it comes after every Qt header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace {

// Whole milliseconds of CLOCK_MONOTONIC with the nanoseconds truncated, e.g. 5 s and 999999999 ns
// gives 5999.
qint64 monotonicMs()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A window may go away between its event and the requests about it: its errors are expected.
int ignoreErrors(Display *, XErrorEvent *)
{
    // Takes the place of Xlib's default handler, which would end the program on such an error.
    return 0;
}

// Reads at most 16 items of the property and returns the first one, setting *found only for a
// 32-bit format with at least one item; Xlib hands back format-32 items as C longs, hence the
// unsigned long read. A missing property, another type or a failed request leaves *found false and
// returns 0.
unsigned long firstCardinal(Display *display, Window window, const char *name, Atom type, bool *found)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    unsigned long value = 0;
    *found = false;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 16, False, type,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data) {
        if (format == 32 && count > 0) {
            value = reinterpret_cast<const unsigned long *>(data)[0];
            *found = true;
        }
        XFree(data);
    }
    return value;
}

} // namespace

// The first pass keeps the largest area and, because the comparison is strict, the lowest window
// on ties. Example without compositing: a drawn 800x600 window at index 0 with a viewable splash
// at index 1 overlapping it gives -1; with compositing and opacity 1 the same stack gives 0.
int FirstFrameWatch::shownMainWindow(const QList<Shown> &stack, bool compositing)
{
    int main = -1;
    for (int i = 0; i < stack.size(); ++i) {
        const Shown &window = stack.at(i);
        // Computed in 64 bits so that width times height cannot overflow an int.
        const auto area = [](const QRect &rect) { return qint64(rect.width()) * rect.height(); };
        if (window.viewable && !window.splash &&
            (main < 0 || area(window.geometry) > area(stack.at(main).geometry))) {
            main = i;
        }
    }
    // When the largest window is undrawn, the result is -1 even if a smaller window is drawn; no
    // other window is tried.
    if (main < 0 || !stack.at(main).drawn) {
        return -1;
    }
    if (compositing) {
        return stack.at(main).opacity > 0 ? main : -1;
    }
    // Later entries lie higher in the stack, and only splashes count as covering: an ordinary
    // window above the main one does not hide it here.
    for (int i = main + 1; i < stack.size(); ++i) {
        const Shown &above = stack.at(i);
        if (above.splash && above.viewable && above.geometry.intersects(stack.at(main).geometry)) {
            return -1;
        }
    }
    return main;
}

// The connection comes from DISPLAY; when it fails, isValid() is false and the public methods that
// check mDisplay return early.
FirstFrameWatch::FirstFrameWatch()
    : mDisplay(XOpenDisplay(nullptr)), mOwnPid(::getpid()),
      mTrace(qEnvironmentVariableIsSet("TILSO_BENCH_TRACE"))
{
    if (!mDisplay) {
        return;
    }
    // The handler is process-wide, so from here on the errors of every display connection in this
    // process are ignored.
    XSetErrorHandler(ignoreErrors);
    int errorBase = 0;
    // The event base is what handleEvent() adds XDamageNotify to; without the extension, only
    // track() marks windows drawn, and only those already viewable.
    mHasDamage = XDamageQueryExtension(mDisplay, &mDamageEventBase, &errorBase);
    // The root's substructure mask reports creation, destruction, map, unmap and configuration of
    // its children; the sync puts the selection in effect before watch() reads the window tree.
    XSelectInput(mDisplay, DefaultRootWindow(mDisplay), SubstructureNotifyMask);
    XSync(mDisplay, False);
}

FirstFrameWatch::~FirstFrameWatch()
{
    if (mDisplay) {
        XCloseDisplay(mDisplay);
    }
}

bool FirstFrameWatch::compositing() const
{
    if (!mDisplay) {
        return false;
    }
    // The selection is named after the screen number, e.g. screen 0 gives _NET_WM_CM_S0; having an
    // owner is taken as a compositing manager running.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(mDisplay));
    return XGetSelectionOwner(mDisplay, XInternAtom(mDisplay, selection.constData(), False)) != 0;
}

void FirstFrameWatch::watch(qint64 pid)
{
    mWatchedPid = pid;
    mPid = pid;
    mMainWindow = 0;
    mMainGeometry = QRect();
    mShownSinceMs = -1;
    mFirstFrameMs = -1;
    mLastLargeDrawMs = -1;
    mDrawCount = 0;
    if (!mDisplay) {
        return;
    }
    // Queued events are handled first, so the tree scan below adds only windows still unknown, and
    // records that already exist are kept as they are.
    readEvents(0);
    // What is already on the display is tracked as it stands.
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            if (!mWindows.contains(children[i])) {
                track(children[i]);
            }
        }
        if (children) {
            XFree(children);
        }
    }
    evaluate(monotonicMs());
}

// Each pass flushes, handles every pending event and checks the hold; the loop ends once the
// deadline has passed. With waitMs 0 it makes exactly one pass.
void FirstFrameWatch::readEvents(int waitMs)
{
    if (!mDisplay) {
        return;
    }
    const qint64 until = monotonicMs() + waitMs;
    for (;;) {
        XFlush(mDisplay);
        while (XPending(mDisplay) > 0) {
            XEvent event;
            XNextEvent(mDisplay, &event);
            handle(event, monotonicMs());
        }
        // Nothing changed since the last event: the main window still shows as it did then.
        if (mFirstFrameMs < 0 && mShownSinceMs >= 0 && monotonicMs() - mShownSinceMs >= SHOWN_HOLD_MS) {
            // The first frame is the moment the showing began, not the end of the hold: shown
            // since 1000 and checked at 1052 gives 1000, with the last large draw at 1052.
            mFirstFrameMs = mShownSinceMs;
            mLastLargeDrawMs = monotonicMs();
        }
        if (until - monotonicMs() <= 0) {
            return;
        }
        // While the main window shows, the end of its hold is waited for.
        const qint64 left = qMin(until - monotonicMs(), mShownSinceMs >= 0 ? qint64(5) : qint64(1000));
        const int fd = ConnectionNumber(mDisplay);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        // Example: 1000 ms becomes 1 s and 0 µs, and 5 ms becomes 0 s and 5000 µs.
        timeval timeout = {long(left / 1000), long(left % 1000) * 1000};
        // The result is not needed: readiness and timeout both lead back to XPending.
        select(fd + 1, &readable, nullptr, nullptr, &timeout);
    }
}

void FirstFrameWatch::track(unsigned long window)
{
    Tracked tracked;
    // Property changes bring opacity, process and type updates as PropertyNotify events.
    XSelectInput(mDisplay, window, PropertyChangeMask);
    if (mHasDamage) {
        // Raw rectangles report each drawn rectangle as its own event, which the
        // eighth-of-the-area test in handleEvent() relies on.
        tracked.damage = XDamageCreate(mDisplay, window, XDamageReportRawRectangles);
    }
    XWindowAttributes attributes;
    if (XGetWindowAttributes(mDisplay, window, &attributes)) {
        tracked.shown.geometry = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        tracked.shown.viewable = attributes.map_state == IsViewable;
        // Drawn before the watch began: counted as drawn.
        tracked.shown.drawn = tracked.shown.viewable;
    }
    tracked.pid = windowPid(window);
    tracked.shown.splash = isSplash(window);
    tracked.shown.opacity = opacity(window);
    // Replaces any earlier record, which is why callers check contains() first.
    mWindows.insert(window, tracked);
}

void FirstFrameWatch::handle(const XEvent &event, qint64 now)
{
    handleEvent(event, now);
    // Records are compared with the copy printed last time; Tracked equality ignores damage and
    // movedMs, so a move that leaves the geometry unchanged prints nothing.
    if (mTrace && mTraced != mWindows) {
        for (auto window = mWindows.constBegin(); window != mWindows.constEnd(); ++window) {
            const Shown &shown = window->shown;
            if (mTraced.value(window.key()) != *window && window->pid > 0 && window->pid != mOwnPid) {
                QTextStream(stderr) << "watch " << now << " window " << Qt::hex << window.key() << Qt::dec
                                    << " pid " << window->pid << (shown.splash ? " splash" : "")
                                    << (shown.viewable ? " viewable" : " unmapped")
                                    << (shown.drawn ? " drawn" : "") << " opacity " << shown.opacity << ' '
                                    << shown.geometry.width() << 'x' << shown.geometry.height() << '+'
                                    << shown.geometry.x() << '+' << shown.geometry.y() << '\n';
            }
        }
        mTraced = mWindows;
    }
    // Runs after every event, so the main window and its hold follow each change.
    evaluate(now);
}

void FirstFrameWatch::handleEvent(const XEvent &event, qint64 now)
{
    const Window root = DefaultRootWindow(mDisplay);
    switch (event.type) {
    case CreateNotify:
        // Only direct children of the root are tracked.
        if (event.xcreatewindow.parent == root && !mWindows.contains(event.xcreatewindow.window)) {
            track(event.xcreatewindow.window);
        }
        return;
    case DestroyNotify:
        mWindows.remove(event.xdestroywindow.window);
        return;
    case MapNotify: {
        if (event.xmap.event != root) {
            return;
        }
        const Window window = event.xmap.window;
        if (!mWindows.contains(window)) {
            track(window);
        }
        Tracked &tracked = mWindows[window];
        // The type, the process and the opacity are set before the map.
        tracked.pid = windowPid(window);
        tracked.shown.splash = isSplash(window);
        tracked.shown.opacity = opacity(window);
        tracked.shown.viewable = true;
        // Only paints after this map count as drawn, and movedMs starts the SERVER_COPY_MS window
        // below.
        tracked.shown.drawn = false;
        tracked.movedMs = now;
        break;
    }
    case UnmapNotify:
        if (event.xunmap.event != root || !mWindows.contains(event.xunmap.window)) {
            return;
        }
        mWindows[event.xunmap.window].shown.viewable = false;
        mWindows[event.xunmap.window].shown.drawn = false;
        break;
    case ConfigureNotify:
        if (event.xconfigure.event != root || !mWindows.contains(event.xconfigure.window)) {
            return;
        }
        // The rectangle is in root coordinates, with the position and size from the event.
        mWindows[event.xconfigure.window].shown.geometry =
            QRect(event.xconfigure.x, event.xconfigure.y, event.xconfigure.width, event.xconfigure.height);
        mWindows[event.xconfigure.window].movedMs = now;
        break;
    case CirculateNotify:
        break;
    case PropertyNotify: {
        const Window window = event.xproperty.window;
        if (!mWindows.contains(window)) {
            return;
        }
        Tracked &tracked = mWindows[window];
        const Atom property = event.xproperty.atom;
        if (property == XInternAtom(mDisplay, "_NET_WM_WINDOW_OPACITY", False)) {
            tracked.shown.opacity = opacity(window);
        } else if (property == XInternAtom(mDisplay, "_NET_WM_PID", False)) {
            tracked.pid = windowPid(window);
        } else if (property == XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE", False)) {
            tracked.shown.splash = isSplash(window);
        } else {
            return;
        }
        break;
    }
    default: {
        if (!mHasDamage || event.type != mDamageEventBase + XDamageNotify) {
            return;
        }
        const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
        if (!mWindows.contains(damage.drawable)) {
            return;
        }
        Tracked &tracked = mWindows[damage.drawable];
        if (mTrace && tracked.pid > 0 && tracked.pid != mOwnPid) {
            QTextStream(stderr) << "watch " << now << " damage " << Qt::hex << damage.drawable << Qt::dec
                                << ' ' << damage.area.width << 'x' << damage.area.height << '+'
                                << damage.area.x << '+' << damage.area.y << '\n';
        }
        // A window mapped or moved gets the server's own copy of what lay there (a window without background
        // takes the pixels under it) within the same moment: only the program's paints, which answer the
        // exposure later, draw it.
        if (!tracked.shown.viewable || now - tracked.movedMs <= SERVER_COPY_MS) {
            return;
        }
        tracked.shown.drawn = true;
        // Counted only on the main window once its first frame is fixed.
        if (damage.drawable == mMainWindow && mFirstFrameMs >= 0) {
            ++mDrawCount;
            const qint64 area = qint64(damage.area.width) * damage.area.height;
            // An eighth of the window: for 800x600 (480000) a 300x200 rectangle (60000) qualifies,
            // while a 2x20 caret does not.
            if (area * 8 >= qint64(tracked.shown.geometry.width()) * tracked.shown.geometry.height()) {
                mLastLargeDrawMs = now;
            }
        }
        break;
    }
    }
}

// Rebuilds the watched process's stack from a fresh tree query each time and stops changing
// anything once a first frame exists.
void FirstFrameWatch::evaluate(qint64 now)
{
    if (mFirstFrameMs >= 0) {
        return;
    }
    Window root = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(mDisplay, DefaultRootWindow(mDisplay), &root, &parent, &children, &count)) {
        return;
    }
    QList<Shown> stack;
    QList<Window> ids;
    for (unsigned int i = 0; i < count; ++i) {
        const auto found = mWindows.constFind(children[i]);
        if (found == mWindows.constEnd()) {
            continue;
        }
        // An explicit pid matches exactly; with -1, any window with a known pid other than this
        // process counts.
        const bool ours =
            mWatchedPid >= 0 ? found->pid == mWatchedPid : found->pid > 0 && found->pid != mOwnPid;
        if (ours) {
            stack << found->shown;
            ids << children[i];
        }
    }
    if (children) {
        XFree(children);
    }
    const int main = shownMainWindow(stack, compositing());
    // If nothing shows, or a different window takes over as main, the hold restarts from scratch
    // and the pid goes back to the one watched.
    if (main < 0 || (mShownSinceMs >= 0 && ids.at(main) != mMainWindow)) {
        mShownSinceMs = -1;
        mMainWindow = 0;
        mPid = mWatchedPid;
        return;
    }
    if (mShownSinceMs < 0) {
        mShownSinceMs = now;
        mMainWindow = ids.at(main);
    }
    mMainGeometry = stack.at(main).geometry;
    mPid = mWindows.value(mMainWindow).pid;
    // Example: shown since 1000, an evaluation at 1049 leaves the hold running, while one at 1050
    // fixes the first frame at 1000.
    if (now - mShownSinceMs >= SHOWN_HOLD_MS) {
        mFirstFrameMs = mShownSinceMs;
        mLastLargeDrawMs = now;
    }
}

qint64 FirstFrameWatch::windowPid(unsigned long window) const
{
    bool found = false;
    const unsigned long pid = firstCardinal(mDisplay, window, "_NET_WM_PID", XA_CARDINAL, &found);
    // A missing or zero pid gives -1, and such windows never count as ours under either rule in
    // evaluate().
    return found && pid > 0 ? qint64(pid) : -1;
}

bool FirstFrameWatch::isSplash(unsigned long window) const
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char *data = nullptr;
    bool splash = false;
    const Atom splashType = XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE_SPLASH", False);
    if (XGetWindowProperty(mDisplay, window, XInternAtom(mDisplay, "_NET_WM_WINDOW_TYPE", False), 0, 16,
                           False, XA_ATOM, &actualType, &format, &count, &remaining, &data) == Success &&
        data) {
        // A window is a splash when any of up to 16 listed type atoms is the splash type; any
        // format other than 32 gives false.
        for (unsigned long i = 0; format == 32 && i < count; ++i) {
            splash |= reinterpret_cast<const Atom *>(data)[i] == splashType;
        }
        XFree(data);
    }
    return splash;
}

double FirstFrameWatch::opacity(unsigned long window) const
{
    bool found = false;
    const unsigned long value =
        firstCardinal(mDisplay, window, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL, &found);
    // Only the low 32 bits are used: 0xffffffff gives 1.0, 0x7fffffff about 0.5 and 0 gives 0; an
    // absent property counts as fully opaque.
    return found ? double(value & 0xffffffffUL) / 0xffffffffUL : 1.0;
}
