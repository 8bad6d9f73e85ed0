#ifndef STARTUPLOGGING_H
#define STARTUPLOGGING_H

#include <QString>

// The process-wide logger as the run needs it, and the first line of the log.
class StartupLogging
{
public:
    enum class Outcome
    {
        LoggingOff,          // a normal run: nothing is written anywhere
        DesktopLogFile,      // test mode: a new file in the log folder on the desktop
        DesktopFolderMissing // test mode, but no log folder of ours could be made or found: the default file
    };

    StartupLogging() = delete;

    // From TilsoGlobals::pelkMode. In test mode every line from now on goes to a file named after the
    // local start time ("yyyy-MM-ddThh-mm-ss", kept after the exit) in "tilsolog" on the user's desktop,
    // both folders made when missing. Shows nothing: the caller reports DesktopFolderMissing.
    static Outcome setupLogging();

    // The desktop's log folder.
    static QString logFolderPath();

    // "Tilso version:" and the version, as an information line.
    static void logVersionLine();
};

#endif // STARTUPLOGGING_H
