/*
 * Exercises SerialPortConnection end to end against a simulated speaker on a pseudo-terminal, with
 * a real MerrivoProxy on top of it. Each test builds a Link, which opens the connection, attaches
 * the proxy, and records every connection state and every traffic log line. The helpers pump the
 * event loop until a state or a received message appears, or until a wait limit runs out. Timers
 * are found by object name and fired by hand, so probe, re-probe and restart paths run without
 * real delays. The tests cover probing and console switching, version parsing, power errors, line
 * framing, the input cap, log masking, refused writes and port loss.
 */
#include "ILogger.h"
#include "LoggerFactory.h"
#include "MerrivoProxy.h"
#include "MessageCapture.h"
#include "MethodNames.h"
#include "PelkMessageEmitter.h"
#include "RecordingResponseHandler.h"
#include "SerialPortAdapter.h"
#include "SerialPortConnection.h"
#include "SpcPreStateMachine.h"
#include "SpcSignalEmitter.h"
#include "SpeakerSimulator.h"
#include "TestWaits.h"
#include "TilsoGlobals.h"
#include "TilsoSettings.h"
#include "TrafficLine.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// The exact bytes the link writes to probe the speaker; tests count them among the simulator's
// received messages to tell how many probes went out.
const QByteArray PROBE("<methodCall><name>GetMode</name></methodCall>");

// One speaker on a pseudo-terminal with the real link and a real proxy on top.
struct Link
{
    // Declared first, so it is built before the connection opens its path and destroyed after the
    // connection and proxy.
    SpeakerSimulator sim;
    QSharedPointer<SerialPortConnection> connection;
    QSharedPointer<MerrivoProxy> proxy;
    // Every state passed to connectionStateSet, in order, stored as ints so tests can compare
    // whole sequences.
    QList<int> states;
    // Text of each TrafficLine the process-wide emitter logs, including lines sent and lines
    // received.
    QStringList traffic;
    // Kept so the destructor can disconnect from the process-wide PelkMessageEmitter; the lambda
    // captures this and has no context object, so it would otherwise outlive the Link.
    QMetaObject::Connection relay;
    // Counts the proxy's ready signals; tests reset it to count only the signals that follow.
    int ready = 0;

    // ownNode: the port is opened under the simulator's own node, which an unplug removes.
    explicit Link(SpeakerSimulator::Mode mode = SpeakerSimulator::MethodCallMode, bool ownNode = false)
    {
        sim.setMode(mode);
        connection.reset(new SerialPortConnection(ownNode ? sim.nodePath() : sim.slavePath()));
        // Connected before open(), so the first state the connection sets is recorded too.
        QObject::connect(connection.data(), &MerrivoConnection::connectionStateSet,
                         [this](MerrivoConnection::MerrivoConnectionState s) { states.append(int(s)); });
        relay = QObject::connect(PelkMessageEmitter::emitter(), &PelkMessageEmitter::signalLogTilsoMessage,
                                 [this](const TrafficLine &line) { traffic.append(line.text()); });
        // The port is opened before the proxy exists; speakerInMethodCallMode shows the link stays
        // in its pre-state until the event loop runs, so the proxy is attached before any reply is
        // read.
        connection->open();
        proxy.reset(new MerrivoProxy(0, connection));
        // The connection gets only a weak reference, while the Link holds the strong one.
        connection->setMerrivoProxy(proxy.toWeakRef());
        QObject::connect(proxy.data(), &MerrivoProxy::ready, [this]() { ++ready; });
    }
    ~Link()
    {
        // The relay is cut first so no further traffic lines land in a dying Link; the proxy is
        // then released before the connection it was built on.
        QObject::disconnect(relay);
        proxy.reset();
        connection.reset();
    }
    // Looks up one of the connection's timers by object name; it returns null if no such child
    // exists, which fire() reports.
    QTimer *timer(const char *name) const { return connection->findChild<QTimer *>(name); }
    // Runs a timer's expiry at once: stopping it first keeps the real interval from adding a
    // second expiry, then timeout is emitted through the meta-object. QVERIFY2 returns only from
    // this helper, so a missing timer marks the test failed while the caller carries on.
    void fire(const char *name) const
    {
        QTimer *t = timer(name);
        QVERIFY2(t, name);
        t->stop();
        QMetaObject::invokeMethod(t, "timeout");
    }
    // Same as fire(), but for the response timer that is a child of the proxy rather than of the
    // connection.
    void fireProxyTimeout() const
    {
        QTimer *t = proxy->findChild<QTimer *>("proxyResponseTimer");
        QVERIFY(t);
        t->stop();
        QMetaObject::invokeMethod(t, "timeout");
    }
    MerrivoConnection::MerrivoConnectionState state() const
    {
        return connection->getMerrivoConnectionState();
    }
};

// Pumps the event loop in slices of up to 10 ms until the link reaches the state or timeoutMs
// passes, then reports whether it got there; a state already reached returns at once without
// processing events.
bool waitForState(Link &link, MerrivoConnection::MerrivoConnectionState state,
                  int timeoutMs = TestWaits::EVENT_MS)
{
    QElapsedTimer clock;
    clock.start();
    while (link.state() != state && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return link.state() == state;
}

// Polls like waitForState, but waits until the simulator has received message at least count
// times, so a count of 2 means a second copy arrived.
bool waitForReceived(Link &link, const QByteArray &message, int count = 1,
                     int timeoutMs = TestWaits::EVENT_MS)
{
    QElapsedTimer clock;
    clock.start();
    while (link.sim.countReceived(message) < count && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return link.sim.countReceived(message) >= count;
}

// The line getDeviceNameRequest puts on the wire, compared in several tests against what the
// simulator received.
const QByteArray GET_DEVICE_NAME_CALL("<methodCall><name>GetDevName</name></methodCall>");

// Brings the link to method-call mode and sends GetDevName through the proxy, which the speaker leaves
// unanswered.
bool awaitUnansweredDeviceName(Link &link, RecordingResponseHandler &handler)
{
    // Requests are only written in method-call mode, so the helper waits for that mode first and
    // fails if it never comes.
    if (!waitForState(link, MerrivoConnection::TILSO_MODE)) {
        return false;
    }
    // Set before the request, so the simulator never answers it and the proxy stays busy with a
    // request in flight.
    link.sim.setDrop(MethodNames::GET_DEVICE_NAME);
    // Success needs both that the proxy accepted the request and that the simulator actually saw
    // the call.
    return link.proxy->getDeviceNameRequest(&handler) == REQUEST_SENT &&
           waitForReceived(link, GET_DEVICE_NAME_CALL);
}

// Lets the pseudo-terminal carry whatever is on its way.
void settle(int ms = 100)
{
    // Unlike the waits, this always runs for the full ms; tests use it before checking that
    // something did not happen.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

// Each slot is a Qt Test case run in declaration order; each _data slot fills the rows that its
// partner then runs once per row.
class tst_SerialPortConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void speakerInMethodCallMode();
    void consoleSpeakerIsSwitched();
    void versionReplies_data();
    void versionReplies();
    void brokenImageGetsUpdateAddress();
    void powerErrors_data();
    void powerErrors();
    void silenceReprobesAndNeedsRestart();
    void nearMissProbeReplies_data();
    void nearMissProbeReplies();
    void consoleLinesInOtherStates();
    void linesSplitAndJoined();
    void inputBufferCap_data();
    void inputBufferCap();
    void trafficLog();
    void secretsMaskedInLog_data();
    void secretsMaskedInLog();
    void writeRefusedOutsideMethodCallMode();
    void lineBreakInAValueIsNeverSent_data();
    void lineBreakInAValueIsNeverSent();
    void proxyTimeoutSendsLinkBackToProbing();
    void writeErrorEndsRequestAtOnce();
    void openFailureStillAppliesSettings();
    void unplugDuringRequest();

private:
    // Holds the one log file for the whole run; trafficLog and secretsMaskedInLog read it back.
    QTemporaryDir mLogDir;
};

void tst_SerialPortConnection::initTestCase()
{
    // Fails early if the simulator cannot be set up, since every other test needs its
    // pseudo-terminal.
    QVERIFY(SpeakerSimulator().isValid());
    auto *logger = OrvexCommon::LoggerFactory::Instance()->CreateLogger();
    // Logging at level 7 into the temporary directory lets the file-based tests search the lines
    // written during the run.
    logger->SetLogFilePath(mLogDir.filePath("link.log"), true);
    logger->SetLoggingLevel(7);
    logger->TurnLoggingOn();
}

void tst_SerialPortConnection::speakerInMethodCallMode()
{
    Link link;
    // The default Link opens the simulator's slave path, which lies under /dev/pts.
    QVERIFY(link.connection->getConnectionName().startsWith("/dev/pts/"));
    QCOMPARE(link.connection->getConnectionName(), link.sim.slavePath());
    QCOMPARE(link.connection->getConnectionType(), 0);
    // Until the event loop runs, the link is in its pre-state.
    QVERIFY(qobject_cast<SpcPreStateMachine *>(link.connection->getCurrentState()));
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // A speaker already in method-call mode answers the first probe, so only two states are
    // recorded and the probe is the only message received.
    QCOMPARE(link.states, (QList<int>{4, 0}));
    QCOMPARE(link.ready, 1);
    QCOMPARE(link.sim.receivedMessages(), QList<QByteArray>{PROBE});
    // No version exchange happens on this path, and the global build version is expected to read
    // "----".
    QCOMPARE(TilsoGlobals::bcoBuildVer, QString("----"));
    // Both timers are stopped once the link is in method-call mode.
    QVERIFY(!link.timer("linkResponseTimer")->isActive());
    QVERIFY(!link.timer("merrivoNeedsRebootTimer")->isActive());
}

void tst_SerialPortConnection::consoleSpeakerIsSwitched()
{
    Link link(SpeakerSimulator::ConsoleMode);
    QSignalSpy bad(link.connection.data(), &SerialPortConnection::sigMerrivoHasBadBCOVersion);
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // A console-mode speaker makes the link ask for the version with "vr 16", switch the speaker
    // with "usbs x", and probe again; the simulator answers that second probe.
    QCOMPARE(link.states, (QList<int>{4, 1, 1, 0}));
    QCOMPARE(link.sim.receivedMessages(), (QList<QByteArray>{PROBE, "vr 16", "usbs x", PROBE}));
    // Taken from the simulator's version reply; versionReplies traces how it is cut out.
    QCOMPARE(TilsoGlobals::bcoBuildVer, QString("5678"));
    QCOMPARE(bad.count(), 1);
    // The signal fires once, with false, for an image that is not broken;
    // brokenImageGetsUpdateAddress shows it with true.
    QCOMPARE(bad.first().first().toBool(), false);
    QCOMPARE(link.ready, 1);
}

void tst_SerialPortConnection::versionReplies_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("versionRequests");
    // Rows give the console's version replies in order, the expected build version, and the number
    // of "vr 16" requests. The result is the last four characters of the third word, or the whole
    // word if it is shorter: "I2013091012345678" gives "5678", "ab" gives "ab", and an empty third
    // word gives "".
    QTest::newRow("normal") << QList<QByteArray>{"BCO image I2013091012345678"} << "5678" << 1;
    QTest::newRow("short word") << QList<QByteArray>{"BCO image ab"} << "ab" << 1;
    QTest::newRow("empty third word") << QList<QByteArray>{"BCO image "} << "" << 1;
    // Each reply that the row calls module-not-ready makes the link ask again, so three "vr 16"
    // requests go out before "X1234" gives "1234".
    QTest::newRow("module not ready twice")
        << QList<QByteArray>{"BCO image  boot  cne", "BCO image  boot  cne", "BCO image X1234"} << "1234"
        << 3;
}

void tst_SerialPortConnection::versionReplies()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QString, version);
    QFETCH(int, versionRequests);
    Link link(SpeakerSimulator::ConsoleMode);
    // Set after the Link is built but before the event loop runs, so the very first version
    // request already gets these replies.
    link.sim.setVersionReplies(replies);
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    QCOMPARE(TilsoGlobals::bcoBuildVer, version);
    QCOMPARE(link.sim.countReceived("vr 16"), versionRequests);
    // Whatever the version, exactly one switch command is sent.
    QCOMPARE(link.sim.countReceived("usbs x"), 1);
}

void tst_SerialPortConnection::brokenImageGetsUpdateAddress()
{
    Link link(SpeakerSimulator::ConsoleMode);
    // This image is expected to be treated as broken: the link sends the firmware update address
    // instead of switching the speaker.
    link.sim.setVersionReplies({"BCO image I2013031318219423"});
    QSignalSpy bad(link.connection.data(), &SerialPortConnection::sigMerrivoHasBadBCOVersion);
    // The simulator goes quiet after the update address, so the test decides what the console says then.
    QObject::connect(&link.sim, &SpeakerSimulator::messageReceived, &link.sim, [&link](const QByteArray &m) {
        if (m.startsWith("mfg 15,")) {
            link.sim.setMode(SpeakerSimulator::SilentMode);
        }
    });
    const QByteArray update = QByteArray("mfg 15,") + TilsoSettings::FIRMWARE_UPDATE_ADDRESS;
    QVERIFY(waitForReceived(link, update));
    QCOMPARE(link.sim.lastUpdateAddress(), QByteArray(TilsoSettings::FIRMWARE_UPDATE_ADDRESS));
    // A broken image shows as "XXXX" in the global build version.
    QCOMPARE(TilsoGlobals::bcoBuildVer, QString("XXXX"));
    // Two bad-version signals are awaited: the first carries false and the second true.
    QTRY_COMPARE_WITH_TIMEOUT(bad.count(), 2, TestWaits::EVENT_MS);
    QCOMPARE(bad.at(0).first().toBool(), false);
    QCOMPARE(bad.at(1).first().toBool(), true);

    // A non-empty line keeps the link where it is; the empty line moves it on.
    link.sim.sendRaw("update started\r\n");
    settle();
    QCOMPARE(link.state(), MerrivoConnection::TAP_MODE);
    // No switch is sent while the update runs; only the empty line later leads to one.
    QCOMPARE(link.sim.countReceived("usbs x"), 0);
    // The simulator must answer the coming probe, so it leaves silent mode before the empty line
    // is sent.
    link.sim.setMode(SpeakerSimulator::MethodCallMode);
    link.sim.sendRaw("\r\n");
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // The first two received messages are the probe and the version request; after them come only
    // the update address, the switch and one new probe.
    QCOMPARE(link.sim.receivedMessages().mid(2), (QList<QByteArray>{update, "usbs x", PROBE}));
}

void tst_SerialPortConnection::powerErrors_data()
{
    QTest::addColumn<QByteArray>("error");
    // Either error, sent by the simulator in reply to a probe, puts the link in the no-power
    // state.
    QTest::newRow("no battery") << QByteArray("ERR:1");
    QTest::newRow("weak battery") << QByteArray("ERR:2");
}

void tst_SerialPortConnection::powerErrors()
{
    QFETCH(QByteArray, error);
    Link link(SpeakerSimulator::PowerErrorMode);
    link.sim.setPowerError(error);
    QSignalSpy needsReboot(link.connection.data(), &MerrivoConnection::merrivoNeedsReboot);
    QVERIFY(waitForState(link, MerrivoConnection::NO_POWER));
    QTimer *reprobe = link.timer("noPowerReprobeTimer");
    QVERIFY(reprobe);
    QVERIFY(reprobe->isActive());
    // In no-power the re-probe timer runs at 500 ms and the restart timer is stopped.
    QCOMPARE(reprobe->interval(), 500);
    QVERIFY(!link.timer("merrivoNeedsRebootTimer")->isActive());

    // The 500 ms re-probe is answered with the error again: the state is entered again.
    link.states.clear();
    link.fire("noPowerReprobeTimer");
    QVERIFY(waitForReceived(link, PROBE, 2));
    QTRY_COMPARE_WITH_TIMEOUT(link.states, QList<int>{2}, TestWaits::EVENT_MS);
    QVERIFY(!link.connection->getMerrivoNeedsReboot());

    // The speaker falls silent: no response, and the restart timer runs from leaving the no-power state.
    link.sim.setMode(SpeakerSimulator::SilentMode);
    // With the simulator silent, the forced expiry moves the link to no-response synchronously,
    // which the next line reads without waiting.
    link.fire("linkResponseTimer");
    QCOMPARE(link.state(), MerrivoConnection::NO_RESPONSE);
    QTimer *rebootTimer = link.timer("merrivoNeedsRebootTimer");
    QVERIFY(rebootTimer->isActive());
    // The restart timer waits 3000 ms; firing it sets the needs-reboot flag and emits
    // merrivoNeedsReboot once.
    QCOMPARE(rebootTimer->interval(), 3000);
    link.fire("merrivoNeedsRebootTimer");
    QVERIFY(link.connection->getMerrivoNeedsReboot());
    QCOMPARE(needsReboot.count(), 1);

    // Recovery to method-call mode clears the flag.
    link.sim.setMode(SpeakerSimulator::MethodCallMode);
    // The next forced expiry sends a probe that the simulator now answers in method-call mode.
    link.fire("linkResponseTimer");
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    QVERIFY(!link.connection->getMerrivoNeedsReboot());
}

void tst_SerialPortConnection::silenceReprobesAndNeedsRestart()
{
    // With a silent speaker the first probe goes unanswered, so both the 1000 ms response timer
    // and the restart timer are running.
    Link link(SpeakerSimulator::SilentMode);
    QSignalSpy needsReboot(link.connection.data(), &MerrivoConnection::merrivoNeedsReboot);
    QVERIFY(waitForReceived(link, PROBE));
    QTimer *response = link.timer("linkResponseTimer");
    QVERIFY(response->isActive());
    QCOMPARE(response->interval(), 1000);
    QVERIFY(link.timer("merrivoNeedsRebootTimer")->isActive());

    link.fire("linkResponseTimer");
    link.fire("linkResponseTimer");
    // Each expiry re-enters the no-response state (the real timer may add an entry on a slow machine).
    QCOMPARE(link.states.first(), 4);
    QVERIFY(link.states.count(3) >= 2);
    QCOMPARE(link.states.count(4), 1);
    // The initial probe plus one per forced expiry makes three probes.
    QVERIFY(waitForReceived(link, PROBE, 3));
    // Each re-entry into no-response starts the response timer again.
    QVERIFY(response->isActive());

    link.fire("merrivoNeedsRebootTimer");
    QVERIFY(link.connection->getMerrivoNeedsReboot());
    QCOMPARE(needsReboot.count(), 1);
    // Re-entering the no-response state leaves the report standing.
    link.fire("linkResponseTimer");
    QVERIFY(link.connection->getMerrivoNeedsReboot());

    // The speaker answers with a power error: entering no-power clears the report. A speaker announced as
    // both needing a restart and having no power would send the dialog machine round between its restart
    // page and its idle state for ever.
    link.sim.setPowerError("ERR:1");
    link.sim.setMode(SpeakerSimulator::PowerErrorMode);
    link.fire("linkResponseTimer");
    QVERIFY(waitForState(link, MerrivoConnection::NO_POWER));
    QVERIFY(!link.connection->getMerrivoNeedsReboot());
    // Entering no-power also stops the restart timer.
    QVERIFY(!link.timer("merrivoNeedsRebootTimer")->isActive());
}

void tst_SerialPortConnection::nearMissProbeReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("recognised");
    // Each row differs from the simulator's exact GetMode reply in one detail: an extra blank,
    // another value, "OK" in upper case, no ret element, or a line ended by CR only. None of these
    // may be taken for method-call mode.
    QTest::newRow("extra blank")
        << QByteArray("<methodResp> <name>GetMode</name><val>tilso</val><ret>ok</ret></methodResp>\r\n")
        << false;
    QTest::newRow("value tap")
        << QByteArray("<methodResp><name>GetMode</name><val>tap</val><ret>ok</ret></methodResp>\r\n")
        << false;
    QTest::newRow("ret OK")
        << QByteArray("<methodResp><name>GetMode</name><val>tilso</val><ret>OK</ret></methodResp>\r\n")
        << false;
    QTest::newRow("missing ret") << QByteArray(
                                        "<methodResp><name>GetMode</name><val>tilso</val></methodResp>\r\n")
                                 << false;
    QTest::newRow("ended by CR only") << SpeakerSimulator::GET_MODE_REPLY + "\r" << false;
    // A near miss followed by the exact reply in the same write: the link must still find the
    // second line.
    QTest::newRow("near miss then exact in one write")
        << QByteArray("<methodResp><name>GetMode</name><val>tap</val><ret>ok</ret></methodResp>\r\n") +
               SpeakerSimulator::GET_MODE_REPLY + "\r\n"
        << true;
}

void tst_SerialPortConnection::nearMissProbeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, recognised);
    Link link(SpeakerSimulator::SilentMode);
    QVERIFY(waitForReceived(link, PROBE));
    // Garbage first: it must neither be taken for a reply nor spoil the line that follows it.
    link.sim.sendGarbage(300);
    // This line break ends the garbage as a line of its own, so the reply starts on a fresh line.
    link.sim.sendRaw("\r\n");
    link.sim.sendRaw(reply);
    if (recognised) {
        QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
        return;
    }
    // Waiting the full settle time shows the reply was not accepted; the forced expiry then treats
    // the probe as unanswered.
    settle();
    QVERIFY(link.state() != MerrivoConnection::TILSO_MODE);
    link.fire("linkResponseTimer");
    QCOMPARE(link.state(), MerrivoConnection::NO_RESPONSE);
}

void tst_SerialPortConnection::consoleLinesInOtherStates()
{
    // "?" while the version is awaited is ignored; power errors there too.
    Link link(SpeakerSimulator::SilentMode);
    QVERIFY(waitForReceived(link, PROBE));
    // A "?" in answer to the probe leads the link to request the version.
    link.sim.sendRaw("?\r\n");
    QVERIFY(waitForReceived(link, "vr 16"));
    link.sim.sendRaw("?\r\nERR:1\r\n");
    settle();
    QCOMPARE(link.state(), MerrivoConnection::TAP_MODE);
    // Still only one version request, since neither line moved the link.
    QCOMPARE(link.sim.countReceived("vr 16"), 1);

    // "?" in the tap state re-enters the special tap state, which asks again.
    link.sim.sendRaw("BCO image I2013091012345678\r\n");
    QVERIFY(waitForReceived(link, "usbs x"));
    link.sim.sendRaw("?\r\n");
    // After a "?" in the tap state, the version is requested a second time.
    QVERIFY(waitForReceived(link, "vr 16", 2));

    // Power errors in method-call mode go to the proxy, not to the link.
    link.sim.sendRaw("BCO image I2013091012345678\r\n");
    QVERIFY(waitForReceived(link, "usbs x", 2));
    // The exact GetMode reply, as the simulator would send it, completes the switch.
    link.sim.sendRaw(SpeakerSimulator::GET_MODE_REPLY + "\r\n");
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // Captures messages from here on, so the warning looked for can only come from the error line
    // below.
    MessageCapture capture;
    link.sim.sendRaw("ERR:2\r\n");
    // No request is pending, so the proxy logs that the data was discarded.
    QTRY_VERIFY_WITH_TIMEOUT(
        capture.warnings().contains("MerrivoProxy: No ResponseHandler for incoming message (data discarded)"),
        TestWaits::EVENT_MS);
    QCOMPARE(link.state(), MerrivoConnection::TILSO_MODE);
}

void tst_SerialPortConnection::linesSplitAndJoined()
{
    Link link;
    RecordingResponseHandler handler;
    // The serial number request below must also go unanswered, so the test can feed its replies by
    // hand.
    link.sim.setDrop(MethodNames::GET_SERIAL_NUMBER);

    // A reply in pieces, with "\r" and "\n" in different writes and a lone "\r" inside the line.
    QVERIFY(awaitUnansweredDeviceName(link, handler));
    // The link must keep joining pieces until the final "\n" arrives; neither the lone "\r" inside
    // the value nor the "\r" at the end of a write closes the line.
    link.sim.sendChunks(
        {"<methodResp><name>GetDev", "Name</name><val>Kit\rchen</val><ret>ok</ret></me", "thodResp>\r", "\n"},
        30);
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    QCOMPARE(int(handler.last().status), int(RESPONSE_OK));
    // Only the start of the value is checked; the traffic log shows the inner CR written as \0d.
    QVERIFY(handler.last().value.startsWith("Kit"));
    QVERIFY(link.traffic.last().contains("Kit\\0dchen"));

    // Two lines in one write reach the proxy in order within the same read.
    MessageCapture capture;
    link.proxy->getSerialNumberRequest(&handler);
    QVERIFY(waitForReceived(link, "<methodCall><name>GetSerNum</name></methodCall>"));
    const int readyBefore = link.ready;
    // Two replies arrive for one request: the first goes to the handler with the value S1, and the
    // second finds no handler and is discarded with a warning. The proxy signals ready after each
    // line.
    link.sim.sendRaw(SpeakerSimulator::okReply("GetSerNum", "<val>S1</val>") + "\r\n" +
                     SpeakerSimulator::okReply("GetSerNum", "<val>S2</val>") + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 2, TestWaits::EVENT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(
        capture.warnings().contains("MerrivoProxy: No ResponseHandler for incoming message (data discarded)"),
        TestWaits::EVENT_MS);
    QCOMPARE(handler.last().value, QString("S1"));
    QCOMPARE(link.ready - readyBefore, 2);

    // An empty line is cut out but not logged.
    const int logged = link.traffic.size();
    link.sim.sendRaw("\r\n");
    settle();
    QCOMPARE(link.traffic.size(), logged);
}

void tst_SerialPortConnection::inputBufferCap_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<bool>("delivered");
    // The cap follows from the rows: 19998 bytes plus CRLF make 20000 and pass as one line, one
    // byte more exceeds the cap, and 20001 bytes with no line end overflow before any line ends.
    QTest::newRow("19998 + CRLF is one line") << 19998 << QByteArray("\r\n") << true;
    QTest::newRow("19999 + CRLF is dropped") << 19999 << QByteArray("\r\n") << false;
    QTest::newRow("20001 without CRLF is dropped") << 20001 << QByteArray() << false;
}

void tst_SerialPortConnection::inputBufferCap()
{
    QFETCH(int, count);
    QFETCH(QByteArray, ending);
    QFETCH(bool, delivered);
    Link link;
    RecordingResponseHandler handler;
    QVERIFY(awaitUnansweredDeviceName(link, handler));
    // Cleared so the single log line counted next comes only from the flood.
    link.traffic.clear();

    link.sim.flood(count, ending);
    // Logged once the last of it is in: a line delivered, or the buffer dropped past its cap.
    QTRY_COMPARE_WITH_TIMEOUT(link.traffic.size(), 1, TestWaits::EVENT_MS);
    if (delivered) {
        QCOMPARE(link.traffic.first(), QString(count, 'x'));
    } else {
        // A dropped buffer is still logged whole, at more than 20000 bytes.
        QVERIFY(link.traffic.first().size() > 20000);
        QVERIFY(link.traffic.first().startsWith("xxxx"));
    }
    // The link still works: the reply that follows is dispatched.
    link.sim.sendRaw(SpeakerSimulator::okReply("GetDevName", "<val>after</val>") + "\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    QCOMPARE(handler.last().value, QString("after"));
}

void tst_SerialPortConnection::trafficLog()
{
    Link link;
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // Both directions are logged as plain text: the probe that was sent and the exact reply.
    QCOMPARE(link.traffic, QStringList({QString(PROBE), QString(SpeakerSimulator::GET_MODE_REPLY)}));
    // The bytes 0x01 and 0xc8 and the tab are logged as a backslash and two hex digits, as the
    // expected string shows.
    link.sim.sendRaw("bin\x01\xc8\tary\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(link.traffic.last(), QString("bin\\01\\c8\\09ary"), TestWaits::EVENT_MS);

    QFile file(mLogDir.filePath("link.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // In the log file, sent lines carry a "Tilso: " prefix and received lines carry "Merrivo: ".
    QVERIFY(log.contains("Tilso: " + QString(PROBE)));
    QVERIFY(log.contains("Merrivo: " + QString(SpeakerSimulator::GET_MODE_REPLY)));
    QVERIFY(log.contains("Merrivo: bin\\01\\c8\\09ary"));
}

void tst_SerialPortConnection::secretsMaskedInLog_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("logged");
    // The values of SetPassphrase and SetKey calls are replaced by six asterisks, whatever the
    // letter case, and the logged line is rewritten with the usual casing; other methods are
    // logged as sent.
    QTest::newRow("passphrase")
        << QByteArray("<methodCall><name>SetPassphrase</name><val>s3cr&amp;t</val></methodCall>")
        << "<methodCall><name>SetPassphrase</name><val>******</val></methodCall>";
    QTest::newRow("key") << QByteArray("<methodCall><name>SetKey</name><val>abcdef</val></methodCall>")
                         << "<methodCall><name>SetKey</name><val>******</val></methodCall>";
    QTest::newRow("other letter case")
        << QByteArray("<METHODCALL><name>setpassphrase</name><VAL>secret</VAL></methodcall>")
        << "<methodCall><name>SetPassphrase</name><val>******</val></methodCall>";
    QTest::newRow("other method") << QByteArray(
                                         "<methodCall><name>SetSSID</name><val>home</val></methodCall>")
                                  << "<methodCall><name>SetSSID</name><val>home</val></methodCall>";
}

void tst_SerialPortConnection::secretsMaskedInLog()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, logged);
    Link link;
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // Silent, so the written request draws no reply that would be logged after it.
    link.sim.setMode(SpeakerSimulator::SilentMode);
    // Here write() returns false when the bytes go out; where nothing is sent, the other tests see
    // true.
    QVERIFY(!link.connection->write(request));
    // The real bytes reach the wire; only the log is masked.
    QVERIFY(waitForReceived(link, request));
    QCOMPARE(link.traffic.last(), logged);
    QFile file(mLogDir.filePath("link.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QVERIFY(log.contains(("Tilso: " + logged).toUtf8()));
    if (logged.contains("******")) {
        // The unmasked request must not appear anywhere in the log file.
        QVERIFY(!log.contains(request));
    }
}

void tst_SerialPortConnection::writeRefusedOutsideMethodCallMode()
{
    Link link(SpeakerSimulator::SilentMode);
    QVERIFY(waitForReceived(link, PROBE));
    link.traffic.clear();
    // Before method-call mode the write is refused: it returns true, and nothing reaches the
    // simulator or the traffic log.
    QVERIFY(link.connection->write(GET_DEVICE_NAME_CALL));
    settle();
    QCOMPARE(link.sim.receivedMessages(), QList<QByteArray>{PROBE});
    QVERIFY(link.traffic.isEmpty());
}

using Request = std::function<MerrivoRequestStatus(MerrivoProxy &, IMerrivoResponseHandler *, QString &)>;
// Registered so a std::function can be carried in a QTest data column.
Q_DECLARE_METATYPE(Request)

void tst_SerialPortConnection::lineBreakInAValueIsNeverSent_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("value");
    // Each row pairs a proxy setter with a value holding a CR or an LF; every row must be refused
    // before anything is written.
    const Request ssid = [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setWifiSsidRequest(h, v);
    };
    const Request passphrase = [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setWifiWpaPassphraseRequest(h, v);
    };
    const Request name = [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setDeviceNameRequest(h, v);
    };
    const Request echo = [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.echoRequest(h, v);
    };
    // "rrr" on a line of its own restarts the speaker.
    QTest::newRow("network name with carriage returns") << ssid << "Cafe\rrrr\rFree";
    QTest::newRow("passphrase with a line feed") << passphrase << "secret\nrrr";
    QTest::newRow("speaker name with CR LF") << name << "Den\r\nrrr\r\n";
    // A trailing CR on its own is enough for the message to be refused.
    QTest::newRow("echo ending in a carriage return") << echo << "x\r";
}

void tst_SerialPortConnection::lineBreakInAValueIsNeverSent()
{
    QFETCH(Request, request);
    QFETCH(QString, value);
    Link link;
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // Cleared so the final check sees only what was written after this point.
    link.sim.clearReceived();
    link.traffic.clear();
    QSignalSpy sent(link.connection.data(), &MerrivoConnection::requestMessageSent);
    RecordingResponseHandler handler;
    MessageCapture capture;

    // The refusal is synchronous: the status is send-failed, and both warnings are already logged
    // when the call returns.
    QCOMPARE(int(request(*link.proxy, &handler, value)), int(REQUEST_SEND_FAILED));
    QVERIFY(capture.warnings().contains(
        "SpcBase::reallySendBytesToMerrivo, refused a message holding a line break"));
    QVERIFY(capture.warnings().contains("MerrivoProxy: Failed to send message"));
    QCOMPARE(sent.count(), 0);
    QVERIFY(link.traffic.isEmpty());
    // A refused request leaves the proxy free for the next one.
    QVERIFY(!link.proxy->isBusy());

    // The link goes on in method-call mode, and the next request's line is all that ever reached the wire.
    QCOMPARE(int(link.proxy->getDeviceNameRequest(&handler)), int(REQUEST_SENT));
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    QCOMPARE(int(handler.last().status), int(RESPONSE_OK));
    settle();
    // Only the GetDevName call reached the simulator, so no part of the refused value was written.
    QCOMPARE(link.sim.receivedMessages(), QList<QByteArray>{GET_DEVICE_NAME_CALL});
    QCOMPARE(link.state(), MerrivoConnection::TILSO_MODE);
    QCOMPARE(sent.count(), 1);
}

void tst_SerialPortConnection::proxyTimeoutSendsLinkBackToProbing()
{
    Link link;
    RecordingResponseHandler handler;
    QVERIFY(awaitUnansweredDeviceName(link, handler));
    // GetMode is dropped, so the probe sent after the timeout stays unanswered and the link
    // remains out of method-call mode.
    link.sim.setDrop(MethodNames::GET_MODE);
    // Reset so that only ready signals after the timeout are counted.
    link.ready = 0;
    // The proxy timeout answers the handler with RESPONSE_TIMEOUT and sends the link back to
    // probing.
    link.fireProxyTimeout();
    QCOMPARE(handler.calls.size(), 1);
    QCOMPARE(int(handler.last().status), int(RESPONSE_TIMEOUT));
    QCOMPARE(link.states.last(), 4);
    // While the link is probing, new requests fail to send.
    QCOMPARE(int(link.proxy->getSerialNumberRequest(&handler)), int(REQUEST_SEND_FAILED));
    QVERIFY(waitForReceived(link, PROBE, 2));
    QCOMPARE(link.ready, 0);
    // With the drop lifted, the probe forced by the response timer is answered and the proxy
    // becomes ready exactly once.
    link.sim.setDrop(MethodNames::GET_MODE, false);
    link.fire("linkResponseTimer");
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    QCOMPARE(link.ready, 1);
}

void tst_SerialPortConnection::writeErrorEndsRequestAtOnce()
{
    Link link;
    RecordingResponseHandler handler;
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    // Makes the connection's writes fail; the check requires that the block took effect.
    QVERIFY(link.sim.blockApplicationWrites());
    // The port takes the request into its buffer and reports the failed write afterwards.
    QCOMPARE(int(link.proxy->getDeviceNameRequest(&handler)), int(REQUEST_SENT));
    // The request ends as its time-out would, without waiting for it: the link probes again, then status 5.
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    QCOMPARE(int(handler.last().status), int(RESPONSE_TIMEOUT));
    QCOMPARE(link.states, (QList<int>{4, 0, 4}));
    QVERIFY(!link.proxy->isBusy());
    // The proxy's response timer is stopped as well, so no late timeout reaches the handler a
    // second time.
    QVERIFY(!link.proxy->findChild<QTimer *>("proxyResponseTimer")->isActive());

    // The line is still blocked, so the probe's write fails too. Once it clears, the next probe reopens
    // the port and the speaker is ready again without a replug.
    QTRY_VERIFY_WITH_TIMEOUT(!link.connection->isOpen(), TestWaits::EVENT_MS);
    link.sim.unblockApplicationWrites();
    link.ready = 0;
    // Fired by hand so the next probe runs at once and reopens the port.
    link.fire("linkResponseTimer");
    QVERIFY(waitForState(link, MerrivoConnection::TILSO_MODE));
    QCOMPARE(link.ready, 1);
    // A normal request after recovery is sent and answered OK.
    QCOMPARE(int(link.proxy->getDeviceNameRequest(&handler)), int(REQUEST_SENT));
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 2, TestWaits::EVENT_MS);
    QCOMPARE(int(handler.last().status), int(RESPONSE_OK));
}

// Uses a path that cannot be opened, showing that open() fails but the port settings are applied
// anyway.
void tst_SerialPortConnection::openFailureStillAppliesSettings()
{
    auto port = QSharedPointer<SerialPortAdapter>::create("/nonexistent/ttyNone");
    QTimer responseTimer;
    SpcPreStateMachine state(port, QSharedPointer<QByteArray>::create(), &responseTimer,
                             QSharedPointer<SpcSignalEmitter>::create());
    MessageCapture capture;
    QVERIFY(!state.open());
    // The expected serial settings: 115200 baud, 8 data bits, no parity, one stop bit, no flow
    // control and DTR raised.
    QCOMPARE(port->baudRate(), 115200);
    QCOMPARE(port->parity(), QSerialPort::NoParity);
    QCOMPARE(port->dataBits(), QSerialPort::Data8);
    QCOMPARE(port->stopBits(), QSerialPort::OneStop);
    QCOMPARE(port->flowControl(), QSerialPort::NoFlowControl);
    QVERIFY(port->dtr());
    QCOMPARE(port->portName(), QString("/nonexistent/ttyNone"));

    SerialPortConnection connection("/nonexistent/ttyNone");
    QVERIFY(!connection.open());
    QCOMPARE(connection.getConnectionName(), QString("/nonexistent/ttyNone"));
    // A write on a port that never opened returns true, the same value as a refused write.
    QVERIFY(connection.write("x"));
}

void tst_SerialPortConnection::unplugDuringRequest()
{
    // ownNode is true so that hangUp can remove the node the port was opened on.
    Link link(SpeakerSimulator::MethodCallMode, true);
    RecordingResponseHandler handler;
    QVERIFY(awaitUnansweredDeviceName(link, handler));

    MessageCapture capture;
    QSignalSpy lost(link.connection.data(), &SerialPortConnection::sigPortLost);
    // Removes the simulator's node from under the open port.
    link.sim.hangUp();
    // The port notices, closes itself from the event loop, and nothing spins. The request under way is
    // answered at once, as its time-out would be, and the port, gone with its node, cannot be reopened.
    QTRY_VERIFY_WITH_TIMEOUT(!link.connection->isOpen(), TestWaits::EVENT_MS);
    QCOMPARE(handler.calls.size(), 1);
    // At least one sigPortLost must fire; more than one is allowed.
    QVERIFY(lost.count() >= 1);
    QCOMPARE(int(handler.last().status), int(RESPONSE_TIMEOUT));
    // The forced expiry gives the link its chance to reopen; the request after it still fails.
    link.fire("linkResponseTimer");
    QCOMPARE(int(link.proxy->getDeviceNameRequest(&handler)), int(REQUEST_SEND_FAILED));
    QVERIFY(capture.messages(QtCriticalMsg)
                .contains("SpcBase::reallySendBytesToMerrivo, qextserialport is not open!"));
    // Caps the warnings logged since the capture began at fewer than 50.
    QVERIFY(capture.messages(QtWarningMsg).size() < 50);
}

// Runs the tests without a GUI application; the .moc include supplies the meta-object code for the
// class defined in this source file.
QTEST_GUILESS_MAIN(tst_SerialPortConnection)
#include "tst_SerialPortConnection.moc"
