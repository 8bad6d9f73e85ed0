/*
 * Builds the whole application in process for tests and drives it from the outside. The
 * constructor scripts the speaker's default replies, fakes an administrator with the driver
 * installed and points the driver check at a temporary folder. build() then creates the
 * application, pumps the event loop until both state machines run and skips the main window's
 * fade-in. The other methods act as the user or the speaker would (plug in, lose power, click,
 * choose a menu action) and read back where the screen and dialog machines stand, naming states
 * through label().
 */
#include "BuiltApplication.h"

#include "CheckDriverInstalled.h"
#include "FakeMerrivoConnection.h"
#include "MainWindow.h"
#include "MerrivoStatusModel.h"
#include "ModalDialog.h"
#include "ModelTimings.h"
#include "PelkBlackboard.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "UsbMerrivoStateMonitor.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractState>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPropertyAnimation>
#include <QStateMachine>

namespace {
// Label given to the later of two sibling states that both carry UNSUCCESSFUL_NAME; see label().
const QString NOT_NEEDED_LABEL = QStringLiteral("UpdateNotNeeded");
const QString UNSUCCESSFUL_NAME = QStringLiteral("UpdateUnsuccess");

// The innermost active state under the machine.
QString innermost(const QStateMachine *machine)
{
    // A missing or stopped machine yields an empty string rather than a stale configuration.
    if (!machine || !machine->isRunning()) {
        return QString();
    }
    const QSet<QAbstractState *> active = machine->configuration();
    // A leaf is an active state that no other active state names as its parent; the first such
    // state met in the set is returned, named as label() names it.
    for (QAbstractState *state : active) {
        bool leaf = true;
        for (QAbstractState *other : active) {
            if (other != state && other->parentState() == state) {
                leaf = false;
                break;
            }
        }
        if (leaf) {
            return BuiltApplication::label(state);
        }
    }
    return QString();
}

// Looks only among the main window's direct children by object name; null before the window exists
// or when no child has that name.
QAbstractAnimation *fadeGroup(const char *name)
{
    QMainWindow *window = ScreenBuilder::getMainWindow();
    return window ? window->findChild<QAbstractAnimation *>(QLatin1String(name), Qt::FindDirectChildrenOnly)
                  : nullptr;
}
} // namespace

// mSpeaker is declared before mReplies and mBuilder, so it is already constructed when both are
// handed a reference to it here.
BuiltApplication::BuiltApplication()
    : mReplies(mSpeaker), mBuilder(std::make_unique<ScriptedIoBuilder>(mSpeaker))
{
    // Each reply holds until replaced; reportStatus() replaces the GetStatus one.
    mReplies.setReply(QStringLiteral("GetDevName"), QStringLiteral("Kitchen"));
    mReplies.setReply(QStringLiteral("GetSwVer"), QStringLiteral("1.2.0"));
    mReplies.setReply(QStringLiteral("GetAPs"),
                      ScriptedSpeaker::accessPoint(QStringLiteral("Home"), 80, QStringLiteral("6")));
    mReplies.setReply(QStringLiteral("GetStatus"),
                      QStringLiteral("<batt>ok</batt><updating>0</updating><wificonn>0</wificonn>"
                                     "<bcready>1</bcready>"));
    // The fake installer reports administrator rights and answers 1 for any driver not listed in
    // the script's answers.
    mInstallers.script().admin = true;
    mInstallers.script().defaultAnswer = 1;
    // One driver entry inside the temporary directory, and the driver check is pointed at that
    // directory instead of its usual folder.
    QDir(mDrivers.path()).mkdir(QStringLiteral("TilsoSerial.kext"));
    CheckDriverInstalled::setDriverFolderForTesting(mDrivers.path());
}

BuiltApplication::~BuiltApplication()
{
    // Only a successful createTilso() sets mBuilt, so a failed or never-run build is not torn
    // down; the driver-folder override is cleared either way.
    if (mBuilt) {
        mBuilder.destroyTilso();
    }
    CheckDriverInstalled::setDriverFolderForTesting(QString());
}

bool BuiltApplication::build()
{
    // A temporary directory that could not be created, or a failed createTilso(), stops here with
    // mBuilt still false.
    if (!mDrivers.isValid() || !mBuilder.createTilso()) {
        return false;
    }
    mBuilt = true;
    // Both machines enter their initial states from the event loop.
    for (int pass = 0; pass < 10 && !(screenMachine()->isRunning() && dialogMachine()->isRunning()); ++pass) {
        QCoreApplication::processEvents();
    }
    if (!screenMachine()->isRunning() || !dialogMachine()->isRunning()) {
        return false;
    }
    mBuilder.runTilso();
    // Setting the fade-in to its total duration finishes it at once, so tests need not wait for
    // the window to appear.
    if (auto *fadeIn = find<QPropertyAnimation>(QStringLiteral("showMainWindowAnimation"))) {
        fadeIn->setCurrentTime(fadeIn->totalDuration());
    }
    QApplication::setActiveWindow(mainWindow());
    return true;
}

void BuiltApplication::plugInSpeaker()
{
    mSpeaker.plugIn();
    // serveSpeaker() then answers whatever the models have written by this point, and the requests
    // those answers lead to.
    mSpeaker.enterMethodMode();
    serveSpeaker();
}

void BuiltApplication::serveSpeaker()
{
    mReplies.answerAll();
}

void BuiltApplication::plugInSecondSpeaker()
{
    // A fresh fake link in method-call mode, announced to the first speaker's manager as a new
    // connection.
    mSecondSpeaker.reset(new FakeMerrivoConnection(QStringLiteral("/dev/ttySecondSpeaker")));
    mSecondSpeaker->setState(MerrivoConnection::TILSO_MODE);
    mSpeaker.manager()->connectionAdded(mSecondSpeaker);
}

void BuiltApplication::unplugSecondSpeaker()
{
    // Does nothing when no second speaker is plugged in; the manager is told the connection's name
    // before the link is released.
    if (mSecondSpeaker) {
        mSpeaker.manager()->connectionDeleted(mSecondSpeaker->getConnectionName());
        mSecondSpeaker.reset();
    }
}

void BuiltApplication::speakerLosesPower()
{
    // These casts rely on the speaker's current connection being a FakeMerrivoConnection; setState
    // announces the new state through connectionStateSet.
    static_cast<FakeMerrivoConnection *>(mSpeaker.connection())->setState(MerrivoConnection::NO_POWER);
}

void BuiltApplication::speakerPowerBack()
{
    static_cast<FakeMerrivoConnection *>(mSpeaker.connection())->setState(MerrivoConnection::TILSO_MODE);
}

void BuiltApplication::speakerNeedsRestart()
{
    static_cast<FakeMerrivoConnection *>(mSpeaker.connection())->merrivoNeedsRebootTimeout();
}

void BuiltApplication::speakerRestarted()
{
    auto *link = static_cast<FakeMerrivoConnection *>(mSpeaker.connection());
    link->stopMerrivoNeedsRebootTimer();
    link->setState(MerrivoConnection::TILSO_MODE);
}

QStringList BuiltApplication::reportStatus(bool lowBattery, bool updating, bool wifiConnected)
{
    // For example reportStatus(true, false) makes the reply
    // <batt>low</batt><updating>0</updating><wificonn>0</wificonn><bcready>1</bcready>; bcready
    // stays 1.
    mReplies.setReply(QStringLiteral("GetStatus"),
                      QStringLiteral("<batt>%1</batt><updating>%2</updating><wificonn>%3</wificonn>"
                                     "<bcready>1</bcready>")
                          .arg(lowBattery ? "low" : "ok", updating ? "1" : "0", wifiConnected ? "1" : "0"));
    // The status model's heartbeat timer is found by object name and fired, so the status request
    // is made now; answerAll() then serves it and whatever it leads to.
    MerrivoStatusModel *status = mBuilder.modelBuilder().getMerrivoStatusModel().data();
    ScriptedSpeaker::tick(status->findChild<QTimer *>(ModelTimings::HEARTBEAT_TIMER_NAME));
    return mReplies.answerAll();
}

bool BuiltApplication::click(QObject *page, const char *button)
{
    // A null page or a missing button gives false without clicking; the button is searched among
    // all descendants by object name.
    auto *target = page ? page->findChild<QAbstractButton *>(QLatin1String(button)) : nullptr;
    if (!target) {
        return false;
    }
    target->click();
    return true;
}

bool BuiltApplication::chooseMenuAction(const QString &textId)
{
    // Matches QAction::text() exactly; among several matches the first found is triggered, and
    // without a main window nothing is searched.
    const QList<QAction *> actions =
        mainWindow() ? mainWindow()->findChildren<QAction *>() : QList<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == textId) {
            action->trigger();
            return true;
        }
    }
    return false;
}

QObject *BuiltApplication::root()
{
    return ScreenBuilder::getMainWindow();
}

MainWindow *BuiltApplication::mainWindow()
{
    return ScreenBuilder::getMainWindow();
}

ModalDialog *BuiltApplication::dialogWindow()
{
    return ScreenBuilder::getDialogWindow();
}

PelkBlackboard *BuiltApplication::blackboard()
{
    return find<PelkBlackboard>();
}

UsbMerrivoStateMonitor *BuiltApplication::monitor()
{
    return ScreenBuilder::getUsbMerrivoStateMonitor();
}

QStateMachine *BuiltApplication::screenMachine()
{
    return ScreenBuilder::getScreenStateMachine();
}

QStateMachine *BuiltApplication::dialogMachine()
{
    return ScreenBuilder::getDialogStateMachine();
}

QString BuiltApplication::screen()
{
    return innermost(screenMachine());
}

QString BuiltApplication::dialog()
{
    return innermost(dialogMachine());
}

QString BuiltApplication::label(const QAbstractState *state)
{
    if (!state) {
        return QString();
    }
    // Example: a parent with two direct children both named UpdateUnsuccess; findChildren lists
    // them in child order, so the first reads UpdateUnsuccess and the last reads UpdateNotNeeded.
    // A lone state of that name keeps it.
    if (state->objectName() == UNSUCCESSFUL_NAME && state->parent()) {
        // Created after the update-unsuccessful state.
        const QList<QAbstractState *> namesakes =
            state->parent()->findChildren<QAbstractState *>(UNSUCCESSFUL_NAME, Qt::FindDirectChildrenOnly);
        if (namesakes.size() > 1 && namesakes.last() == state) {
            return NOT_NEEDED_LABEL;
        }
    }
    // States without a name of their own (the driver flow's check, final states) read as their class.
    return state->objectName().isEmpty() ? QString::fromLatin1(state->metaObject()->className())
                                         : state->objectName();
}

QAbstractState *BuiltApplication::state(const QString &label)
{
    // The screen machine is searched first, so a label found in both machines resolves to the
    // screen machine's state; a missing machine is skipped.
    for (QStateMachine *machine : {screenMachine(), dialogMachine()}) {
        if (!machine) {
            continue;
        }
        // Each candidate is compared through label(), so states are found by the same names
        // screen() and dialog() report.
        for (QAbstractState *candidate : machine->findChildren<QAbstractState *>()) {
            if (BuiltApplication::label(candidate) == label) {
                return candidate;
            }
        }
    }
    return nullptr;
}

QAbstractAnimation *BuiltApplication::openFade()
{
    return fadeGroup("DialogActivationAnimations");
}

QAbstractAnimation *BuiltApplication::closeFade()
{
    return fadeGroup("DialogDeactivationAnimations");
}

QAbstractAnimation *BuiltApplication::wholeWindowOpenFade()
{
    return fadeGroup("PreSwooshDialogActivationAnimations");
}

QAbstractAnimation *BuiltApplication::wholeWindowCloseFade()
{
    return fadeGroup("PreSwooshDialogDeactivationAnimations");
}

void BuiltApplication::finishFades()
{
    for (QAbstractAnimation *fade :
         {openFade(), closeFade(), wholeWindowOpenFade(), wholeWindowCloseFade()}) {
        // Only running fades are jumped to their end; stopped ones and groups not found are left
        // alone.
        if (fade && fade->state() == QAbstractAnimation::Running) {
            fade->setCurrentTime(fade->totalDuration());
        }
    }
}
