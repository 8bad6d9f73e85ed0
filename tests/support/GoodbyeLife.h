#ifndef GOODBYELIFE_H
#define GOODBYELIFE_H

#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;

// One whole life of the application as main runs it (TilsoLifeCycle::run), over a scripted speaker in
// method-call mode, in a fresh temporary and runtime folder: once the splash has faded out over the language
// screen and has been freed, end() is called with the main window and the life's private folder (the test
// ends the life its own way); the speaker answers the goodbye. A splash that is never freed while the event
// loop runs leaves the life to its watchdog. A life builds the screens, so a process runs at most one.
class GoodbyeLife
{
public:
    using End = std::function<void(MainWindow *window, const QString &privateFolder)>;
    GoodbyeLife(const QString &instanceId, const End &end);

    int code = -1;
    // A watchdog had to end the life.
    bool stuck = false;
    // The main window was still shown while the goodbye was under way.
    bool shownDuringGoodbye = false;
    // The splash was destroyed while the event loop ran (once it had faded out), not in the tear-down.
    bool splashFreedWhileRunning = false;
    // The temporary file list existed while the language screen showed.
    bool listDuringRun = false;
    // The list is gone after the life.
    bool listGone = false;
    // What the speaker received up to the goodbye, and after it.
    QStringList sentUpToBye;
    QStringList sentAfterBye;
    bool windowTornDown = false;
    // The private folder of the life (with a trailing "/"); gone after the life.
    QString privateFolder;
};

#endif // GOODBYELIFE_H
