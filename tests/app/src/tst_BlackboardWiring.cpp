// The hidden test tools in the built application: the blackboard, opened with Ctrl+Shift+B, forces every
// screen and dialog page through the two machines, switches error dialogs off and on and sets the speakers'
// response time; the traffic log shows the serial link's lines newest first, passwords masked; the echo
// screen sends its text to the speaker and shows the reply.

#include "AdvancedConfigurationWidget.h"
#include "BuiltApplication.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "EchoWidget.h"
#include "FlowRecorder.h"
#include "MainWindow.h"
#include "MerrivoProxy.h"
#include "NetworkSetupWidget.h"
#include "PelkBlackboard.h"
#include "ProgramTestMain.h"
#include "RecordingResponseHandler.h"
#include "ScreenBuilder.h"
#include "SerialPortAdapter.h"
#include "SerialPortConnection.h"
#include "SpcSignalEmitter.h"
#include "SpcTilsoMode.h"
#include "SpeakerSimulator.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "TilsoMessagesWidget.h"
#include "UpdateSuccessfulWidget.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStateMachine>
#include <QtTest>

namespace {
PelkBlackboard *blackboard()
{
    return BuiltApplication::blackboard();
}

// The tester chooses an entry of the blackboard's selector.
void choose(const QString &entry)
{
    // The selector is looked up by object name on each call, and textActivated is emitted directly
    // instead of simulating a click. Only the entry's text reaches the blackboard, and the combo
    // box's current index is never changed.
    auto *selector = blackboard()->findChild<QComboBox *>(QStringLiteral("comboBox"));
    emit selector->textActivated(entry);
}

// The link's own traffic logging, without a port: what it sends and the lines it cuts out of its input.
struct TrafficSource
{
    // The buffer is handed to the link in its constructor and is co-owned by this struct and the
    // link.
    QSharedPointer<QByteArray> buffer = QSharedPointer<QByteArray>::create();
    // This timer is never started here; the link only needs a pointer to one. Because it is
    // declared before link, it is constructed before the link and destroyed after it.
    QTimer responseTimer;
    // The adapter's port name points at no real device, and nothing in this struct opens it. Only
    // the link's logging and line cutting are exercised.
    SpcTilsoMode link{QSharedPointer<SerialPortAdapter>::create(QStringLiteral("/dev/null-traffic")), buffer,
                      &responseTimer, QSharedPointer<SpcSignalEmitter>::create()};

    // Logs the bytes the way the link logs an outgoing message.
    void send(const QByteArray &bytes) { link.logMessageFromTilso(bytes); }
    // Returns true only when exactly the given bytes come back out as the next whole line. For
    // example, receive("abc") appends "abc\r\n" and expects "abc" back.
    bool receive(const QByteArray &bytes)
    {
        // The \r\n ending marks the input as a complete line for nextMessage to cut out.
        link.appendToInputBuffer(bytes + "\r\n");
        QByteArray line;
        return link.nextMessage(line) && line == bytes;
    }
};

// This is the model behind the traffic log's list view, looked up afresh on each call. The tests
// read its rows and spy on its signals.
QAbstractItemModel *trafficLines()
{
    return BuiltApplication::find<TilsoMessagesWidget>()
        ->findChild<QListView *>(QStringLiteral("listView"))
        ->model();
}

// The toggle's text reads "Enable Dialogs" while error dialogs are off and "Disable Dialogs" while
// they are on, and the tests check this text after each switch.
QPushButton *dialogsToggle()
{
    return blackboard()->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
}
} // namespace

// The slots run in declaration order against one application built once. Most of them begin from
// the state the previous slot left, so reordering, skipping or adding a slot changes what the next
// one sees. Data rows chain the same way.
class tst_BlackboardWiring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shortcutOpensTheBlackboard();
    void toggleSwitchesErrorDialogs();
    void progressForcedBeforeTheSetupArea();
    void screens_data();
    void screens();
    void dialogs_data();
    void dialogs();
    void proxyTimeoutReachesTheSpeaker();
    void echoScreenSendsAndShowsTheReply();
    void connectionSuccessReachesTheScreensFirst();
    void trafficLogNewestFirstPasswordsMasked();
    void trafficLogShowsEachLineAsItWentOverTheWire();
    void hiddenTrafficLogLeavesItsListAlone();

private:
    // Built once in initTestCase() and shared by every slot.
    BuiltApplication mApp;
    // Records each entry into and exit from a state as +Name and -Name, and each fade start as
    // "fade open" or "fade close". take() returns the events recorded since the previous take().
    FlowRecorder mLog;
};

void tst_BlackboardWiring::initTestCase()
{
    // QVERIFY returns from the slot on failure, so the machines are watched only after a
    // successful build.
    QVERIFY(mApp.build());
    // Both machines feed one log, so their events interleave in the order they happened. screens()
    // and connectionSuccessReachesTheScreensFirst() separate them by the machine that owns each
    // state.
    mLog.watch(BuiltApplication::screenMachine());
    mLog.watch(BuiltApplication::dialogMachine());
    mLog.watchFade(BuiltApplication::openFade(), QStringLiteral("open"));
    mLog.watchFade(BuiltApplication::closeFade(), QStringLiteral("close"));
}

void tst_BlackboardWiring::shortcutOpensTheBlackboard()
{
    QVERIFY(!blackboard()->isVisible());
    // The shortcut is sent to the main window, not to the blackboard itself.
    QTest::keyClick(BuiltApplication::mainWindow(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(blackboard()->isVisible());
    // The blackboard is hidden again. Later slots use its controls without showing it.
    blackboard()->hide();
}

// Right after the start error dialogs are off, although the blackboard thinks them on: its toggle first
// switches them off again, then on.
void tst_BlackboardWiring::toggleSwitchesErrorDialogs()
{
    QCOMPARE(mApp.dialog(), QStringLiteral("DialogsDisabled"));
    // Discards the events from building the application, so the comparison below sees only this
    // click.
    mLog.take();
    dialogsToggle()->click();
    QCOMPARE(dialogsToggle()->text(), QStringLiteral("Enable Dialogs"));
    // Switching off while already off still leaves and re-enters DialogsDisabled, and it runs a
    // close fade.
    QCOMPARE(mLog.take(), (QStringList{"-DialogsDisabled", "fade close", "+DialogsDisabled"}));
    // Fades are finished by hand, so the next step does not start while a fade is still running.
    BuiltApplication::finishFades();

    // On again: no speaker was ever plugged in, so the idle state opens the plug-in page at once.
    dialogsToggle()->click();
    QCOMPARE(dialogsToggle()->text(), QStringLiteral("Disable Dialogs"));
    QCOMPARE(mLog.take(),
             (QStringList{"-DialogsDisabled", "+NoDialog", "-NoDialog", "fade open", "+PlugInMerrivo"}));
    BuiltApplication::finishFades();

    // The speaker arrives; the page closes.
    mApp.plugInSpeaker();
    BuiltApplication::finishFades();
    QCOMPARE(mApp.dialog(), QStringLiteral("NoDialog"));
}

// Forcing the progress page before the setup area was ever entered makes the dialog machine the first to
// wait for a successful connection; connectionSuccessReachesTheScreensFirst() then shows that the order of
// the two machines does not depend on it.
void tst_BlackboardWiring::progressForcedBeforeTheSetupArea()
{
    // This is the screen the application starts on. Forcing a dialog page must leave it unchanged,
    // and screens_data's first row relies on that.
    QCOMPARE(mApp.screen(), QStringLiteral("SelectLanguage"));
    choose(QStringLiteral("ConnectionProgressDialog"));
    // The forced entry reaches the progress page even though error dialogs were off.
    QCOMPARE(mApp.dialog(), QStringLiteral("ConnectionProgressState"));
    choose(QStringLiteral("NoDialog"));
    // The dialog machine ends idle. The screens that follow then switch error dialogs off again,
    // which is where dialogs_data's first row starts.
    QCOMPARE(mApp.dialog(), QStringLiteral("NoDialog"));
    BuiltApplication::finishFades();
}

void tst_BlackboardWiring::screens_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("screenEvents");

    // Each row goes on from where the one before ended; every screen entry switches error dialogs off.
    const auto row = [](const char *entry, const char *from, const char *to, const QStringList &events) {
        // Each row name joins the entry and its starting state, which keeps repeated entries
        // distinct, for example "Echo from SelectLanguage" and "Echo from Echo".
        QTest::newRow(qPrintable(QStringLiteral("%1 from %2").arg(entry, from)))
            << entry << from << to << events;
    };
    // Entering a swoosh screen from outside enters its enclosing states first, outermost first:
    // SwooshScreens, then Swoosh, then Echo.
    row("Echo", "SelectLanguage", "Echo", {"-SelectLanguage", "+SwooshScreens", "+Swoosh", "+Echo"});
    // Choosing the screen already shown still leaves it and enters it again.
    row("Echo", "Echo", "Echo", {"-Echo", "+Echo"});
    row("NetworkSetup", "Echo", "NetworkSetup", {"-Echo", "+NetworkSetup"});
    row("AdvancedConfiguration", "NetworkSetup", "AdvancedConfigurationFromNetSetup",
        {"-NetworkSetup", "+AdvancedConfigurationFromNetSetup"});
    row("ManualSetup", "AdvancedConfigurationFromNetSetup", "ManualNetworkSetup",
        {"-AdvancedConfigurationFromNetSetup", "+ManualNetworkSetup"});
    row("AdvancedConfiguration", "ManualNetworkSetup", "AdvancedConfigurationFromNetSetup",
        {"-ManualNetworkSetup", "+AdvancedConfigurationFromNetSetup"});
    row("ConnectionConfirmed", "AdvancedConfigurationFromNetSetup", "ConfirmedConnection",
        {"-AdvancedConfigurationFromNetSetup", "+ConfirmedConnection"});
    row("ConnectionConfirmedNoUpdate", "ConfirmedConnection", "ConfirmedConnectionNoUpdate",
        {"-ConfirmedConnection", "+ConfirmedConnectionNoUpdate"});
    // Leaving the swoosh area exits innermost first: the screen, then Swoosh, then SwooshScreens,
    // and only then is EULA entered.
    row("EULA", "ConfirmedConnectionNoUpdate", "EULA",
        {"-ConfirmedConnectionNoUpdate", "-Swoosh", "-SwooshScreens", "+EULA"});
    row("AdminNeeded", "EULA", "AdminNeededState", {"-EULA", "+AdminNeededState"});
    row("SelectLanguage", "AdminNeededState", "SelectLanguage", {"-AdminNeededState", "+SelectLanguage"});
    row("SelectLanguage", "SelectLanguage", "SelectLanguage", {"-SelectLanguage", "+SelectLanguage"});
    row("ManualSetup", "SelectLanguage", "ManualNetworkSetup",
        {"-SelectLanguage", "+SwooshScreens", "+Swoosh", "+ManualNetworkSetup"});
    // States the blackboard has no way out of: only error dialogs are switched off.
    row("advanced settings from manual entry", "ManualNetworkSetup", "AdvancedConfigurationFromManualSetup",
        {"-ManualNetworkSetup", "+AdvancedConfigurationFromManualSetup"});
    // An empty event list means the entry has no effect from this state, so the screen stays where
    // it was.
    row("NetworkSetup", "AdvancedConfigurationFromManualSetup", "AdvancedConfigurationFromManualSetup", {});
    // Entries written in lower case with spaces are not blackboard entries. screens() maps them to
    // the user's own actions through userSteps.
    row("advanced settings left", "AdvancedConfigurationFromManualSetup", "ManualNetworkSetup",
        {"-AdvancedConfigurationFromManualSetup", "+ManualNetworkSetup"});
    row("ConnectionConfirmed", "ManualNetworkSetup", "ConfirmedConnection",
        {"-ManualNetworkSetup", "+ConfirmedConnection"});
    row("check for updates", "ConfirmedConnection", "UpdateProgressMain",
        {"-ConfirmedConnection", "+UpdateProgressMain"});
    // The update progress screen ignores the blackboard too. Only a user step leaves it.
    row("Echo", "UpdateProgressMain", "UpdateProgressMain", {});
    row("update done", "UpdateProgressMain", "ConfirmedConnectionNoUpdate",
        {"-UpdateProgressMain", "+ConfirmedConnectionNoUpdate"});
    row("Echo", "ConfirmedConnectionNoUpdate", "Echo", {"-ConfirmedConnectionNoUpdate", "+Echo"});
}

void tst_BlackboardWiring::screens()
{
    QFETCH(QString, entry);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, screenEvents);

    // Each row first checks that it starts where the previous row ended, so a failure in one row
    // shows up here in the next.
    QCOMPARE(mApp.screen(), from);
    // The title label belongs to the swoosh widget, which the swoosh screens share. Its text is
    // read before the step so it can be compared afterwards.
    auto *title =
        ScreenBuilder::getSwooshWidget()->findChild<QLabel *>(QStringLiteral("SW_Label_ScreenTitle"));
    const QString titleBefore = title->text();
    // Only the step itself runs with a non-admin installer that answers 0. Both values are set
    // back to admin and 1 before the checks, and those are what later rows and slots see.
    FakeInstallerScript &installer = mApp.installers().script();
    installer.admin = false;
    installer.defaultAnswer = 0;
    // The user's own ways between the states the blackboard does not leave.
    const QHash<QString, std::function<void()>> userSteps = {
        {QStringLiteral("advanced settings from manual entry"),
         [] { emit BuiltApplication::mainWindow()->sigActivateAdvancedConfiguration(); }},
        {QStringLiteral("advanced settings left"),
         [] {
             // QVERIFY inside a lambda returns only from that lambda, so after a failed click the
             // slot goes on to the checks below.
             QVERIFY(BuiltApplication::click(ScreenBuilder::getAdvancedConfigurationWidget(),
                                             "AC_PushButton_Cancel"));
         }},
        {QStringLiteral("check for updates"),
         [] { emit ScreenBuilder::getConfirmedConnectionWidget()->sigCheckForUpdates(); }},
        {QStringLiteral("update done"),
         [] { emit BuiltApplication::find<UpdateSuccessfulWidget>()->sigDone(); }},
    };
    mLog.take();
    if (userSteps.contains(entry)) {
        userSteps.value(entry)();
    } else {
        choose(entry);
        // Every blackboard screen entry switches error dialogs off, and the toggle's text follows
        // the change.
        QCOMPARE(mApp.dialog(), QStringLiteral("DialogsDisabled"));
        QCOMPARE(dialogsToggle()->text(), QStringLiteral("Enable Dialogs"));
    }
    installer.admin = true;
    installer.defaultAnswer = 1;
    QCOMPARE(mApp.screen(), to);
    QStringList events;
    // Fade events have no state and are dropped. For the others, the leading + or - is cut off and
    // the name is looked up, so only states of the screen machine are kept; a name that finds no
    // state is dropped as well.
    for (const QString &event : mLog.take()) {
        const QAbstractState *state =
            event.startsWith(QLatin1String("fade")) ? nullptr : BuiltApplication::state(event.mid(1));
        if (state && state->machine() == BuiltApplication::screenMachine()) {
            events << event;
        }
    }
    QCOMPARE(events, screenEvents);
    BuiltApplication::finishFades();
    if (to == QLatin1String("Echo")) {
        // The echo screen sets no title of its own.
        QCOMPARE(title->text(), titleBefore);
    }
}

void tst_BlackboardWiring::dialogs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("to");

    // Each row goes on from where the one before ended. A dialog entry switches error dialogs on first.
    const auto row = [](const char *entry, const char *from, const QStringList &events, const char *to) {
        QTest::newRow(qPrintable(QStringLiteral("%1 from %2").arg(entry, from)))
            << entry << from << events << to;
    };
    // Builds the events for moving between two open pages: the old page is left, an open fade
    // runs, and the new page is entered. For example, opening("NoUSB", "PlugInMerrivo") gives
    // -NoUSB, fade open, +PlugInMerrivo.
    const auto opening = [](const char *from, const char *to) {
        return QStringList{QLatin1Char('-') + QLatin1String(from), "fade open",
                           QLatin1Char('+') + QLatin1String(to)};
    };
    // From DialogsDisabled the entry passes through NoDialog first, just as the toggle did in
    // toggleSwitchesErrorDialogs().
    row("ConnectionProgressDialog", "DialogsDisabled",
        {"-DialogsDisabled", "+NoDialog", "-NoDialog", "fade open", "+ConnectionProgressState"},
        "ConnectionProgressState");
    // Forcing the page that is already shown still leaves it, fades and re-enters it.
    row("ConnectionProgressDialog", "ConnectionProgressState",
        opening("ConnectionProgressState", "ConnectionProgressState"), "ConnectionProgressState");
    row("ConnectionTimedOutDialog", "ConnectionProgressState",
        opening("ConnectionProgressState", "ConnectionTimedOut"), "ConnectionTimedOut");
    row("NoUSBConnectionDialog", "ConnectionTimedOut", opening("ConnectionTimedOut", "NoUSB"), "NoUSB");
    row("PlugInMerrivoDialog", "NoUSB", opening("NoUSB", "PlugInMerrivo"), "PlugInMerrivo");
    row("ManyUSBConnectionsDialog", "PlugInMerrivo", opening("PlugInMerrivo", "ManyUsbConnections"),
        "ManyUsbConnections");
    row("MerrivoNoPowerDialog", "ManyUsbConnections", opening("ManyUsbConnections", "NoPower"), "NoPower");
    row("MerrivoNeedsRebootDialog", "NoPower", opening("NoPower", "MerrivoNeedsReboot"),
        "MerrivoNeedsReboot");
    row("SystemInformationDialog", "MerrivoNeedsReboot", opening("MerrivoNeedsReboot", "About"), "About");
    row("ProtocolVersionErrorDialog", "About", opening("About", "TilsoProtocolVersion"),
        "TilsoProtocolVersion");
    row("UpdateProgressDialog", "TilsoProtocolVersion", opening("TilsoProtocolVersion", "UpdateProgress"),
        "UpdateProgress");
    row("UpdateSuccessfulDialog", "UpdateProgress", opening("UpdateProgress", "UpdateSuccess"),
        "UpdateSuccess");
    row("UpdateUnsuccessfulDialog", "UpdateSuccess", opening("UpdateSuccess", "UpdateUnsuccess"),
        "UpdateUnsuccess");
    row("UpdateNotNeededDialog", "UpdateUnsuccess", opening("UpdateUnsuccess", "UpdateNotNeeded"),
        "UpdateNotNeeded");
    row("BadBCOVersionDiscoveredDialog", "UpdateNotNeeded",
        opening("UpdateNotNeeded", "BadBCOVersionDiscovered"), "BadBCOVersionDiscovered");
    // Idle: the speaker is healthy, so no page opens again.
    row("NoDialog", "BadBCOVersionDiscovered", {"-BadBCOVersionDiscovered", "fade close", "+NoDialog"},
        "NoDialog");
    // The driver is installed: the driver flow's check ends it at once, and the forced page waits for the
    // flow's next entry.
    row("InstallingDriverDialog", "NoDialog",
        {"-NoDialog", "fade open", "+DriverInstallerTopState", "+CheckInstallDriverState",
         "-CheckInstallDriverState", "+QFinalState", "-QFinalState", "-DriverInstallerTopState", "+NoDialog"},
        "NoDialog");
    // The forced page replaces the installing page in the open window.
    row("DriverInstallationFailedDialog", "NoDialog",
        {"-NoDialog", "fade open", "+DriverInstallerTopState", "+InstallingDriverState",
         "-InstallingDriverState", "+DriverInstallationFailedState"},
        "DriverInstallationFailedState");
    // Moving between driver pages leaves and re-enters DriverInstallerTopState, which starts again
    // at the failed page before the reboot page replaces it.
    row("DriverInstalledNeedRebootDialog", "DriverInstallationFailedState",
        {"-DriverInstallationFailedState", "-DriverInstallerTopState", "fade open",
         "+DriverInstallerTopState", "+DriverInstallationFailedState", "-DriverInstallationFailedState",
         "+DriverInstalledNeedRebootState"},
        "DriverInstalledNeedRebootState");
    // Leaving a driver page for idle exits the page, then its enclosing state, and then closes the
    // window.
    row("NoDialog", "DriverInstalledNeedRebootState",
        {"-DriverInstalledNeedRebootState", "-DriverInstallerTopState", "fade close", "+NoDialog"},
        "NoDialog");
}

void tst_BlackboardWiring::dialogs()
{
    QFETCH(QString, entry);
    QFETCH(QString, from);
    QFETCH(QStringList, events);
    QFETCH(QString, to);

    QCOMPARE(mApp.dialog(), from);
    // The screen is recorded so the slot can check that a dialog entry never moves the screen
    // machine.
    const QString screen = mApp.screen();
    mLog.take();
    choose(entry);
    QCOMPARE(mApp.dialog(), to);
    QCOMPARE(mLog.take(), events);
    // Every dialog entry leaves error dialogs switched on.
    QCOMPARE(dialogsToggle()->text(), QStringLiteral("Disable Dialogs"));
    QCOMPARE(mApp.screen(), screen);
    BuiltApplication::finishFades();
    // No forced page starts an installer, the driver pages included.
    QCOMPARE(mApp.installers().script().started, QStringList());
}

void tst_BlackboardWiring::proxyTimeoutReachesTheSpeaker()
{
    // The timer is found by object name inside the speaker's proxy, so the field's effect is seen
    // at the place where it applies.
    const QTimer *responseTimer =
        mApp.speaker().proxy()->findChild<QTimer *>(QStringLiteral("proxyResponseTimer"));
    QVERIFY(responseTimer);
    // The timer is at 10000 ms before any edit.
    QCOMPARE(responseTimer->interval(), 10000);
    auto *field = blackboard()->findChild<QLineEdit *>(QStringLiteral("ProxyTimeout"));
    field->clear();
    // The field's number is read as seconds and applied on every keystroke. Typing "3" gives 3000
    // ms, and appending "0" to make "30" gives 30000 ms.
    QTest::keyClicks(field, QStringLiteral("3"));
    QCOMPARE(responseTimer->interval(), 3000);
    QTest::keyClicks(field, QStringLiteral("0"));
    QCOMPARE(responseTimer->interval(), 30000);
}

void tst_BlackboardWiring::echoScreenSendsAndShowsTheReply()
{
    // Choosing this screen through the blackboard also switches error dialogs off.
    choose(QStringLiteral("Echo"));
    QCOMPARE(mApp.screen(), QStringLiteral("Echo"));
    mApp.serveSpeaker();
    // Discards whatever the speaker received earlier, so only the echo request is compared.
    mApp.speaker().takeSent();
    EchoWidget *echo = ScreenBuilder::getEchoWidget();
    auto *input = echo->findChild<QLineEdit *>(QStringLiteral("echoInputText"));
    auto *output = echo->findChild<QLineEdit *>(QStringLiteral("echoOutputText"));
    // A stale reply is put in first to show that sending clears the output before the answer
    // arrives.
    output->setText(QStringLiteral("earlier reply"));
    QApplication::setActiveWindow(BuiltApplication::mainWindow());
    input->setText(QStringLiteral("hello speaker"));
    // Emitting editingFinished directly sends the text without simulating key presses.
    emit input->editingFinished();
    // The request is the input text after "Echo=", sent exactly once.
    QCOMPARE(mApp.speaker().takeSent(), QStringList{QStringLiteral("Echo=hello speaker")});
    QCOMPARE(output->text(), QString());
    mApp.speaker().answer(QStringLiteral("hello speaker"));
    QCOMPARE(output->text(), QStringLiteral("hello speaker"));
}

// A speaker on software 1.0 checks for an update as soon as setup is complete: the screens act first on the
// successful connection, so the progress page gives way to the update page at once, without closing first.
void tst_BlackboardWiring::connectionSuccessReachesTheScreensFirst()
{
    // Unplugging and plugging in again makes the speaker report the 1.0.5 version set here.
    mApp.speaker().unplug();
    mApp.replies().setReply(QStringLiteral("GetSwVer"), QStringLiteral("1.0.5"));
    mApp.plugInSpeaker();
    // Choosing a screen switches error dialogs off, so NoDialog is chosen next to switch them back
    // on without opening a page.
    choose(QStringLiteral("NetworkSetup"));
    choose(QStringLiteral("NoDialog"));
    BuiltApplication::finishFades();
    QCOMPARE(mApp.screen(), QStringLiteral("NetworkSetup"));
    QCOMPARE(mApp.dialog(), QStringLiteral("NoDialog"));
    // Starts connecting. The expected events below show that the dialog machine is then on the
    // progress page.
    emit ScreenBuilder::getNetworkSetupWidget()->connectNetwork();
    BuiltApplication::finishFades();
    // Discards the events from reaching this point, so only the reaction to the success signal is
    // compared.
    mLog.take();

    emit ScreenBuilder::getConnectionProgressWidget()->sigConnectionSuccessful();
    QCOMPARE(mApp.screen(), QStringLiteral("UpdateProgressMain"));
    QCOMPARE(mApp.dialog(), QStringLiteral("UpdateProgress"));
    const QStringList dialogEvents = {"-ConnectionProgressState", "fade open", "+UpdateProgress"};
    QStringList events = mLog.take();
    // Keeps only fade events and states of the dialog machine; everything else belongs to the
    // screen machine.
    events.erase(std::remove_if(events.begin(), events.end(),
                                [&dialogEvents](const QString &event) {
                                    const QAbstractState *state = BuiltApplication::state(event.mid(1));
                                    return !event.startsWith(QLatin1String("fade")) &&
                                           (!state || state->machine() != BuiltApplication::dialogMachine());
                                }),
                 events.end());
    // The progress page is left and the update page opens with a single open fade, with no close
    // fade in between.
    QCOMPARE(events, dialogEvents);
}

void tst_BlackboardWiring::trafficLogNewestFirstPasswordsMasked()
{
    auto *log = BuiltApplication::find<TilsoMessagesWidget>();
    const QAbstractItemModel *lines = log->findChild<QListView *>(QStringLiteral("listView"))->model();
    // This button opens the traffic log window.
    blackboard()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(log->isVisible());

    SpeakerSimulator simulator;
    QVERIFY(simulator.isValid());
    // A real link over the simulator's port. The proxy holds the link, while the link holds only a
    // weak reference back to the proxy.
    QSharedPointer<SerialPortConnection> link(new SerialPortConnection(simulator.slavePath()));
    QSharedPointer<MerrivoProxy> proxy(new MerrivoProxy(7, link));
    link->setMerrivoProxy(proxy.toWeakRef());
    QVERIFY(link->open());
    // Waits until the link reports Tilso mode before any request is sent.
    QTRY_COMPARE_WITH_TIMEOUT(link->getMerrivoConnectionState(), MerrivoConnection::TILSO_MODE,
                              TestWaits::EVENT_MS);
    RecordingResponseHandler handler;
    QString password = QStringLiteral("Garden-Key-77");
    // Once the request is sent, the handler is expected to hear exactly one reply within the wait
    // below.
    QCOMPARE(proxy->setWifiWpaPassphraseRequest(&handler, password), REQUEST_SENT);
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    // The link is closed before the rows are read, so no further line can arrive during the
    // reading.
    link->close();

    QStringList shown;
    for (int row = 0; row < lines->rowCount(); ++row) {
        shown << lines->index(row, 0).data().toString();
    }
    const QString sent =
        QStringLiteral("<methodCall><name>SetPassphrase</name><val>******</val></methodCall>");
    const QString reply = QStringLiteral("<methodResp><name>SetPassphrase</name>");
    // Returns the row of the first line that contains the text, or -1. Row 0 is the newest line.
    const auto at = [&shown](const QString &text) {
        for (int row = 0; row < shown.size(); ++row) {
            if (shown.at(row).contains(text)) {
                return row;
            }
        }
        return -1;
    };
    QVERIFY2(at(sent) >= 0, qPrintable(shown.join(QLatin1Char('\n'))));
    // The reply arrived after the request, so it sits above it.
    QVERIFY2(at(reply) >= 0 && at(reply) < at(sent), qPrintable(shown.join(QLatin1Char('\n'))));
    // A GetMode call was logged before the request, so it sits below it.
    QVERIFY(at(QStringLiteral("<methodCall><name>GetMode</name>")) > at(sent));
    // The plain password appears in no row.
    QCOMPARE(at(password), -1);
    // Each row starts with a time written as hh:mm:ss.zzz, followed by a space.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} <methodCall>"))
                .match(shown.at(at(sent)))
                .hasMatch());
}

// Lines sent and received by the link's own logging while the log window is hidden, enough of them to push
// every older line out, then one more while it is shown: the window shows each with the time it arrived,
// escaped and masked, newest first, at most 1000.
void tst_BlackboardWiring::trafficLogShowsEachLineAsItWentOverTheWire()
{
    auto *log = BuiltApplication::find<TilsoMessagesWidget>();
    // The window is hidden so that all lines below arrive while it is hidden, except the last one.
    log->hide();
    TrafficSource link;
    const auto receive = [&link](const QByteArray &bytes) { QVERIFY(link.receive(bytes)); };

    struct Line
    {
        bool sent;
        QByteArray bytes;
        QString shown;
    };
    const QString keyMasked = QStringLiteral("<methodCall><name>SetKey</name><val>******</val></methodCall>");
    // These are the lines and the text expected for each. Bytes outside printable ASCII are shown
    // as a backslash and two hex digits. In sent lines, the values of SetPassphrase and SetKey are
    // masked; a lower-case setkey call is shown as keyMasked, and each call on a line is masked
    // separately. The same SetKey call arriving as a received line is shown unmasked.
    const QList<Line> table = {
        {true, "<methodCall><name>GetMode</name></methodCall>",
         "<methodCall><name>GetMode</name></methodCall>"},
        {false, "bin\x01\xc8\tary", "bin\\01\\c8\\09ary"},
        {false,
         "Kit\xc3\xa4"
         "chen\x7f",
         "Kit\\c3\\a4chen\\7f"},
        {true, "<methodCall><name>SetPassphrase</name><val>Garden\tKey</val></methodCall>",
         "<methodCall><name>SetPassphrase</name><val>******</val></methodCall>"},
        {true, "<methodcall><name>setkey</name><val>0123</val></methodcall>", keyMasked},
        {true,
         "<methodCall><name>SetKey</name><val>a</val></methodCall><methodCall><name>SetKey</name><val>b</val>"
         "</methodCall>",
         keyMasked + keyMasked},
        {false, "<methodCall><name>SetKey</name><val>k</val></methodCall>",
         "<methodCall><name>SetKey</name><val>k</val></methodCall>"},
    };
    // The fillers alone fill the whole list. The table's seven lines plus "while shown" add eight
    // more, so if MAXIMUM_LINES is 1000, fillers 0 to 7 drop out and fillers 999 down to 8 remain.
    const int fillers = TilsoMessagesWidget::MAXIMUM_LINES;
    for (int i = 0; i < fillers; ++i) {
        receive("filler " + QByteArray::number(i));
    }
    // before and after bracket the arrival of the table's lines. The two empty lines arrive
    // between them but are not logged.
    const QTime before = QTime::currentTime();
    for (const Line &line : table) {
        if (line.sent) {
            link.send(line.bytes);
        } else {
            receive(line.bytes);
        }
    }
    // Empty lines are not logged.
    link.send(QByteArray());
    receive(QByteArray());
    const QTime after = QTime::currentTime();
    // The time shown is the time of arrival, not of showing.
    QTest::qSleep(20);

    blackboard()->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    QVERIFY(log->isVisible());
    // This line arrives while the window is shown and becomes row 0.
    receive("while shown");

    const QAbstractItemModel *lines = trafficLines();
    // The list is full at MAXIMUM_LINES, not one row more.
    QCOMPARE(lines->rowCount(), TilsoMessagesWidget::MAXIMUM_LINES);
    const QRegularExpression stamped(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d\\.\\d{3}) (.*)$"));
    QStringList texts;
    QList<QTime> times;
    for (int row = 0; row < lines->rowCount(); ++row) {
        const QString shown = lines->index(row, 0).data().toString();
        const QRegularExpressionMatch match = stamped.match(shown);
        QVERIFY2(match.hasMatch(), qPrintable(shown));
        // The time text is parsed back with the same format, so it can be compared against before
        // and after.
        times << QTime::fromString(match.captured(1), QStringLiteral("hh:mm:ss.zzz"));
        texts << match.captured(2);
    }
    QStringList expected{QStringLiteral("while shown")};
    for (int i = table.size() - 1; i >= 0; --i) {
        expected << table.at(i).shown;
    }
    // Fillers are added from the newest down until the list is full, matching the oldest lines
    // that were pushed out.
    for (int i = fillers - 1; expected.size() < TilsoMessagesWidget::MAXIMUM_LINES; --i) {
        expected << QStringLiteral("filler %1").arg(i);
    }
    QCOMPARE(texts, expected);
    // Rows 1 to table.size() hold the table's lines. Row 0 arrived after "after", so it is not
    // checked.
    for (int row = 1; row <= table.size(); ++row) {
        // Across midnight the window of arrival wraps; the comparison only holds within one day.
        if (before <= after) {
            QVERIFY2(times.at(row) >= before && times.at(row) <= after,
                     qPrintable(lines->index(row, 0).data().toString()));
        }
    }
}

// While the log window is hidden its list takes no row and hears of no line; shown, it holds them all.
void tst_BlackboardWiring::hiddenTrafficLogLeavesItsListAlone()
{
    auto *log = BuiltApplication::find<TilsoMessagesWidget>();
    log->hide();
    QAbstractItemModel *lines = trafficLines();
    // The three spies cover every way a model can announce new rows or changed data.
    QSignalSpy inserted(lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(lines, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(lines, &QAbstractItemModel::modelReset);
    TrafficSource link;
    // The password is sent in the clear here and must come out masked.
    link.send("<methodCall><name>SetPassphrase</name><val>Garden-Key-77</val></methodCall>");
    QVERIFY(link.receive("<methodResp><name>SetPassphrase</name><ret>ok</ret></methodResp>"));
    // While hidden, the list holds no rows even though lines were logged.
    QCOMPARE(lines->rowCount(), 0);
    QCOMPARE(inserted.count() + changed.count() + reset.count(), 0);

    log->show();
    // Showing fills the list from the kept lines. The previous slot logged enough lines that the
    // list is full.
    QCOMPARE(lines->rowCount(), TilsoMessagesWidget::MAXIMUM_LINES);
    // The two newest lines are this slot's, newest first, and the sent passphrase is masked.
    QVERIFY(lines->index(0, 0).data().toString().endsWith(
        QStringLiteral(" <methodResp><name>SetPassphrase</name><ret>ok</ret></methodResp>")));
    QVERIFY(lines->index(1, 0).data().toString().endsWith(
        QStringLiteral(" <methodCall><name>SetPassphrase</name><val>******</val></methodCall>")));
    log->hide();
    // Hiding empties the list again.
    QCOMPARE(lines->rowCount(), 0);
}

// Expands to the test program's entry point for this class.
TILSO_PROGRAM_TEST_MAIN(tst_BlackboardWiring)
#include "tst_BlackboardWiring.moc"
