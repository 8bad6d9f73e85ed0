#ifndef FIRSTFRAMEWATCH_H
#define FIRSTFRAMEWATCH_H

#include <QHash>
#include <QList>
#include <QRect>

struct _XDisplay;
union _XEvent;

// Watches the top-level windows of the X display (DISPLAY) from another client, through the server's
// events alone (creation, map, unmap, the damage extension's reports of drawing, and the window opacity
// property), and tells when a program's main window first shows on the screen and when it was last
// redrawn. Times are monotonic milliseconds (QElapsedTimer's reference), taken when the event is read.
class FirstFrameWatch
{
public:
    // A top-level window as the screen shows it.
    struct Shown
    {
        bool splash = false;
        bool viewable = false;
        // Drawn into since it was last mapped.
        bool drawn = false;
        // _NET_WM_WINDOW_OPACITY as a share of fully opaque (1 when the property is absent).
        double opacity = 1;
        QRect geometry;

        bool operator==(const Shown &other) const
        {
            return splash == other.splash && viewable == other.viewable && drawn == other.drawn &&
                   qFuzzyCompare(opacity + 1, other.opacity + 1) && geometry == other.geometry;
        }
    };

    // The index of the main window in a stack of one program's top-level windows (bottom first) when that
    // window shows, else -1. The main window is the largest viewable window that is not a splash. It shows
    // once it is viewable and drawn into, and then: under a compositing manager, once its opacity is above
    // zero; without one (opacity does nothing there), once no viewable splash lies above it and over it.
    static int shownMainWindow(const QList<Shown> &stack, bool compositing);

    FirstFrameWatch();
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch &) = delete;
    FirstFrameWatch &operator=(const FirstFrameWatch &) = delete;

    bool isValid() const { return mDisplay != nullptr; }
    // Whether a compositing manager runs on the display's screen.
    bool compositing() const;

    // Forgets what was seen and watches the windows of that process from now on (-1: any process but this
    // one; the process is then the one whose main window shows first).
    void watch(qint64 pid);
    // Reads the events that come within waitMs (at least those already queued).
    void readEvents(int waitMs);

    // When the main window first showed (and then stayed shown for a while); -1 until it has.
    qint64 firstFrameMs() const { return mFirstFrameMs; }
    // The process watched (learnt from the main window when watch() was given -1).
    qint64 pid() const { return mPid; }
    unsigned long mainWindow() const { return mMainWindow; }
    QRect mainGeometry() const { return mMainGeometry; }
    // When the main window was last drawn into over at least an eighth of its area at once (a screen or
    // page changing, not a caret blinking); -1 when never.
    qint64 lastLargeDrawMs() const { return mLastLargeDrawMs; }
    // How many drawing reports the main window had since the first frame.
    int drawCount() const { return mDrawCount; }

private:
    struct Tracked
    {
        Shown shown;
        qint64 pid = -1;
        unsigned long damage = 0;
        // When it was last mapped, moved or resized.
        qint64 movedMs = -1;

        bool operator==(const Tracked &other) const { return shown == other.shown && pid == other.pid; }
        bool operator!=(const Tracked &other) const { return !(*this == other); }
    };

    void track(unsigned long window);
    // Handles one event; with TILSO_BENCH_TRACE set, prints each change of the program's windows.
    void handle(const _XEvent &event, qint64 now);
    void handleEvent(const _XEvent &event, qint64 now);
    void evaluate(qint64 now);
    qint64 windowPid(unsigned long window) const;
    bool isSplash(unsigned long window) const;
    double opacity(unsigned long window) const;

    _XDisplay *mDisplay = nullptr;
    int mDamageEventBase = 0;
    bool mHasDamage = false;
    qint64 mOwnPid = -1;
    qint64 mWatchedPid = -1;
    qint64 mPid = -1;
    bool mTrace = false;
    QHash<unsigned long, Tracked> mWindows;
    QHash<unsigned long, Tracked> mTraced;
    unsigned long mMainWindow = 0;
    QRect mMainGeometry;
    // Since when the main window has been seen showing; it counts once it has shown for SHOWN_HOLD_MS (the
    // windows are restacked, the splash raised, within a few ms of a map: a window that shows for less than a
    // frame or two is not seen).
    qint64 mShownSinceMs = -1;
    static constexpr qint64 SHOWN_HOLD_MS = 50;
    static constexpr qint64 SERVER_COPY_MS = 2;
    qint64 mFirstFrameMs = -1;
    qint64 mLastLargeDrawMs = -1;
    int mDrawCount = 0;
};

#endif // FIRSTFRAMEWATCH_H
