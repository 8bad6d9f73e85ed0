// The dialog machine of the built application: error dialogs off and on, the page of each USB state of the
// speakers, the connection, busy, system information, low-battery and update pages, with the fade that every
// opening and closing runs, and the screens of the main window giving up their keys while a blocking page is
// open. The speaker is the scripted one behind the real registry, models and wiring.

#include "AboutWidget.h"
#include "AdvancedConfigurationWidget.h"
#include "BuiltApplication.h"
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionTimedOutWidget.h"
#include "EulaWidget.h"
#include "FlowRecorder.h"
#include "IUsbDriverInstaller.h"
#include "MainWindow.h"
#include "ManualNetworkSetupWidget.h"
#include "MerrivoManager.h"
#include "ModalDialog.h"
#include "ModelTimings.h"
#include "NetworkSetupScreenManager.h"
#include "NetworkSetupWidget.h"
#include "ProgramTestMain.h"
#include "ScreenBuilder.h"
#include "SelectLanguage.h"
#include "ShadingWidget.h"
#include "SsidListModel.h"
#include "TilsoUiBusyWidget.h"
#include "UpdateNotNeededWidget.h"
#include "UpdateProgressMainWidget.h"
#include "UpdateProgressWidget.h"
#include "UpdateSuccessfulWidget.h"
#include "UpdateUnsuccessfulWidget.h"
#include "UsbMerrivoStateMonitor.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QStateMachine>
#include <QtTest>

#include <functional>

namespace {
// Wraps BuiltApplication::click in QVERIFY2 with the button's object name as the failure text,
// e.g. "EU_PushButton_Agree" when the click reports false. A failure returns from this helper
// only. The calling step goes on, but the row is already marked failed.
void click(QObject *page, const char *button)
{
    QVERIFY2(BuiltApplication::click(page, button), button);
}

// The speaker's own name, which contains a character beyond ASCII. The update run later checks
// that exactly this string is written back with SetDevName.
const QString OWN_NAME = QStringLiteral("K\u00fcche");
// The name the speaker reports after it restarts during an installation, which differs from its
// own name.
const QString FACTORY_NAME = QStringLiteral("Orvex Tonalis Ilvo");

// The speaker's next update status, when the update page's poller asks for it.
QStringList reportUpdate(BuiltApplication &app, const char *status, int percent)
{
    // Sets the status reply, e.g. ("installing", 80) gives "<sts>installing</sts><pct>80</pct>".
    // It then ticks the update page poller's timer, found by its shared object name, so the page
    // asks once. Finally answerAll serves the request and returns the answered requests.
    app.replies().setReply(
        QStringLiteral("GetUpSts"),
        QStringLiteral("<sts>%1</sts><pct>%2</pct>").arg(QLatin1String(status)).arg(percent));
    UpdateProgressWidget *page = ScreenBuilder::getUpdateProgressWidget();
    ScriptedSpeaker::tick(
        page->updateStatusPoller()->findChild<QTimer *>(QString::fromLatin1(ModelTimings::POLL_TIMER_NAME)));
    return app.replies().answerAll();
}

QTimer *updateHold()
{
    // The update page's hold timer, found by object name. Steps expire it to end the installation
    // hold without waiting.
    return ScreenBuilder::getUpdateProgressWidget()->findChild<QTimer *>(QStringLiteral("holdTimer"));
}
} // namespace

class tst_DialogFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // road runs its rows in order against the one application. The two fade tests come after it
    // and start from the state it ends in.
    void road_data();
    void road();
    void closingInterruptsAnOpening();
    void openingInterruptsAClosing();

private:
    // Whether network selection has its keys and polls the speaker's network list.
    bool networkSelectionActive();
    // Types over a field of a screen, as the user does; the road checks later that it is still there.
    void type(QWidget *screen, const char *field, const QString &text);
    // Whether every field typed since the last typing step holds what was typed, and the last one typed
    // into has the focus.
    bool typedInputKept();

    // Built once in initTestCase and shared by every row and by the two fade tests after road, so
    // each row starts where the previous one ended.
    BuiltApplication mApp;
    // Records dialog machine entries and exits as "+Name" and "-Name", and watched fades as "fade
    // <label>". These are the strings the events column lists.
    FlowRecorder mLog;
    // Maps step names to actions and is filled once in initTestCase. road looks up a row's step
    // here by name, and the fade tests call steps directly.
    QHash<QString, std::function<void()>> mSteps;
    // The fields typed into by the last typing step, with their text. QPointer turns a deleted
    // field into null, which typedInputKept counts as lost.
    QList<QPair<QPointer<QLineEdit>, QString>> mTyped;
};

void tst_DialogFlow::initTestCase()
{
    // Every later step works on this one built application. If building fails here, QtTest runs
    // none of the later test functions.
    QVERIFY(mApp.build());
    mLog.watch(BuiltApplication::dialogMachine());
    // The labels given here are the words after "fade " in the events column, e.g. "fade
    // whole-window open".
    mLog.watchFade(BuiltApplication::openFade(), QStringLiteral("open"));
    mLog.watchFade(BuiltApplication::closeFade(), QStringLiteral("close"));
    mLog.watchFade(BuiltApplication::wholeWindowOpenFade(), QStringLiteral("whole-window open"));
    mLog.watchFade(BuiltApplication::wholeWindowCloseFade(), QStringLiteral("whole-window close"));

    // Screens and the registry are fetched once and captured by value into the step lambdas below,
    // so each step acts on these same objects for the whole run.
    UsbMerrivoStateMonitor *monitor = BuiltApplication::monitor();
    MerrivoManager *registry = mApp.speaker().manager();
    NetworkSetupWidget *network = ScreenBuilder::getNetworkSetupWidget();
    ManualNetworkSetupWidget *manual = ScreenBuilder::getManualNetworkSetupWidget();
    ConnectionProgressWidget *progress = ScreenBuilder::getConnectionProgressWidget();
    UpdateProgressWidget *update = ScreenBuilder::getUpdateProgressWidget();
    ConfirmedConnectionWidget *complete = ScreenBuilder::getConfirmedConnectionWidget();
    // road compares the dialog state and events right after a step returns. So each step serves
    // the speaker or expires timers itself wherever the effect it stands for depends on them.
    mSteps = {
        {"state announced", [=] { monitor->updateConnectionState(); }},
        {"language chosen", [] { emit BuiltApplication::find<SelectLanguage>()->languageSelected(); }},
        {"licence accepted, driver missing",
         [=] {
             // Answer 0 applies to the driver check made inside the Agree click, so the driver
             // counts as missing and the installing page opens. It is set back to 1 at once, so
             // every later Agree finds the driver installed.
             mApp.installers().script().defaultAnswer = 0;
             click(BuiltApplication::find<EulaWidget>(), "EU_PushButton_Agree");
             mApp.installers().script().defaultAnswer = 1;
         }},
        {"driver installed",
         [=] {
             mApp.installers().complete(OrvexCommon::IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL);
             // The result arrives as a queued call; no timer runs meanwhile.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
         }},
        {"two speakers plugged in at once",
         [=] {
             {
                 // Blocks the monitor's signals while both speakers are plugged in, so nothing
                 // announces a single-speaker state in between. The explicit update afterwards
                 // announces both speakers at once.
                 const QSignalBlocker quiet(monitor);
                 mApp.plugInSpeaker();
                 mApp.plugInSecondSpeaker();
             }
             monitor->updateConnectionState();
         }},
        {"speaker plugged in", [=] { mApp.plugInSpeaker(); }},
        {"speaker plugged in, its answers held back",
         [=] {
             // Plugged in and put in method mode without any request being served, so the network
             // list stays awaited until a later step serves it.
             mApp.speaker().plugIn();
             mApp.speaker().enterMethodMode();
         }},
        {"speaker unplugged", [=] { mApp.speaker().unplug(); }},
        {"second speaker plugged in", [=] { mApp.plugInSecondSpeaker(); }},
        {"second speaker unplugged", [=] { mApp.unplugSecondSpeaker(); }},
        {"speaker answers, busy time over",
         [=] {
             // Serves every pending request, then expires the busy page's minimum display timer so
             // the page may close at once.
             mApp.serveSpeaker();
             ScriptedSpeaker::expire(
                 BuiltApplication::find<TilsoUiBusyWidget>()->findChild<QTimer *>("minimumDisplayTimer"));
         }},
        {"a speaker whose network list never parses plugged in",
         [=] {
             // What reaches the proxy of a list longer than the link's input buffer is the cut-off tail.
             mApp.replies().setReply(QStringLiteral("GetAPs"),
                                     QStringLiteral("d>Network 0000000000000000000299</ssid><q>50</q>"));
             mApp.plugInSpeaker();
         }},
        {"a minute of list requests timing out",
         [=] {
             QTimer *failSafe = network->getNetworkSetupScreenManager()->findChild<QTimer *>(
                 ModelTimings::GET_FAIL_SAFE_TIMER_NAME);
             // Every 10 s the request times out: the link probes, is back in method-call mode at once, and
             // the list is asked for again. Nothing of that stops the fail-safe armed by the first request
             // (it would be armed anew, and never run out, with the next one).
             const QSignalSpy newSpeaker(registry, &MerrivoManager::sigNewActiveMerrivo);
             for (int second = 0; second < 60; second += 10) {
                 QVERIFY(failSafe->isActive());
                 mApp.speaker().timeOut();
                 QVERIFY(failSafe->isActive());
                 mApp.speaker().enterMethodMode();
                 QVERIFY(failSafe->isActive());
                 mApp.serveSpeaker();
             }
             QVERIFY(failSafe->isActive());
             // No new active speaker was announced during the probing. Expiring the fail-safe
             // after that opens the restart page.
             QCOMPARE(newSpeaker.count(), 0);
             ScriptedSpeaker::expire(failSafe);
         }},
        {"the list request times out again",
         [=] {
             // One more probe round after the fail-safe has run. The rows that use this step
             // expect no dialog change.
             mApp.speaker().timeOut();
             mApp.speaker().enterMethodMode();
             mApp.serveSpeaker();
         }},
        {"a speaker with its network list plugged in",
         [=] {
             // A list with one access point, "Home", so the list parses and the busy page can
             // close once it is served.
             mApp.replies().setReply(
                 QStringLiteral("GetAPs"),
                 ScriptedSpeaker::accessPoint(QStringLiteral("Home"), 80, QStringLiteral("6")));
             mApp.plugInSpeaker();
         }},
        {"power lost", [=] { mApp.speakerLosesPower(); }},
        {"power back", [=] { mApp.speakerPowerBack(); }},
        {"needs restart", [=] { mApp.speakerNeedsRestart(); }},
        {"restarted", [=] { mApp.speakerRestarted(); }},
        {"bad image reported", [=] { emit registry->sigDisableMerrivoSoftwareUpdateFromTilso(true); }},
        {"bad image gone", [=] { emit registry->sigDisableMerrivoSoftwareUpdateFromTilso(false); }},
        {"connect on network selection", [=] { emit network->connectNetwork(); }},
        {"connect on manual entry", [=] { emit manual->connectNetwork(); }},
        {"manual entry", [=] { emit network->activateManualSetup(); }},
        {"manual entry cancelled", [=] { click(manual, "MN_PushButton_Cancel"); }},
        {"settings refused on network selection", [=] { emit network->sigWifiProfileRefused(); }},
        {"settings refused on manual entry", [=] { emit manual->sigWifiProfileRefused(); }},
        {"connection cancelled", [=] { emit progress->sigConnectionCancelled(); }},
        {"connection failed", [=] { emit progress->sigConnectionFailed(); }},
        {"connection failure closed",
         [] { click(BuiltApplication::find<ConnectionTimedOutWidget>(), "TO_PushButton_Close"); }},
        {"connected", [=] { emit progress->sigConnectionSuccessful(); }},
        {"system information", [] { QVERIFY(BuiltApplication::chooseMenuAction(QStringLiteral("00131"))); }},
        {"system information closed", [] { click(ScreenBuilder::getAboutWidget(), "AB_PushButton_Close"); }},
        {"network list awaited", [=] { emit network->busyFetchingData(); }},
        {"network list arrived, busy time over",
         [=] {
             // Ends the wait for the list and expires the minimum display time, so both conditions
             // for closing the busy page hold.
             emit network->cancelBusyFetchingData();
             ScriptedSpeaker::expire(
                 BuiltApplication::find<TilsoUiBusyWidget>()->findChild<QTimer *>("minimumDisplayTimer"));
         }},
        {"busy time over",
         [] {
             // Expires only the minimum time. It is used while the list is still awaited, where
             // the page must stay.
             ScriptedSpeaker::expire(
                 BuiltApplication::find<TilsoUiBusyWidget>()->findChild<QTimer *>("minimumDisplayTimer"));
         }},
        {"network list arrived", [=] { emit network->cancelBusyFetchingData(); }},
        {"battery low", [=] { mApp.reportStatus(true, false); }},
        {"battery ok", [=] { mApp.reportStatus(false, false); }},
        {"speaker updating", [=] { mApp.reportStatus(false, true); }},
        {"old speaker plugged in",
         [=] {
             // Version 0.5.0 stands for the old speaker. The reply persists until a later step
             // replaces it.
             mApp.replies().setReply(QStringLiteral("GetSwVer"), QStringLiteral("0.5.0"));
             mApp.plugInSpeaker();
         }},
        {"speaker not updating", [=] { mApp.reportStatus(false, false); }},
        {"check for updates", [=] { click(complete, "CC_PushButton_Check"); }},
        {"update done", [=] { emit update->sigUpdateDone(); }},
        {"update failed", [=] { emit update->sigUpdateFailed(); }},
        {"no update found", [=] { emit update->sigNoUpdateFound(); }},
        {"update could not talk to the speaker", [=] { emit update->sigOperationFailed(); }},
        {"unsuccessful page lost the speaker",
         [] { emit ScreenBuilder::getUpdateUnsuccessfulWidget()->sigCantTalkToDevice(); }},
        {"update screen asks for its page",
         [] { emit BuiltApplication::find<UpdateProgressMainWidget>()->sigActivateUpdateProgress(); }},
        {"update done, OK",
         [] { click(BuiltApplication::find<UpdateSuccessfulWidget>(), "US_PushButton_OK"); }},
        {"update failed, tried again",
         [] { click(ScreenBuilder::getUpdateUnsuccessfulWidget(), "UU_PushButton_TryAgain"); }},
        {"update failed, cancelled",
         [] { click(ScreenBuilder::getUpdateUnsuccessfulWidget(), "UU_PushButton_Cancel"); }},
        {"no update needed, OK",
         [] { click(BuiltApplication::find<UpdateNotNeededWidget>(), "UN_PushButton_OK"); }},
        {"another speaker",
         [=] {
             click(complete, "CC_PushButton_Manage");
             // The speaker is told to take a new network.
             QVERIFY(mApp.replies().answerAll().contains(QStringLiteral("NetSetup")));
         }},
        {"another speaker after the update",
         [] { click(ScreenBuilder::getConfirmedConnectionNoUpdateWidget(), "CN_PushButton_Manage"); }},
        {"back to the licence", [=] { click(network, "NS_PushButton_1"); }},
        {"a speaker with a name beyond ASCII plugged in",
         [=] {
             // Replaces the 0.5.0 version reply left by the old speaker, and gives this speaker
             // OWN_NAME as its name.
             mApp.replies().setReply(QStringLiteral("GetSwVer"), QStringLiteral("1.2.0"));
             mApp.replies().setReply(QStringLiteral("GetDevName"), OWN_NAME);
             mApp.plugInSpeaker();
         }},
        {"speaker answers", [=] { mApp.serveSpeaker(); }},
        {"Wi-Fi up",
         [=] {
             // By the steps' names, the flags passed to reportStatus read as battery low, updating
             // and Wi-Fi up. The check fails if the status report made the speaker answer a
             // DoWifiUp request.
             const QStringList answered = mApp.reportStatus(false, false, true);
             QVERIFY2(!answered.contains(QStringLiteral("DoWifiUp")), qPrintable(answered.join(", ")));
         }},
        {"Wi-Fi down", [=] { mApp.reportStatus(false, false, false); }},
        {"speaker installs", [=] { reportUpdate(mApp, "installing", 80); }},
        {"speaker restarts while installing",
         [=] {
             // The speaker comes back from this replug under FACTORY_NAME, not under its own name.
             mApp.replies().setReply(QStringLiteral("GetDevName"), FACTORY_NAME);
             mApp.speaker().unplug();
             mApp.plugInSpeaker();
         }},
        {"speaker updated", [=] { reportUpdate(mApp, "updated", 0); }},
        {"installation hold over", [] { ScriptedSpeaker::expire(updateHold()); }},
        {"installation hold over, own name back",
         [=] {
             ScriptedSpeaker::expire(updateHold());
             // After the hold, the page must have written the own name back. The reply is then
             // reset so that later name reads return OWN_NAME.
             const QStringList answered = mApp.replies().answerAll();
             QVERIFY2(answered.contains(QStringLiteral("SetDevName=") + OWN_NAME),
                      qPrintable(answered.join(", ")));
             mApp.replies().setReply(QStringLiteral("GetDevName"), OWN_NAME);
         }},
        {"finish on the update screen",
         [] { click(BuiltApplication::find<UpdateProgressMainWidget>(), "CC_PushButton_Close"); }},
        // A minute with the speaker answering: network selection's lost-contact fail-safe, if armed, runs
        // out.
        {"a minute passes",
         [=] {
             mApp.serveSpeaker();
             QTimer *hidden = network->getNetworkSetupScreenManager()->findChild<QTimer *>(
                 ModelTimings::GET_FAIL_SAFE_TIMER_NAME);
             // Expired only when armed, so the step does no more than serve the speaker when no
             // request is outstanding.
             if (hidden->isActive()) {
                 ScriptedSpeaker::expire(hidden);
             }
         }},
        {"licence accepted", [] { click(BuiltApplication::find<EulaWidget>(), "EU_PushButton_Agree"); }},
        {"typed on network selection",
         [=] {
             // Cleared first so that typedInputKept judges only the fields typed in this step. The
             // second field typed ends up with the focus.
             mTyped.clear();
             type(network, "NS_LineEdit_DeviceName", QStringLiteral("Living room"));
             type(network, "NS_LineEdit_Password", QStringLiteral("open sesame"));
         }},
        {"typed on manual entry",
         [=] {
             mTyped.clear();
             type(manual, "MN_LineEdit_NetworkName", QStringLiteral("Attic"));
             type(manual, "MN_LineEdit_DeviceName", QStringLiteral("Loft"));
         }},
        {"advanced setup", [] { QVERIFY(BuiltApplication::chooseMenuAction(QStringLiteral("00096"))); }},
        {"typed on the advanced settings",
         [=] {
             AdvancedConfigurationWidget *advanced = ScreenBuilder::getAdvancedConfigurationWidget();
             // DHCP off with fixed addresses, served before typing so the address fields hold the
             // speaker's values. type() then also requires those fields to be enabled.
             mApp.replies().setReply(QStringLiteral("GetDHCP"), QStringLiteral("OFF"));
             mApp.replies().setReply(QStringLiteral("GetIPAddr"), QStringLiteral("10.0.0.5"));
             mApp.replies().setReply(QStringLiteral("GetIPMask"), QStringLiteral("255.0.0.0"));
             mApp.replies().setReply(QStringLiteral("GetGateway"), QStringLiteral("10.0.0.1"));
             mApp.serveSpeaker();
             mTyped.clear();
             type(advanced, "AC_LineEdit_IpAddress", QStringLiteral("10.0.0.77"));
             type(advanced, "AC_LineEdit_DnsServer1", QStringLiteral("10.0.0.53"));
         }},
        {"advanced settings left",
         [] { click(ScreenBuilder::getAdvancedConfigurationWidget(), "AC_PushButton_Cancel"); }},
    };
}

void tst_DialogFlow::type(QWidget *screen, const char *field, const QString &text)
{
    // Looked up by object name under the given screen.
    auto *input = screen->findChild<QLineEdit *>(QLatin1String(field));
    QVERIFY2(input && input->isEnabled(), field);
    input->setFocus(Qt::OtherFocusReason);
    // Selecting everything first makes the typed text replace whatever the field held, so the
    // comparison below sees exactly the text.
    input->selectAll();
    QTest::keyClicks(input, text);
    QCOMPARE(input->text(), text);
    // Recorded for typedInputKept; the last field appended is the one expected to hold the focus.
    mTyped.append({input, text});
}

bool tst_DialogFlow::typedInputKept()
{
    // Fails on a field deleted since typing (a null QPointer) or on changed text, with a warning
    // that names what was lost.
    for (const auto &typed : qAsConst(mTyped)) {
        if (!typed.first || typed.first->text() != typed.second) {
            qWarning() << "lost:" << typed.second << "now" << (typed.first ? typed.first->text() : QString());
            return false;
        }
    }
    // An empty record also fails, so a "kept" row without typing before it cannot pass. The focus
    // is read from the main window, not from the application.
    return !mTyped.isEmpty() && BuiltApplication::mainWindow()->focusWidget() == mTyped.last().first;
}

bool tst_DialogFlow::networkSelectionActive()
{
    const SsidListModel *networks = mApp.builder().modelBuilder().getSsidListModel().data();
    // The SSID list model's poll timer, found by its shared name, stands for network selection
    // being active. Running means it has its keys and polls; stopped means a blocking page took
    // them.
    return networks->findChild<QTimer *>(ModelTimings::SSID_LIST_POLL_TIMER_NAME)->isActive();
}

void tst_DialogFlow::road_data()
{
    // from and to are dialog state names as mApp.dialog() reports them. step is a key of mSteps,
    // and events is the exact ordered log of that step.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("screen");

    // Each row goes on from where the one before ended. The screen column names the screen afterwards; on
    // network selection, "NetworkSetup" says that it keeps its keys, "NetworkSetup blocked" that a blocking
    // page took them; "kept" that what the user typed there last still stands, with the focus where it was.
    const auto row = [](const char *name, const char *from, const char *step, const char *to,
                        const QStringList &events, const char *screen) {
        QTest::newRow(name) << from << step << to << events << screen;
    };
    // What Agree does when the driver is missing: the installing page opens over the whole window.
    const QStringList installingPage = {"-DialogsDisabled",         "fade whole-window open",
                                        "+DriverInstallerTopState", "+CheckInstallDriverState",
                                        "-CheckInstallDriverState", "fade open",
                                        "+InstallingDriverState"};
    // While dialogs are off the announcement logs nothing, and the screen is still the first one,
    // language selection.
    row("dialogs off at start: no page for the missing speaker", "DialogsDisabled", "state announced",
        "DialogsDisabled", {}, "SelectLanguage");
    // Choosing a language moves the screen to the licence without touching the dialog machine.
    row("language chosen", "DialogsDisabled", "language chosen", "DialogsDisabled", {}, "EULA");
    // The page opens before network selection is entered, which then keeps its keys under it.
    row("licence accepted, driver missing: the installing page", "DialogsDisabled",
        "licence accepted, driver missing", "InstallingDriverState", installingPage, "NetworkSetup");
    // No speaker has ever been plugged in. Network selection still waits for its list: the page that the
    // announcement opens wins, with no busy page opening and closing before it.
    row("driver installed: the plug-in page", "InstallingDriverState", "driver installed", "PlugInMerrivo",
        {"-InstallingDriverState", "fade close", "+QFinalState", "-QFinalState", "-DriverInstallerTopState",
         "+NoDialog", "-NoDialog", "fade open", "+PlugInMerrivo"},
        "NetworkSetup blocked");
    // Replacing one page with another passes through NoDialog: a close fade, then an open fade,
    // e.g. -PlugInMerrivo, fade close, +NoDialog, -NoDialog, fade open, +ManyUsbConnections.
    row("two speakers at once on the plug-in page: the several-speakers page", "PlugInMerrivo",
        "two speakers plugged in at once", "ManyUsbConnections",
        {"-PlugInMerrivo", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    // Going from a page to NoDialog runs only the close fade, and network selection gets its keys
    // back.
    row("one speaker left: the page closes", "ManyUsbConnections", "second speaker unplugged", "NoDialog",
        {"-ManyUsbConnections", "fade close", "+NoDialog"}, "NetworkSetup");
    // From NoDialog a page needs only the open fade.
    row("power lost", "NoDialog", "power lost", "NoPower", {"-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    row("a second speaker on the no-power page: the several-speakers page", "NoPower",
        "second speaker plugged in", "ManyUsbConnections",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    // The speaker's missing power is still reported, so unplugging the second speaker reopens the
    // no-power page rather than leaving no page.
    row("second speaker gone: the speaker still has no power", "ManyUsbConnections",
        "second speaker unplugged", "NoPower",
        {"-ManyUsbConnections", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    // With nothing else pending, power back closes the page to NoDialog with one close fade.
    row("power back", "NoPower", "power back", "NoDialog", {"-NoPower", "fade close", "+NoDialog"},
        "NetworkSetup");
    // A restart report from the speaker blocks network selection, like the other device pages.
    row("needs restart", "NoDialog", "needs restart", "MerrivoNeedsReboot",
        {"-NoDialog", "fade open", "+MerrivoNeedsReboot"}, "NetworkSetup blocked");
    row("a second speaker on the restart page", "MerrivoNeedsReboot", "second speaker plugged in",
        "ManyUsbConnections",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    row("second speaker gone: the speaker still needs a restart", "ManyUsbConnections",
        "second speaker unplugged", "MerrivoNeedsReboot",
        {"-ManyUsbConnections", "fade close", "+NoDialog", "-NoDialog", "fade open", "+MerrivoNeedsReboot"},
        "NetworkSetup blocked");
    row("restarted", "MerrivoNeedsReboot", "restarted", "NoDialog",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog"}, "NetworkSetup");
    // The link clears the restart report as it enters no-power: the idle state's announcement then opens
    // the no-power page once, rather than going round between the restart page and the idle state.
    row("needs restart again", "NoDialog", "needs restart", "MerrivoNeedsReboot",
        {"-NoDialog", "fade open", "+MerrivoNeedsReboot"}, "NetworkSetup blocked");
    // The no-power page replaces the restart page through NoDialog, like any other change between
    // device pages.
    row("power lost while a restart is needed: the no-power page", "MerrivoNeedsReboot", "power lost",
        "NoPower", {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    row("power back after the restart report", "NoPower", "power back", "NoDialog",
        {"-NoPower", "fade close", "+NoDialog"}, "NetworkSetup");
    row("a second speaker", "NoDialog", "second speaker plugged in", "ManyUsbConnections",
        {"-NoDialog", "fade open", "+ManyUsbConnections"}, "NetworkSetup blocked");
    row("the second speaker gone", "ManyUsbConnections", "second speaker unplugged", "NoDialog",
        {"-ManyUsbConnections", "fade close", "+NoDialog"}, "NetworkSetup");
    // Unplugging the only speaker opens the no-speaker page, which blocks.
    row("speaker unplugged", "NoDialog", "speaker unplugged", "NoUSB", {"-NoDialog", "fade open", "+NoUSB"},
        "NetworkSetup blocked");
    row("two speakers at once on the no-speaker page", "NoUSB", "two speakers plugged in at once",
        "ManyUsbConnections",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    // The several-speakers page closes to NoDialog and no busy page opens in this step.
    row("one of two unplugged", "ManyUsbConnections", "speaker unplugged", "NoDialog",
        {"-ManyUsbConnections", "fade close", "+NoDialog"}, "NetworkSetup");
    // The speaker left had never answered: network selection asks for the busy page at once, and the
    // no-speaker page replaces it.
    row("none left", "NoDialog", "second speaker unplugged", "NoUSB",
        {"-NoDialog", "fade open", "+TilsoUiBusyState", "-TilsoUiBusyState", "fade close", "+NoDialog",
         "-NoDialog", "fade open", "+NoUSB"},
        "NetworkSetup blocked");
    // On replug the no-speaker page closes and the busy page opens while the list is awaited. The
    // busy page does not block network selection.
    row("speaker back: the network list is awaited", "NoUSB", "speaker plugged in", "TilsoUiBusyState",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    // Serving the list and ending the minimum time closes the busy page.
    row("busy page closes", "TilsoUiBusyState", "speaker answers, busy time over", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "NetworkSetup");
    // A speaker whose network list never gets through: the lost-contact fail-safe opens the restart page,
    // which stays up through the link's probing after each time-out until the speaker is unplugged.
    row("unplugged for a speaker whose list never parses", "NoDialog", "speaker unplugged", "NoUSB",
        {"-NoDialog", "fade open", "+NoUSB"}, "NetworkSetup blocked");
    // The busy page now waits for a list that will never parse.
    row("its list awaited", "NoUSB", "a speaker whose network list never parses plugged in",
        "TilsoUiBusyState",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    // The fail-safe's restart page replaces the busy page directly, with one open fade and no
    // NoDialog between them. A restart reported while busy goes through NoDialog instead (row
    // "needs restart while busy").
    row("a minute without a list: the restart page", "TilsoUiBusyState",
        "a minute of list requests timing out", "MerrivoNeedsReboot",
        {"-TilsoUiBusyState", "fade open", "+MerrivoNeedsReboot"}, "NetworkSetup blocked");
    // An empty events list: the machine neither left nor re-entered the restart page.
    row("the link probing again leaves the restart page up", "MerrivoNeedsReboot",
        "the list request times out again", "MerrivoNeedsReboot", {}, "NetworkSetup blocked");
    // The device pages still replace it; the restart page that the fail-safe opens from the idle state
    // stays up as well.
    row("power lost on that restart page", "MerrivoNeedsReboot", "power lost", "NoPower",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    row("power back", "NoPower", "power back", "NoDialog", {"-NoPower", "fade close", "+NoDialog"},
        "NetworkSetup");
    // From NoDialog the fail-safe's second run opens the restart page in the usual way, with one
    // open fade.
    row("another minute without a list", "NoDialog", "a minute of list requests timing out",
        "MerrivoNeedsReboot", {"-NoDialog", "fade open", "+MerrivoNeedsReboot"}, "NetworkSetup blocked");
    row("the link probing leaves that restart page up too", "MerrivoNeedsReboot",
        "the list request times out again", "MerrivoNeedsReboot", {}, "NetworkSetup blocked");
    row("a second speaker on that restart page", "MerrivoNeedsReboot", "second speaker plugged in",
        "ManyUsbConnections",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    row("the second speaker gone", "ManyUsbConnections", "second speaker unplugged", "NoDialog",
        {"-ManyUsbConnections", "fade close", "+NoDialog"}, "NetworkSetup");
    row("a third minute without a list", "NoDialog", "a minute of list requests timing out",
        "MerrivoNeedsReboot", {"-NoDialog", "fade open", "+MerrivoNeedsReboot"}, "NetworkSetup blocked");
    // Unplugging replaces even the fail-safe's restart page with the no-speaker page.
    row("unplugged on the restart page", "MerrivoNeedsReboot", "speaker unplugged", "NoUSB",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoUSB"},
        "NetworkSetup blocked");
    // The GetAPs reply is now a parseable list, so the busy page can close once it is served.
    row("back with its list", "NoUSB", "a speaker with its network list plugged in", "TilsoUiBusyState",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    row("its list in", "TilsoUiBusyState", "speaker answers, busy time over", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "NetworkSetup");

    // The progress page opens over network selection, and the screen column shows that network
    // selection keeps its keys.
    row("connect on network selection: progress does not block", "NoDialog", "connect on network selection",
        "ConnectionProgressState", {"-NoDialog", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    // A failed connection replaces the progress page directly with one open fade, and no NoDialog
    // between them.
    row("connection failed", "ConnectionProgressState", "connection failed", "ConnectionTimedOut",
        {"-ConnectionProgressState", "fade open", "+ConnectionTimedOut"}, "NetworkSetup");
    row("connection failure closed", "ConnectionTimedOut", "connection failure closed", "NoDialog",
        {"-ConnectionTimedOut", "fade close", "+NoDialog"}, "NetworkSetup");
    row("connect again", "NoDialog", "connect on network selection", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    // Cancelling closes the progress page with a close fade.
    row("connection cancelled", "ConnectionProgressState", "connection cancelled", "NoDialog",
        {"-ConnectionProgressState", "fade close", "+NoDialog"}, "NetworkSetup");
    // A refusal opens the unable-to-connect page from NoDialog, even though no progress page was
    // shown.
    row("settings refused on network selection: straight to the unable-to-connect page", "NoDialog",
        "settings refused on network selection", "ConnectionTimedOut",
        {"-NoDialog", "fade open", "+ConnectionTimedOut"}, "NetworkSetup");
    row("refusal closed", "ConnectionTimedOut", "connection failure closed", "NoDialog",
        {"-ConnectionTimedOut", "fade close", "+NoDialog"}, "NetworkSetup");
    // Switching screens to manual entry is no dialog change, so it logs no events.
    row("manual entry", "NoDialog", "manual entry", "NoDialog", {}, "ManualNetworkSetup");
    // A replug while manual entry is shown: network selection, not on show, starts no request and so arms
    // no lost-contact fail-safe that would open the speaker-needs-restart page a minute or two later.
    row("speaker unplugged on manual entry", "NoDialog", "speaker unplugged", "NoUSB",
        {"-NoDialog", "fade open", "+NoUSB"}, "ManualNetworkSetup");
    // On manual entry the replug closes the no-speaker page, and no busy page follows it.
    row("speaker plugged in again on manual entry", "NoUSB", "speaker plugged in", "NoDialog",
        {"-NoUSB", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    // With empty events over this minute and the next, no fail-safe opened the restart page.
    row("a minute on manual entry after the replug", "NoDialog", "a minute passes", "NoDialog", {},
        "ManualNetworkSetup");
    row("a second minute on manual entry", "NoDialog", "a minute passes", "NoDialog", {},
        "ManualNetworkSetup");
    // Without a connection attempt under way, a refusal on manual entry opens nothing. Network
    // selection's refusal above, by contrast, opened the unable-to-connect page from NoDialog.
    row("settings refused with no attempt under way on manual entry", "NoDialog",
        "settings refused on manual entry", "NoDialog", {}, "ManualNetworkSetup");
    row("connect on manual entry", "NoDialog", "connect on manual entry", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "ManualNetworkSetup");
    // On manual entry, a refusal during the attempt replaces the progress page directly.
    row("settings refused on manual entry: from progress to the unable-to-connect page",
        "ConnectionProgressState", "settings refused on manual entry", "ConnectionTimedOut",
        {"-ConnectionProgressState", "fade open", "+ConnectionTimedOut"}, "ManualNetworkSetup");
    row("refusal closed on manual entry", "ConnectionTimedOut", "connection failure closed", "NoDialog",
        {"-ConnectionTimedOut", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    row("connect on manual entry again", "NoDialog", "connect on manual entry", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "ManualNetworkSetup");
    // The bad-image report closes the progress page to NoDialog, and its withdrawal in the next
    // row opens nothing.
    row("bad image while connecting", "ConnectionProgressState", "bad image reported", "NoDialog",
        {"-ConnectionProgressState", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    row("bad image gone while on manual entry", "NoDialog", "bad image gone", "NoDialog", {},
        "ManualNetworkSetup");
    row("connect on manual entry once more", "NoDialog", "connect on manual entry", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "ManualNetworkSetup");
    // Only network selection is checked for blocking; with manual entry shown, the screen column
    // just names it.
    row("power lost while connecting", "ConnectionProgressState", "power lost", "NoPower",
        {"-ConnectionProgressState", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "ManualNetworkSetup");
    row("power back on manual entry", "NoPower", "power back", "NoDialog",
        {"-NoPower", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    // Leaving manual entry opens no page.
    row("back to network selection", "NoDialog", "manual entry cancelled", "NoDialog", {}, "NetworkSetup");
    row("network list awaited: the busy page does not block", "NoDialog", "network list awaited",
        "TilsoUiBusyState", {"-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    // A restart reported while busy goes through NoDialog, unlike the fail-safe, which replaced
    // the busy page directly.
    row("needs restart while busy", "TilsoUiBusyState", "needs restart", "MerrivoNeedsReboot",
        {"-TilsoUiBusyState", "fade close", "+NoDialog", "-NoDialog", "fade open", "+MerrivoNeedsReboot"},
        "NetworkSetup blocked");
    // After the restart the busy page does not come back; only NoDialog is entered.
    row("restarted after busy", "MerrivoNeedsReboot", "restarted", "NoDialog",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog"}, "NetworkSetup");
    row("network list awaited again", "NoDialog", "network list awaited", "TilsoUiBusyState",
        {"-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    // The busy page belongs to network selection: when the screen switches away, it closes with a
    // close fade.
    row("busy page leaves with network selection", "TilsoUiBusyState", "manual entry", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    // System information is an ordinary page: it opens from NoDialog and does not block.
    row("system information does not block", "NoDialog", "system information", "About",
        {"-NoDialog", "fade open", "+About"}, "ManualNetworkSetup");
    row("bad image closes the system information", "About", "bad image reported", "NoDialog",
        {"-About", "fade close", "+NoDialog"}, "ManualNetworkSetup");
    row("bad image gone", "NoDialog", "bad image gone", "NoDialog", {}, "ManualNetworkSetup");
    row("back to network selection again", "NoDialog", "manual entry cancelled", "NoDialog", {},
        "NetworkSetup");
    // The last display was left before its minimum time ran out: a new one waits for the list again.
    row("network list awaited within the minimum time of the last display", "NoDialog",
        "network list awaited", "TilsoUiBusyState", {"-NoDialog", "fade open", "+TilsoUiBusyState"},
        "NetworkSetup");
    // The minimum time running out does not close the page on its own. The empty events list shows
    // it stays until the list arrives in the next row.
    row("busy time over, list still awaited: the page stays", "TilsoUiBusyState", "busy time over",
        "TilsoUiBusyState", {}, "NetworkSetup");
    row("the list arrives: the page closes", "TilsoUiBusyState", "network list arrived", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "NetworkSetup");
    // Typing changes no dialog state; "kept" makes road check the typed text and the focus right
    // away.
    row("typed on network selection", "NoDialog", "typed on network selection", "NoDialog", {},
        "NetworkSetup kept");
    row("battery low", "NoDialog", "battery low", "BatteryLow", {"-NoDialog", "fade open", "+BatteryLow"},
        "NetworkSetup blocked");
    // Low battery to no power goes directly, with one open fade and no NoDialog between them.
    row("power lost on the low-battery page: the no-power page, the same page fades in again", "BatteryLow",
        "power lost", "NoPower", {"-BatteryLow", "fade open", "+NoPower"}, "NetworkSetup blocked");
    // The fields typed before the low-battery page still hold their text, and the focus is back on
    // the last one.
    row("power back: network selection as the user left it", "NoPower", "power back", "NoDialog",
        {"-NoPower", "fade close", "+NoDialog"}, "NetworkSetup kept");
    row("battery still low at the next report", "NoDialog", "battery low", "BatteryLow",
        {"-NoDialog", "fade open", "+BatteryLow"}, "NetworkSetup blocked");
    // The connect signal still takes effect with the blocking low-battery page up, and the
    // progress page replaces that page directly.
    row("connect from the low-battery page", "BatteryLow", "connect on network selection",
        "ConnectionProgressState", {"-BatteryLow", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    row("cancelled", "ConnectionProgressState", "connection cancelled", "NoDialog",
        {"-ConnectionProgressState", "fade close", "+NoDialog"}, "NetworkSetup");
    row("battery still low", "NoDialog", "battery low", "BatteryLow",
        {"-NoDialog", "fade open", "+BatteryLow"}, "NetworkSetup blocked");
    // Battery ok closes the low-battery page and returns network selection's keys with the typed
    // fields intact.
    row("battery ok: network selection as the user left it", "BatteryLow", "battery ok", "NoDialog",
        {"-BatteryLow", "fade close", "+NoDialog"}, "NetworkSetup kept");
    row("manual entry for typing", "NoDialog", "manual entry", "NoDialog", {}, "ManualNetworkSetup");
    row("typed on manual entry", "NoDialog", "typed on manual entry", "NoDialog", {},
        "ManualNetworkSetup kept");
    // Manual entry under the low-battery page is not checked for blocking; the next row checks
    // that its typing survived.
    row("battery low on manual entry", "NoDialog", "battery low", "BatteryLow",
        {"-NoDialog", "fade open", "+BatteryLow"}, "ManualNetworkSetup");
    row("battery ok: manual entry as the user left it", "BatteryLow", "battery ok", "NoDialog",
        {"-BatteryLow", "fade close", "+NoDialog"}, "ManualNetworkSetup kept");
    // The advanced settings reached from manual entry report their own screen name.
    row("advanced settings from manual entry", "NoDialog", "advanced setup", "NoDialog", {},
        "AdvancedConfigurationFromManualSetup");
    row("typed on the advanced settings", "NoDialog", "typed on the advanced settings", "NoDialog", {},
        "AdvancedConfigurationFromManualSetup kept");
    // The advanced settings are not checked for blocking, only for their typed fields in the next
    // row.
    row("battery low on the advanced settings", "NoDialog", "battery low", "BatteryLow",
        {"-NoDialog", "fade open", "+BatteryLow"}, "AdvancedConfigurationFromManualSetup");
    row("battery ok: the advanced settings as the user left them", "BatteryLow", "battery ok", "NoDialog",
        {"-BatteryLow", "fade close", "+NoDialog"}, "AdvancedConfigurationFromManualSetup kept");
    // Cancel returns to manual entry with no dialog change.
    row("advanced settings left", "NoDialog", "advanced settings left", "NoDialog", {}, "ManualNetworkSetup");
    row("back to network selection for connecting", "NoDialog", "manual entry cancelled", "NoDialog", {},
        "NetworkSetup");
    row("connected", "NoDialog", "connect on network selection", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    // Setup complete leaves the progress page through NoDialog, then runs a second close fade into
    // DialogsDisabled. road also checks that the dialog window is inactive.
    row("connected: setup complete switches error dialogs off", "ConnectionProgressState", "connected",
        "DialogsDisabled",
        {"-ConnectionProgressState", "fade close", "+NoDialog", "-NoDialog", "fade close",
         "+DialogsDisabled"},
        "ConfirmedConnection");
    // With dialogs off, system information still opens, straight from DialogsDisabled.
    row("system information with error dialogs off", "DialogsDisabled", "system information", "About",
        {"-DialogsDisabled", "fade open", "+About"}, "ConfirmedConnection");
    // Closing it goes back through NoDialog into DialogsDisabled, with two close fades.
    row("system information closed: error dialogs off again", "About", "system information closed",
        "DialogsDisabled",
        {"-About", "fade close", "+NoDialog", "-NoDialog", "fade close", "+DialogsDisabled"},
        "ConfirmedConnection");
    // While dialogs are off, power loss opens nothing and logs nothing.
    row("no power page while error dialogs are off", "DialogsDisabled", "power lost", "DialogsDisabled", {},
        "ConfirmedConnection");
    // Check for updates leaves DialogsDisabled straight for the update page with one open fade,
    // and the screen becomes the update screen.
    row("check for updates: the update page", "DialogsDisabled", "check for updates", "UpdateProgress",
        {"-DialogsDisabled", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    // Leaving the update page for the no-power page runs no fade at all; neither fade entry is
    // logged.
    row("power lost during the update: the no-power page without a fade", "UpdateProgress", "power lost",
        "NoPower", {"-UpdateProgress", "+NoPower"}, "UpdateProgressMain");
    // No update has been reported by the speaker yet, so power back leaves no page over the update
    // screen. The next row's status report opens it.
    row("power back: the update screen without its page", "NoPower", "power back", "NoDialog",
        {"-NoPower", "fade close", "+NoDialog"}, "UpdateProgressMain");
    row("the speaker reports its update: the update page", "NoDialog", "speaker updating", "UpdateProgress",
        {"-NoDialog", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    // An update outcome replaces the update page directly, with one open fade.
    row("update done", "UpdateProgress", "update done", "UpdateSuccess",
        {"-UpdateProgress", "fade open", "+UpdateSuccess"}, "UpdateProgressMain");
    row("power lost on the successful page: no fade", "UpdateSuccess", "power lost", "NoPower",
        {"-UpdateSuccess", "+NoPower"}, "UpdateProgressMain");
    // This time the speaker's last status said it is updating, so power back goes through NoDialog
    // to the update page.
    row("power back while the speaker still updates: the update page again", "NoPower", "power back",
        "UpdateProgress",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+UpdateProgress"},
        "UpdateProgressMain");
    row("update done again", "UpdateProgress", "update done", "UpdateSuccess",
        {"-UpdateProgress", "fade open", "+UpdateSuccess"}, "UpdateProgressMain");
    // The update screen can reopen the progress page directly over the successful page.
    row("the update screen asks for its page", "UpdateSuccess", "update screen asks for its page",
        "UpdateProgress", {"-UpdateSuccess", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    row("update failed", "UpdateProgress", "update failed", "UpdateUnsuccess",
        {"-UpdateProgress", "fade open", "+UpdateUnsuccess"}, "UpdateProgressMain");
    row("power lost on the unsuccessful page: no fade", "UpdateUnsuccess", "power lost", "NoPower",
        {"-UpdateUnsuccess", "+NoPower"}, "UpdateProgressMain");
    row("power back: the update page", "NoPower", "power back", "UpdateProgress",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+UpdateProgress"},
        "UpdateProgressMain");
    row("update failed again", "UpdateProgress", "update failed", "UpdateUnsuccess",
        {"-UpdateProgress", "fade open", "+UpdateUnsuccess"}, "UpdateProgressMain");
    // Try again reopens the update page directly from the unsuccessful page.
    row("try again", "UpdateUnsuccess", "update failed, tried again", "UpdateProgress",
        {"-UpdateUnsuccess", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    row("update failed once more", "UpdateProgress", "update failed", "UpdateUnsuccess",
        {"-UpdateProgress", "fade open", "+UpdateUnsuccess"}, "UpdateProgressMain");
    // Lost contact on the unsuccessful page opens the restart page directly, with one open fade.
    row("the unsuccessful page lost the speaker: the restart page", "UpdateUnsuccess",
        "unsuccessful page lost the speaker", "MerrivoNeedsReboot",
        {"-UpdateUnsuccess", "fade open", "+MerrivoNeedsReboot"}, "UpdateProgressMain");
    row("restarted, still updating: the update page", "MerrivoNeedsReboot", "restarted", "UpdateProgress",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+UpdateProgress"},
        "UpdateProgressMain");
    // A failed exchange during the update also opens the restart page directly.
    row("the update could not talk to the speaker", "UpdateProgress", "update could not talk to the speaker",
        "MerrivoNeedsReboot", {"-UpdateProgress", "fade open", "+MerrivoNeedsReboot"}, "UpdateProgressMain");
    row("restarted, updating again", "MerrivoNeedsReboot", "restarted", "UpdateProgress",
        {"-MerrivoNeedsReboot", "fade close", "+NoDialog", "-NoDialog", "fade open", "+UpdateProgress"},
        "UpdateProgressMain");
    row("no update found", "UpdateProgress", "no update found", "UpdateNotNeeded",
        {"-UpdateProgress", "fade open", "+UpdateNotNeeded"}, "UpdateProgressMain");
    // A status without updating leaves the not-needed page as it is.
    row("the speaker stops updating", "UpdateNotNeeded", "speaker not updating", "UpdateNotNeeded", {},
        "UpdateProgressMain");
    // OK on the not-needed page switches dialogs off through NoDialog with two close fades, and
    // shows the setup-complete screen without an update.
    row("no update needed, OK: error dialogs off after the update", "UpdateNotNeeded", "no update needed, OK",
        "DialogsDisabled",
        {"-UpdateNotNeeded", "fade close", "+NoDialog", "-NoDialog", "fade close", "+DialogsDisabled"},
        "ConfirmedConnectionNoUpdate");
    // Leaving DialogsDisabled for NoDialog runs no fade at all.
    row("another speaker: error dialogs on", "DialogsDisabled", "another speaker after the update",
        "NoDialog", {"-DialogsDisabled", "+NoDialog"}, "NetworkSetup");
    // The screen machine heard the update first once (network selection was entered during the driver
    // installation), and the setup-complete screen of an old speaker offers no update of its own.
    row("speaker unplugged once more", "NoDialog", "speaker unplugged", "NoUSB",
        {"-NoDialog", "fade open", "+NoUSB"}, "NetworkSetup blocked");
    // Version 0.5.0 now answers, and the busy page waits for this speaker's list as before.
    row("an old speaker plugged in", "NoUSB", "old speaker plugged in", "TilsoUiBusyState",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    row("its network list in", "TilsoUiBusyState", "speaker answers, busy time over", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "NetworkSetup");
    row("the old speaker reports an update on network selection: the update page opens", "NoDialog",
        "speaker updating", "UpdateProgress", {"-NoDialog", "fade open", "+UpdateProgress"},
        "ConfirmedConnection");
    row("its update done", "UpdateProgress", "update done", "UpdateSuccess",
        {"-UpdateProgress", "fade open", "+UpdateSuccess"}, "ConfirmedConnection");
    // As on the not-needed page, the stop report leaves the outcome page alone.
    row("the speaker stops updating once more", "UpdateSuccess", "speaker not updating", "UpdateSuccess", {},
        "ConfirmedConnection");
    row("update done, OK: error dialogs off on setup complete", "UpdateSuccess", "update done, OK",
        "DialogsDisabled",
        {"-UpdateSuccess", "fade close", "+NoDialog", "-NoDialog", "fade close", "+DialogsDisabled"},
        "ConfirmedConnection");
    // Manage on setup complete: the step also checks that the speaker was sent NetSetup, and
    // dialogs come back on without a fade.
    row("back to network selection with error dialogs on", "DialogsDisabled", "another speaker", "NoDialog",
        {"-DialogsDisabled", "+NoDialog"}, "NetworkSetup");
    // Back from network selection switches error dialogs off whatever page stands over it; accepting the
    // licence switches them on again.
    row("network list awaited before going back", "NoDialog", "network list awaited", "TilsoUiBusyState",
        {"-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    // Going back from a page goes straight to DialogsDisabled, with one close fade and no NoDialog
    // between them.
    row("back during the busy page: error dialogs off", "TilsoUiBusyState", "back to the licence",
        "DialogsDisabled", {"-TilsoUiBusyState", "fade close", "+DialogsDisabled"}, "EULA");
    // While dialogs are off on the licence, plugging and unplugging log nothing.
    row("no page for the unplugged speaker on the licence", "DialogsDisabled", "speaker unplugged",
        "DialogsDisabled", {}, "EULA");
    row("speaker back on the licence", "DialogsDisabled", "speaker plugged in", "DialogsDisabled", {},
        "EULA");
    // With the driver found installed, the check leaves straight for the final state. There is no
    // installing page and no fade after the whole-window one.
    row("Agree on the licence: dialogs on", "DialogsDisabled", "licence accepted", "NoDialog",
        {"-DialogsDisabled", "fade whole-window open", "+DriverInstallerTopState", "+CheckInstallDriverState",
         "-CheckInstallDriverState", "+QFinalState", "-QFinalState", "-DriverInstallerTopState", "+NoDialog"},
        "NetworkSetup");
    row("system information before going back", "NoDialog", "system information", "About",
        {"-NoDialog", "fade open", "+About"}, "NetworkSetup");
    // Going back from system information goes straight to DialogsDisabled with one close fade.
    row("back during the system information: error dialogs off", "About", "back to the licence",
        "DialogsDisabled", {"-About", "fade close", "+DialogsDisabled"}, "EULA");
    row("Agree on the licence after the system information: dialogs on", "DialogsDisabled",
        "licence accepted", "NoDialog",
        {"-DialogsDisabled", "fade whole-window open", "+DriverInstallerTopState", "+CheckInstallDriverState",
         "-CheckInstallDriverState", "+QFinalState", "-QFinalState", "-DriverInstallerTopState", "+NoDialog"},
        "NetworkSetup");
    row("connect before going back", "NoDialog", "connect on network selection", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    row("back during the connection attempt: error dialogs off", "ConnectionProgressState",
        "back to the licence", "DialogsDisabled",
        {"-ConnectionProgressState", "fade close", "+DialogsDisabled"}, "EULA");
    row("Agree on the licence after the connection attempt: dialogs on", "DialogsDisabled",
        "licence accepted", "NoDialog",
        {"-DialogsDisabled", "fade whole-window open", "+DriverInstallerTopState", "+CheckInstallDriverState",
         "-CheckInstallDriverState", "+QFinalState", "-QFinalState", "-DriverInstallerTopState", "+NoDialog"},
        "NetworkSetup");
    // Even from NoDialog, going back runs the close fade.
    row("back with no page: error dialogs off", "NoDialog", "back to the licence", "DialogsDisabled",
        {"-NoDialog", "fade close", "+DialogsDisabled"}, "EULA");
    // The driver installed at Agree for a speaker replugged on the licence: network selection asked for the
    // busy page while the installing page stood open, and asks again when it closes, unless the list came
    // in meanwhile.
    row("speaker unplugged on the licence again", "DialogsDisabled", "speaker unplugged", "DialogsDisabled",
        {}, "EULA");
    row("speaker plugged in on the licence again", "DialogsDisabled",
        "speaker plugged in, its answers held back", "DialogsDisabled", {}, "EULA");
    // The same installingPage sequence as the first Agree: dialogs come on with the whole-window
    // fade, the check runs and leaves, and the installing page fades in.
    row("licence accepted, driver missing, list not in", "DialogsDisabled",
        "licence accepted, driver missing", "InstallingDriverState", installingPage, "NetworkSetup");
    // As in the first installation, the installer top state finishes through its final state. Here
    // NoDialog then gives way to the busy page rather than to the plug-in page.
    row("the installing page closes while the list is awaited: the busy page", "InstallingDriverState",
        "driver installed", "TilsoUiBusyState",
        {"-InstallingDriverState", "fade close", "+QFinalState", "-QFinalState", "-DriverInstallerTopState",
         "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"},
        "NetworkSetup");
    // While the list is awaited, a device page that closes and gives way to another opens no busy page
    // between them; the last one closing brings the busy page back.
    row("power lost on that busy page", "TilsoUiBusyState", "power lost", "NoPower",
        {"-TilsoUiBusyState", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    row("a second speaker on the no-power page, list awaited: no busy page first", "NoPower",
        "second speaker plugged in", "ManyUsbConnections",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+ManyUsbConnections"},
        "NetworkSetup blocked");
    row("the second speaker gone, list awaited: the no-power page again", "ManyUsbConnections",
        "second speaker unplugged", "NoPower",
        {"-ManyUsbConnections", "fade close", "+NoDialog", "-NoDialog", "fade open", "+NoPower"},
        "NetworkSetup blocked");
    row("power back, list awaited: the busy page again", "NoPower", "power back", "TilsoUiBusyState",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"},
        "NetworkSetup");
    row("back during that busy page", "TilsoUiBusyState", "back to the licence", "DialogsDisabled",
        {"-TilsoUiBusyState", "fade close", "+DialogsDisabled"}, "EULA");
    row("licence accepted, driver missing, list still not in", "DialogsDisabled",
        "licence accepted, driver missing", "InstallingDriverState", installingPage, "NetworkSetup");
    // The list arriving behind the installing page changes no dialog state.
    row("the list comes in during the installing page", "InstallingDriverState",
        "speaker answers, busy time over", "InstallingDriverState", {}, "NetworkSetup");
    // The installing page closes to NoDialog and stays there. No busy page opens, since the list
    // is already in.
    row("the installing page closes with the list in: no busy page", "InstallingDriverState",
        "driver installed", "NoDialog",
        {"-InstallingDriverState", "fade close", "+QFinalState", "-QFinalState", "-DriverInstallerTopState",
         "+NoDialog"},
        "NetworkSetup");
    row("back with no page after the installation", "NoDialog", "back to the licence", "DialogsDisabled",
        {"-NoDialog", "fade close", "+DialogsDisabled"}, "EULA");
    row("Agree on the licence once more: dialogs on", "DialogsDisabled", "licence accepted", "NoDialog",
        {"-DialogsDisabled", "fade whole-window open", "+DriverInstallerTopState", "+CheckInstallDriverState",
         "-CheckInstallDriverState", "+QFinalState", "-QFinalState", "-DriverInstallerTopState", "+NoDialog"},
        "NetworkSetup");

    // Whole update runs with a speaker whose name the update would not keep.
    row("the old speaker unplugged", "NoDialog", "speaker unplugged", "NoUSB",
        {"-NoDialog", "fade open", "+NoUSB"}, "NetworkSetup blocked");
    // This speaker has its own name and version 1.2.0, and the busy page waits for its list.
    row("a speaker named beyond ASCII plugged in", "NoUSB", "a speaker with a name beyond ASCII plugged in",
        "TilsoUiBusyState",
        {"-NoUSB", "fade close", "+NoDialog", "-NoDialog", "fade open", "+TilsoUiBusyState"}, "NetworkSetup");
    row("its network list in", "TilsoUiBusyState", "speaker answers, busy time over", "NoDialog",
        {"-TilsoUiBusyState", "fade close", "+NoDialog"}, "NetworkSetup");
    // Wi-Fi up changes no dialog; the step's own check requires that no DoWifiUp request was
    // answered.
    row("it is joined to Wi-Fi", "NoDialog", "Wi-Fi up", "NoDialog", {}, "NetworkSetup");
    row("connect it", "NoDialog", "connect on network selection", "ConnectionProgressState",
        {"-NoDialog", "fade open", "+ConnectionProgressState"}, "NetworkSetup");
    // Connecting this speaker ends the setup with dialogs off, as before.
    row("it is connected", "ConnectionProgressState", "connected", "DialogsDisabled",
        {"-ConnectionProgressState", "fade close", "+NoDialog", "-NoDialog", "fade close",
         "+DialogsDisabled"},
        "ConfirmedConnection");
    row("its update checked for", "DialogsDisabled", "check for updates", "UpdateProgress",
        {"-DialogsDisabled", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    // Serving the queued requests changes no dialog, and the update page goes on waiting.
    row("the factory name set, the update accepted", "UpdateProgress", "speaker answers", "UpdateProgress",
        {}, "UpdateProgressMain");
    row("installing", "UpdateProgress", "speaker installs", "UpdateProgress", {}, "UpdateProgressMain");
    // The speaker drops away and returns under the factory name with no dialog change: the update
    // page stays open through the replug.
    row("the installation restarts the speaker", "UpdateProgress", "speaker restarts while installing",
        "UpdateProgress", {}, "UpdateProgressMain");
    row("updated", "UpdateProgress", "speaker updated", "UpdateProgress", {}, "UpdateProgressMain");
    // Expiring the hold ends the run on the successful page. The step checks that SetDevName with
    // the own name was among the answered requests.
    row("a restart during the installation keeps the name: it is written back", "UpdateProgress",
        "installation hold over, own name back", "UpdateSuccess",
        {"-UpdateProgress", "fade open", "+UpdateSuccess"}, "UpdateProgressMain");
    // Back on Wi-Fi after the restart, the successful page does not change.
    row("back on Wi-Fi after its restart", "UpdateSuccess", "Wi-Fi up", "UpdateSuccess", {},
        "UpdateProgressMain");
    // Another run from the successful page reopens the update page directly.
    row("another run", "UpdateSuccess", "update screen asks for its page", "UpdateProgress",
        {"-UpdateSuccess", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    row("its update accepted", "UpdateProgress", "speaker answers", "UpdateProgress", {},
        "UpdateProgressMain");
    row("installing again", "UpdateProgress", "speaker installs", "UpdateProgress", {}, "UpdateProgressMain");
    row("updated again", "UpdateProgress", "speaker updated", "UpdateProgress", {}, "UpdateProgressMain");
    // Power lost during the hold replaces the update page with no fade, as elsewhere on the update
    // screen.
    row("power lost during the installation hold", "UpdateProgress", "power lost", "NoPower",
        {"-UpdateProgress", "+NoPower"}, "UpdateProgressMain");
    // The hold running out behind the no-power page opens nothing; the outcome waits.
    row("the hold runs out behind the no-power page", "NoPower", "installation hold over", "NoPower", {},
        "UpdateProgressMain");
    // Power back then shows that outcome, through NoDialog.
    row("power back: the outcome shown after all", "NoPower", "power back", "UpdateSuccess",
        {"-NoPower", "fade close", "+NoDialog", "-NoDialog", "fade open", "+UpdateSuccess"},
        "UpdateProgressMain");
    // Losing Wi-Fi leaves the successful page unchanged.
    row("Wi-Fi lost", "UpdateSuccess", "Wi-Fi down", "UpdateSuccess", {}, "UpdateProgressMain");
    // This run starts with the speaker off Wi-Fi.
    row("a run that waits for Wi-Fi", "UpdateSuccess", "update screen asks for its page", "UpdateProgress",
        {"-UpdateSuccess", "fade open", "+UpdateProgress"}, "UpdateProgressMain");
    row("its name set", "UpdateProgress", "speaker answers", "UpdateProgress", {}, "UpdateProgressMain");
    row("power lost while the update waits for Wi-Fi", "UpdateProgress", "power lost", "NoPower",
        {"-UpdateProgress", "+NoPower"}, "UpdateProgressMain");
    // Power back here opens no update page, unlike power back after the hold.
    row("power back on the update screen", "NoPower", "power back", "NoDialog",
        {"-NoPower", "fade close", "+NoDialog"}, "UpdateProgressMain");
    row("power back, then Wi-Fi up: no update is asked for", "NoDialog", "Wi-Fi up", "NoDialog", {},
        "UpdateProgressMain");
    // An empty screen column splits into one empty string, so road expects mApp.screen() to be
    // empty once Finish ends the screen machine.
    row("Finish on the update screen ends the screen machine", "NoDialog", "finish on the update screen",
        "NoDialog", {}, "");
}

void tst_DialogFlow::road()
{
    QFETCH(QString, from);
    QFETCH(QString, step);
    QFETCH(QString, to);
    QFETCH(QStringList, events);
    QFETCH(QString, screen);

    // The state must be where the previous row left it, so a failing row also fails the next row's
    // start check.
    QCOMPARE(mApp.dialog(), from);
    // Discards anything recorded since the last row, e.g. while its fades were being finished, so
    // only this step's events are compared.
    mLog.take();
    QVERIFY2(mSteps.contains(step), qPrintable(step));
    mSteps.value(step)();
    QCOMPARE(mApp.dialog(), to);
    if (to == QLatin1String("DialogsDisabled")) {
        // Error dialogs off leave the dialog window inactive: a click on the main window cannot raise it.
        QVERIFY(!BuiltApplication::dialogWindow()->isActive());
    }
    const QStringList happened = mLog.take();
    // The exact list, in order; an empty list means the step left the dialog machine untouched.
    QCOMPARE(happened, events);
    // Fades are run to their end before the screen is read, so no fade is still running when the
    // next row's step starts.
    BuiltApplication::finishFades();
    // "NetworkSetup blocked" splits into the screen name and a flag, and "" gives one empty name.
    const QStringList blocked = screen.split(QLatin1Char(' '));
    QCOMPARE(mApp.screen(), blocked.first());
    if (blocked.first() == QLatin1String("NetworkSetup")) {
        // Blocked means the poll timer is stopped; "NetworkSetup" alone expects it to be running.
        QCOMPARE(networkSelectionActive(), !blocked.contains(QLatin1String("blocked")));
    }
    if (blocked.contains(QLatin1String("kept"))) {
        QVERIFY(typedInputKept());
    }
}

// A page that closes while it fades in fades out from where its opening stopped; the opening stops as a whole
// and never finishes, and the window is hidden only when the closing ends.
void tst_DialogFlow::closingInterruptsAnOpening()
{
    // This test runs after road, whose last row leaves NoDialog.
    QCOMPARE(mApp.dialog(), QStringLiteral("NoDialog"));
    ModalDialog *window = BuiltApplication::dialogWindow();
    const auto *shade = BuiltApplication::find<ShadingWidget>(QStringLiteral("ShadeWidget"));
    QAbstractAnimation *open = BuiltApplication::openFade();
    QAbstractAnimation *close = BuiltApplication::closeFade();
    // Counts the finished signals of the open fade; the count must stay at zero through the
    // interruption.
    QSignalSpy opened(open, &QAbstractAnimation::finished);
    QVERIFY(shade->isHidden()); // clear, under the pages

    mSteps.value("power lost")();
    QCOMPARE(mApp.dialog(), QStringLiteral("NoPower"));
    QCOMPARE(open->state(), QAbstractAnimation::Running);
    QVERIFY(shade->isVisible());
    // Jumps the running open fade to 150 ms, where the check below expects the window about half
    // opaque.
    open->setCurrentTime(150);
    const qreal opacity = window->windowOpacity();
    const int alpha = shade->shadeOpacity();
    QVERIFY2(opacity > 0.4 && opacity < 0.6, qPrintable(QString::number(opacity)));

    mSteps.value("power back")();
    QCOMPARE(mApp.dialog(), QStringLiteral("NoDialog"));
    QCOMPARE(open->state(), QAbstractAnimation::Stopped);
    QCOMPARE(close->state(), QAbstractAnimation::Running);
    // At the start of the closing, the opacity and the shade equal the values where the opening
    // stopped.
    close->setCurrentTime(0);
    QCOMPARE(window->windowOpacity(), opacity);
    QCOMPARE(shade->shadeOpacity(), alpha);
    // The window stays shown while the closing runs and is hidden only at its end.
    QVERIFY(window->isVisible());
    close->setCurrentTime(close->totalDuration());
    QVERIFY(!window->isVisible());
    QCOMPARE(shade->shadeOpacity(), 0);
    QVERIFY(shade->isHidden());
    QCOMPARE(opened.count(), 0);
}

// A page that opens while another fades out: the shade goes on darkening from where it stood, the window
// fades in from transparent, and the stopped closing does not hide the window.
void tst_DialogFlow::openingInterruptsAClosing()
{
    ModalDialog *window = BuiltApplication::dialogWindow();
    const auto *shade = BuiltApplication::find<ShadingWidget>(QStringLiteral("ShadeWidget"));
    QAbstractAnimation *open = BuiltApplication::openFade();
    QAbstractAnimation *close = BuiltApplication::closeFade();

    mSteps.value("power lost")();
    // Completes the opening, so the page starts fully opaque.
    BuiltApplication::finishFades();
    QCOMPARE(window->windowOpacity(), 1.0);
    mSteps.value("power back")();
    // Jumps the running close fade to 150 ms. The bounds 60 to 110 bracket 83, half of the full
    // shade of 166 checked below.
    close->setCurrentTime(150);
    const int alpha = shade->shadeOpacity();
    QVERIFY2(alpha > 60 && alpha < 110, qPrintable(QString::number(alpha)));

    mSteps.value("needs restart")();
    QCOMPARE(mApp.dialog(), QStringLiteral("MerrivoNeedsReboot"));
    // The new page stops the closing before it could hide the window.
    QCOMPARE(close->state(), QAbstractAnimation::Stopped);
    QCOMPARE(open->state(), QAbstractAnimation::Running);
    open->setCurrentTime(0);
    // The window starts its fade-in from fully transparent, while the shade keeps the darkness it
    // had reached.
    QCOMPARE(window->windowOpacity(), 0.0);
    QCOMPARE(shade->shadeOpacity(), alpha);
    open->setCurrentTime(open->totalDuration());
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowOpacity(), 1.0);
    // 166 is the shade's alpha at the end of a completed opening.
    QCOMPARE(shade->shadeOpacity(), 166);
    // Closes the page again and finishes the fade, so the window is hidden for whatever runs next.
    mSteps.value("restarted")();
    BuiltApplication::finishFades();
    QVERIFY(!window->isVisible());
}

TILSO_PROGRAM_TEST_MAIN(tst_DialogFlow)
#include "tst_DialogFlow.moc"
