#ifndef SCREENSHOTSTAGE_H
#define SCREENSHOTSTAGE_H

#include "MainWindow.h"
#include "ScriptedSpeaker.h"
#include "SpeakerAnswers.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>

class ModalDialog;
class ModelBuilder;
class PlatformObjects;
class QAbstractButton;
class QWidget;
class TilsoBuilder;

// The application as it runs, built once in this process by its own builder with a scripted speaker
// behind it, and the pictures taken of it. The host layer installs the driver into a temporary folder and
// reports a fixed computer, so that nothing outside that folder changes and the pictures do not depend on
// the machine they are taken on.
class ScreenshotStage
{
public:
    ScreenshotStage(const QString &folder, const QString &locale, QTextStream &log);
    ~ScreenshotStage();
    ScreenshotStage(const ScreenshotStage &) = delete;
    ScreenshotStage &operator=(const ScreenshotStage &) = delete;

    // Builds the application and fades it in on the language screen; false if the build failed.
    bool build();
    // The locale the pictures are taken in ("de_DE"), chosen on the language screen.
    QString language() const { return mLanguage; }

    ScriptedSpeaker &speaker() { return mSpeaker; }
    SpeakerAnswers &answers() { return mAnswers; }
    ModelBuilder &models();
    MainWindow *mainWindow() const;
    ModalDialog *dialog() const;

    // The driver installation waits in its udev reload until released, so that its page can be seen.
    void releaseDriverInstallation();
    // While hidden, the driver check finds no bundle to check and reports so: the driver flow then opens
    // its pages without installing anything.
    void hideDriverBundles(bool hidden);

    // A widget of the main window or of its dialog pages, by object name.
    template <typename Widget> Widget *find(const char *name) const
    {
        return mainWindow()->findChild<Widget *>(QLatin1String(name));
    }

    // Chooses an entry of the test blackboard's selector, as a tester does.
    void force(const QString &entry);
    // A click of the mouse on a button, as the user gives it.
    static void click(QAbstractButton *button);
    // Keys typed into a field that has the focus, as the user types them.
    static void type(QWidget *field, const QString &text);
    // The user opens a menu of the menu bar (0: File, 1: Help) and leaves it open, or chooses an entry of it.
    void openMenu(int menu);
    void chooseFromMenu(int menu, int entry);
    // Fires the running timers of that name under the object once (a poll comes due), or stops them and
    // fires them (a wait ends).
    static void tick(QObject *owner, const char *timerName);
    static void expire(QObject *owner, const char *timerName);

    // Waits until the screen machine is in the named state and the screen is on show.
    bool waitForScreen(const char *state);
    // Waits until the dialog machine is in the named state and no fade is running.
    bool waitForDialog(const char *state);
    // Waits until the speaker has answered every call written to it (but one it holds back).
    bool waitForSpeaker();
    // Lets timers, answers, fades and layouts run for a while.
    static void settle(int ms = 200);

    // Saves the main window as seen, with the dialog window and any open pop-up painted where they
    // stand, as the next picture of the road ("07-network-list.png").
    bool save(const QString &name);
    // On a real display, also saves the whole screen as the display shows it.
    bool saveScreen(const QString &name);

private:
    bool waitUntil(const std::function<bool()> &done, int ms);
    bool speakerIdle() const;
    QString describeStates() const;
    QString nextPath(const QString &name);
    QList<QWidget *> shownPages() const;
    void reportClippedTexts(const QString &picture);
    void prepareHost();

    QString mFolder;
    QString mLanguage;
    QTextStream &mLog;
    int mPictures = 0;
    QTemporaryDir mHost;
    // Destroyed after the application, which holds its registry.
    ScriptedSpeaker mSpeaker;
    SpeakerAnswers mAnswers;
    std::unique_ptr<PlatformObjects> mPlatform;
    std::unique_ptr<TilsoBuilder> mBuilder;
};

// One stretch of the main road. Scenes register themselves from their own source files and run in order,
// each going on from where the one before left the application.
struct ScreenshotScene
{
    using Run = std::function<bool(ScreenshotStage &)>;
    ScreenshotScene(int order, const char *name, Run run);
    static const QList<const ScreenshotScene *> &all();

    int order;
    const char *name;
    Run run;
};

#endif // SCREENSHOTSTAGE_H
