#ifndef BUILTAPPLICATION_H
#define BUILTAPPLICATION_H

#include "FakeUsbDriverInstallerFactory.h"
#include "ScriptedSpeaker.h"
#include "SpeakerReplies.h"
#include "TilsoBuilder.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryDir>

class FakeMerrivoConnection;
class MainWindow;
class ModalDialog;
class PelkBlackboard;
class QAbstractAnimation;
class QAbstractState;
class QStateMachine;
class UsbMerrivoStateMonitor;

// The whole application as main builds it, in process: the real application builder with its models, screens,
// state machines and wiring, over a scripted speaker's registry instead of the serial ports, a driver folder
// holding one driver and a fake driver installer (administrator rights, the driver installed). The screen
// builder builds once per process, so a test executable has one.
class BuiltApplication
{
public:
    BuiltApplication();
    ~BuiltApplication();
    BuiltApplication(const BuiltApplication &) = delete;
    BuiltApplication &operator=(const BuiltApplication &) = delete;

    // Builds, lets both machines enter their initial states and fades the main window in (made the active
    // window); false when the build failed or a machine did not start.
    bool build();

    ScriptedSpeaker &speaker() { return mSpeaker; }
    // What the speaker answers: by default a speaker named "Kitchen" on software 1.2.0 that sees one network
    // and reports a good battery, no update under way and no Wi-Fi connection.
    SpeakerReplies &replies() { return mReplies; }
    FakeUsbDriverInstallerFactory &installers() { return mInstallers; }
    TilsoBuilder &builder() { return mBuilder; }

    // The speaker is plugged in, its link reaches method-call mode and it answers what the models ask.
    void plugInSpeaker();
    // Answers every request written so far, and those the answers lead to.
    void serveSpeaker();
    // A second speaker is plugged in beside the first, or taken away again.
    void plugInSecondSpeaker();
    void unplugSecondSpeaker();
    // The plugged-in speaker loses its power, or has it back.
    void speakerLosesPower();
    void speakerPowerBack();
    // The speaker has stopped answering long enough to need a restart; restarted, it answers again.
    void speakerNeedsRestart();
    void speakerRestarted();

    // The speaker's next status report, as the heartbeat asks for it: the battery, whether it updates and
    // whether it is joined to Wi-Fi. Returns the calls answered, as SpeakerReplies::answerAll() does.
    QStringList reportStatus(bool lowBattery, bool updating, bool wifiConnected = false);

    // Clicks the page's button of that name; false when there is none.
    static bool click(QObject *page, const char *button);
    // Chooses the main window's menu action with that text id; false when there is none.
    static bool chooseMenuAction(const QString &textId);

    static MainWindow *mainWindow();
    static ModalDialog *dialogWindow();
    static PelkBlackboard *blackboard();
    static UsbMerrivoStateMonitor *monitor();
    static QStateMachine *screenMachine();
    static QStateMachine *dialogMachine();

    // The one object of that class (and name, when given) under the main window.
    template <typename T> static T *find(const QString &name = QString())
    {
        QObject *window = root();
        return window ? window->findChild<T *>(name) : nullptr;
    }

    // The current screen: the innermost active state of the screen machine; empty while it does not run.
    static QString screen();
    // The current dialog state: the innermost active state of the dialog machine.
    static QString dialog();
    // A state's name as screen() and dialog() give it. The update-not-needed state, which shares its object
    // name with the update-unsuccessful state, reads "UpdateNotNeeded"; a state without a name reads as its
    // class.
    static QString label(const QAbstractState *state);
    // The state of either machine with that label.
    static QAbstractState *state(const QString &label);

    // The dialog machine's fade groups: the dialog window's opening and closing over the setup area, and the
    // opening and closing over the whole window.
    static QAbstractAnimation *openFade();
    static QAbstractAnimation *closeFade();
    static QAbstractAnimation *wholeWindowOpenFade();
    static QAbstractAnimation *wholeWindowCloseFade();
    // Runs every running fade to its end, as its 300 ms would.
    static void finishFades();

private:
    static QObject *root();

    FakeUsbDriverInstallerFactory mInstallers;
    QTemporaryDir mDrivers;
    ScriptedSpeaker mSpeaker;
    SpeakerReplies mReplies;
    QSharedPointer<FakeMerrivoConnection> mSecondSpeaker;
    TilsoBuilder mBuilder;
    bool mBuilt = false;
};

#endif // BUILTAPPLICATION_H
