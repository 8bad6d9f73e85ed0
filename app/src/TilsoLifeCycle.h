#ifndef TILSOLIFECYCLE_H
#define TILSOLIFECYCLE_H

#include <QString>

class TilsoBuilder;

// The life of the process once the application object exists: the widget style, one instance per user, the
// splash screen while the builder builds everything, command line, logging, version line and platform
// objects, the event loop, and the tear-down after the goodbye to the speaker (or after a failed build, its
// error box).
class TilsoLifeCycle
{
public:
    // instanceId names the single-instance lock and socket (tests use ids of their own).
    explicit TilsoLifeCycle(TilsoBuilder &builder, const QString &instanceId);
    explicit TilsoLifeCycle(TilsoBuilder &builder);

    // Before the application object is made: the widgets draw with the raster engine alone, so that no
    // OpenGL driver is loaded for the first window (it would delay the splash screen by tens of milliseconds
    // and take tens of megabytes for nothing).
    static void setApplicationAttributes();

    // Runs the whole life and returns the exit code: 1 after a failed build and when no private folder can
    // be had (its error box shown), 0 otherwise (a second instance included, which only wakes the running
    // one, and an end by SIGTERM, SIGINT or SIGHUP).
    int run();

    // The test-mode log line written when the main window starts to fade in, with the monotonic clock's
    // reading (milliseconds) at that moment; the start-up benchmark reads it.
    static const QString FADE_STARTED_LINE;

private:
    // No safe private folder: logs the problem, shows it in a box and answers 1.
    static int refuseUnsafeStart(const QString &problem);

    TilsoBuilder &mBuilder;
    QString mInstanceId;
};

#endif // TILSOLIFECYCLE_H
