/*
 * Unit tests of MerrivoProxy run against a FakeMerrivoConnection. Each test sends a request, then
 * either feeds reply lines through the fake's deliver() or fires the proxy's response timer by
 * hand. It checks the returned request status, the bytes written, the callbacks that
 * RecordingResponseHandler records, the ready signals, and the warnings MessageCapture collects.
 * Before every test, init builds a new connection and proxy, links them in both directions and
 * puts the link into TILSO_MODE so requests can go out. Cleanup drops both objects and the mock
 * proxy that getMockMerrivoProxy hands out.
 */
#include "FakeMerrivoConnection.h"
#include "MerrivoProxy.h"
#include "MessageCapture.h"
#include "MethodNames.h"
#include "RecordingResponseHandler.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds one response line from a method name, optional value elements and a ret element. For
// example, reply("GetDevName", "<val>A</val>") gives
// "<methodResp><name>GetDevName</name><val>A</val><ret>ok</ret></methodResp>".
QByteArray reply(const QString &method, const QByteArray &values = QByteArray(), const QByteArray &ret = "ok")
{
    QByteArray line = "<methodResp><name>" + method.toUtf8() + "</name>" + values;
    // Only a null array skips the ret element; the returnCodes row "missing" depends on this. An
    // empty but non-null array would still write "<ret></ret>".
    if (!ret.isNull()) {
        line += "<ret>" + ret + "</ret>";
    }
    return line + "</methodResp>";
}

// Simulates a time-out without waiting for it. Stopping the timer first keeps it from firing again
// on its own.
void fire(QTimer *timer)
{
    QVERIFY(timer);
    timer->stop();
    // Emits the timer's timeout signal by name. The timer lives in this thread, so the proxy's
    // time-out handling runs before fire() returns.
    QMetaObject::invokeMethod(timer, "timeout");
}

} // namespace

// Slots run in declaration order. Each test gets a fresh connection and proxy from init(), but
// mHandler is a member that lives across tests, so init() must clear it.
class tst_MerrivoProxy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestStatus_data();
    void requestStatus();
    void strayInputIsReportedAndDropped();
    void repliesForOtherMethods();
    void readiness();
    void returnCodes_data();
    void returnCodes();
    void timeoutRecoversLinkFirst();
    void portFailureEndsRequestAtOnce();
    void merrivoStatus_data();
    void merrivoStatus();
    void merrivoStatusTimeout_data();
    void merrivoStatusTimeout();
    void byeDropsPendingRequest();
    void shutdownModeAnnouncesOnlyShutdownReadiness();
    void shutdownModeSendsOnlyTheGoodbye();
    void numbersWithoutValue();
    void everyValueIsEscaped_data();
    void everyValueIsEscaped();
    void destroyedWhileAwaiting();

private:
    // The proxy constructor takes the connection as a shared pointer, so the test keeps one too.
    QSharedPointer<FakeMerrivoConnection> mConnection;
    QSharedPointer<MerrivoProxy> mProxy;
    // Holds every callback the proxy makes, with its name, status and parsed values. It is reused
    // across tests and reset in init().
    RecordingResponseHandler mHandler;
};

void tst_MerrivoProxy::init()
{
    mConnection.reset(new FakeMerrivoConnection);
    mProxy.reset(new MerrivoProxy(0, mConnection));
    // The connection holds the proxy only weakly, so there is no ownership cycle. Resetting mProxy
    // therefore destroys the proxy at once, which destroyedWhileAwaiting relies on.
    mConnection->setMerrivoProxy(mProxy.toWeakRef());
    // Method-call mode is what lets requests be sent. The "probing" row changes it to ENTRY to
    // make sending fail.
    mConnection->setState(MerrivoConnection::TILSO_MODE);
    mHandler.calls.clear();
    mHandler.onCall = nullptr;
}

void tst_MerrivoProxy::cleanup()
{
    mProxy.reset();
    mConnection.reset();
    // Drops the mock proxy that requestStatus may have created, so no test sees one left over from
    // another.
    MerrivoProxy::deleteMockMerrivoProxy();
}

// Maps each situation to its expected MerrivoRequestStatus. Both "busy" rows show that a pending
// request refuses even the raw reboot command. The plain "reboot" row expects REQUEST_SENT with
// nothing awaited.
void tst_MerrivoProxy::requestStatus_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("expected");
    QTest::newRow("sent") << "sent" << int(REQUEST_SENT);
    QTest::newRow("mock proxy") << "mock" << int(REQUEST_NO_CONNECTION);
    QTest::newRow("busy") << "busy" << int(REQUEST_BUSY);
    QTest::newRow("busy reboot command") << "busyReboot" << int(REQUEST_BUSY);
    QTest::newRow("link probing") << "probing" << int(REQUEST_SEND_FAILED);
    QTest::newRow("port write failed") << "writeFailed" << int(REQUEST_SEND_FAILED);
    QTest::newRow("reboot command") << "reboot" << int(REQUEST_SENT);
}

void tst_MerrivoProxy::requestStatus()
{
    QFETCH(QString, situation);
    QFETCH(int, expected);
    // The timer is found by object name, so renaming it breaks these tests. Its default interval
    // is 10000 ms.
    QTimer *timer = mProxy->findChild<QTimer *>("proxyResponseTimer");
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 10000);

    MessageCapture capture;
    // Starts at -1 so a branch that never assigns the status cannot match any expected value.
    int status = -1;
    if (situation == "mock") {
        // The mock has no connection. It reports id -2, logs a critical message and refuses the
        // request with REQUEST_NO_CONNECTION.
        QSharedPointer<MerrivoProxy> mock = MerrivoProxy::getMockMerrivoProxy();
        QCOMPARE(mock->getMerrivoId(), -2);
        status = mock->getDeviceNameRequest(&mHandler);
        QVERIFY(capture.messages(QtCriticalMsg)
                    .contains("MerrivoProxy::getConnection: merrivoConnection is null!"));
        QVERIFY(!mock->isUsbConnected());
        QVERIFY(!mock->isBusy());
    } else if (situation == "busy" || situation == "busyReboot") {
        // The first request occupies the proxy, so the second call is refused and only the first
        // message reaches the port.
        QCOMPARE(int(mProxy->getDeviceNameRequest(&mHandler)), int(REQUEST_SENT));
        status =
            situation == "busy" ? mProxy->getSerialNumberRequest(&mHandler) : mProxy->rebootDeviceCommand();
        QCOMPARE(mConnection->written().size(), 1);
    } else if (situation == "reboot") {
        // The console command goes out raw and awaits nothing.
        status = mProxy->rebootDeviceCommand();
        // The command bytes go out as they are, without the methodCall wrapper.
        QCOMPARE(mConnection->lastWritten(), QByteArray("rrr"));
        QVERIFY(!timer->isActive());
        QVERIFY(!mProxy->isBusy());
        QCOMPARE(status, expected);
        // Returns early because the shared checks below would expect the response timer to run for
        // REQUEST_SENT.
        return;
    } else {
        if (situation == "probing") {
            // ENTRY is the link's probing state, in which a send fails.
            mConnection->setState(MerrivoConnection::ENTRY);
        } else if (situation == "writeFailed") {
            mConnection->setFailWrites(true);
        }
        status = mProxy->getDeviceNameRequest(&mHandler);
    }
    QCOMPARE(status, expected);
    // A failed send logs a warning and leaves the proxy idle with its timer stopped, so the next
    // request is accepted.
    if (expected == REQUEST_SEND_FAILED) {
        QVERIFY(capture.warnings().contains("MerrivoProxy: Failed to send message"));
        QVERIFY(!timer->isActive());
        QVERIFY(!mProxy->isBusy());
    }
    if (expected == REQUEST_SENT) {
        QVERIFY(timer->isActive());
        QVERIFY(mProxy->isBusy());
        // The exact wire form of a request that carries no value.
        QCOMPARE(mConnection->lastWritten(), QByteArray("<methodCall><name>GetDevName</name></methodCall>"));
    }
    // No callback follows a refused request.
    QCoreApplication::processEvents();
    QVERIFY(mHandler.calls.isEmpty());
}

void tst_MerrivoProxy::strayInputIsReportedAndDropped()
{
    // Takes 30 of the 36 bytes. The warning quotes only the first 20 of them, as the check below
    // shows.
    const QByteArray stray = QByteArray("0123456789abcdefghijKLMNOPQRSTUVWXYZ").left(30);
    mConnection->setStrayBytes(stray);
    MessageCapture capture;
    QCOMPARE(int(mProxy->getDeviceNameRequest(&mHandler)), int(REQUEST_SENT));
    const QStringList warnings = capture.warnings();
    // The stray input is reported once, then the request goes out normally.
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.first().startsWith(
        "MerrivoProxy: About to send new message but connection's input buffer is "
        "not empty! Input buffer = "));
    QVERIFY(warnings.first().contains("\"" + QString::fromLatin1(stray.left(20)) + "\""));
    // The input is cleared before the write, so old bytes cannot be mistaken for the reply.
    // Nothing is left to read afterwards.
    QCOMPARE(mConnection->events(), QStringList({"clearInput", "write"}));
    QCOMPARE(mConnection->bytesAvailable(), 0);
}

// A GetMode line is passed over silently. A reply for another method is warned about and discarded
// without ending the wait. Only the matching reply reaches the handler, clears the busy state and
// emits ready once.
void tst_MerrivoProxy::repliesForOtherMethods()
{
    QSignalSpy ready(mProxy.data(), &MerrivoProxy::ready);
    QCOMPARE(int(mProxy->getDeviceNameRequest(&mHandler)), int(REQUEST_SENT));
    // Capture starts after the request, so only warnings about the incoming lines are counted.
    MessageCapture capture;

    mConnection->deliver(
        QByteArray("<methodResp><name>GetMode</name><val>tilso</val><ret>ok</ret></methodResp>"));
    QVERIFY(capture.messages(QtWarningMsg).isEmpty());
    QCOMPARE(ready.count(), 0);

    mConnection->deliver(reply(MethodNames::GET_SERIAL_NUMBER, "<val>SN1</val>"));
    QVERIFY(capture.warnings().contains("MerrivoProxy: unexpected response message (data discarded)"));
    QCOMPARE(ready.count(), 0);
    QVERIFY(mHandler.calls.isEmpty());

    mConnection->deliver(reply(MethodNames::GET_DEVICE_NAME, "<val>Kitchen</val>"));
    QCOMPARE(mHandler.calls.size(), 1);
    // The handler records which callback ran by name, so the test can check that the reply was
    // routed to getDeviceNameResponse.
    QCOMPARE(mHandler.last().callback, QString("getDeviceNameResponse"));
    QCOMPARE(int(mHandler.last().status), int(RESPONSE_OK));
    QCOMPARE(mHandler.last().value, QString("Kitchen"));
    QCOMPARE(ready.count(), 1);
    QVERIFY(!mProxy->isBusy());
}

// ready means the proxy is idle and reachable. The slot checks when it is held back, when it is
// emitted, and that it follows even a discarded line.
void tst_MerrivoProxy::readiness()
{
    QSignalSpy ready(mProxy.data(), &MerrivoProxy::ready);

    // A callback that sends the next request keeps the proxy busy: no ready().
    mHandler.onCall = [this](const RecordingResponseHandler::Call &) {
        mHandler.onCall = nullptr;
        QCOMPARE(int(mProxy->getSerialNumberRequest(&mHandler)), int(REQUEST_SENT));
    };
    mProxy->getDeviceNameRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_DEVICE_NAME, "<val>A</val>"));
    QCOMPARE(ready.count(), 0);
    QVERIFY(mProxy->isBusy());

    // Entering method-call mode announces readiness even while a request is pending.
    mConnection->setState(MerrivoConnection::TILSO_MODE);
    QCOMPARE(ready.count(), 1);
    // Leaving method-call mode emits no ready.
    mConnection->setState(MerrivoConnection::NO_RESPONSE);
    QCOMPARE(ready.count(), 1);
    // Re-entering method-call mode emits one more ready. The clear below drops it, so the next
    // count starts from zero.
    mConnection->setState(MerrivoConnection::TILSO_MODE);

    // A callback that sends nothing is followed by exactly one ready().
    ready.clear();
    mConnection->deliver(reply(MethodNames::GET_SERIAL_NUMBER, "<val>B</val>"));
    QCOMPARE(ready.count(), 1);

    // A line while nothing is awaited: the warning, then ready().
    MessageCapture capture;
    // A line that arrives while nothing is awaited is warned about. The proxy is still idle, so
    // ready is emitted again, making the count 2.
    mConnection->deliver("?");
    QVERIFY(capture.warnings().contains(
        "MerrivoProxy: No ResponseHandler for incoming message (data discarded)"));
    QCOMPARE(ready.count(), 2);
    // Only the device-name and serial-number replies reached the handler; the stray line made no
    // call.
    QCOMPARE(mHandler.calls.size(), 2);
}

// The ret text is matched case-sensitively: "OK" counts as bad, and so does a reply with no ret
// element.
void tst_MerrivoProxy::returnCodes_data()
{
    QTest::addColumn<QByteArray>("ret");
    QTest::addColumn<int>("status");
    QTest::newRow("ok") << QByteArray("ok") << int(RESPONSE_OK);
    QTest::newRow("busy") << QByteArray("busy") << int(RESPONSE_BUSY);
    QTest::newRow("error") << QByteArray("error") << int(RESPONSE_ERROR);
    QTest::newRow("unknownmethod") << QByteArray("unknownmethod") << int(RESPONSE_UNKNOWN_METHOD);
    QTest::newRow("OK in capitals") << QByteArray("OK") << int(RESPONSE_BAD);
    QTest::newRow("missing") << QByteArray() << int(RESPONSE_BAD);
}

void tst_MerrivoProxy::returnCodes()
{
    QFETCH(QByteArray, ret);
    QFETCH(int, status);
    mProxy->getDeviceNameRequest(&mHandler);
    MessageCapture capture;
    mConnection->deliver(reply(MethodNames::GET_DEVICE_NAME, "<val>X</val>", ret));
    QCOMPARE(mHandler.calls.size(), 1);
    QCOMPARE(int(mHandler.last().status), status);
    // Every status other than RESPONSE_OK logs the bad-response warning, including busy, error and
    // unknownmethod.
    QCOMPARE(capture.warnings().contains("MerrivoProxy: Bad response received."), status != RESPONSE_OK);
}

// On time-out the proxy asks the link to recover before calling the handler. At callback time the
// recovery count is already 1 and the link is in ENTRY. A resend from inside the callback
// therefore fails, and ready waits for method-call mode.
void tst_MerrivoProxy::timeoutRecoversLinkFirst()
{
    QSignalSpy ready(mProxy.data(), &MerrivoProxy::ready);
    // Changes the interval that the next request's timer uses. fire() does not wait for it anyway.
    mProxy->updateProxyTimeout(200);
    QTimer *timer = mProxy->findChild<QTimer *>("proxyResponseTimer");
    QCOMPARE(timer->interval(), 200);

    int resend = -1;
    int recoveriesAtCallback = -1;
    mHandler.onCall = [&](const RecordingResponseHandler::Call &) {
        recoveriesAtCallback = mConnection->recoverCount();
        resend = mProxy->getDeviceNameRequest(&mHandler);
    };
    mProxy->getDeviceNameRequest(&mHandler);
    // Counts only signals from the time-out path onward.
    ready.clear();
    fire(timer);

    QCOMPARE(mHandler.calls.size(), 1);
    QCOMPARE(int(mHandler.last().status), int(RESPONSE_TIMEOUT));
    QCOMPARE(recoveriesAtCallback, 1);
    QCOMPARE(resend, int(REQUEST_SEND_FAILED));
    // The fake's recovery leaves the link in ENTRY, the probing state in which sends fail.
    QCOMPARE(mConnection->getMerrivoConnectionState(), MerrivoConnection::ENTRY);
    QCOMPARE(ready.count(), 0);

    // A late reply is discarded; readiness comes with method-call mode.
    MessageCapture capture;
    mConnection->deliver(reply(MethodNames::GET_DEVICE_NAME, "<val>late</val>"));
    QCOMPARE(mHandler.calls.size(), 1);
    QVERIFY(capture.warnings().contains(
        "MerrivoProxy: No ResponseHandler for incoming message (data discarded)"));
    ready.clear();
    mConnection->setState(MerrivoConnection::TILSO_MODE);
    QCOMPARE(ready.count(), 1);
}

// A port failure with nothing pending triggers no recovery.
void tst_MerrivoProxy::portFailureEndsRequestAtOnce()
{
    QSignalSpy ready(mProxy.data(), &MerrivoProxy::ready);
    // Nothing awaited: nothing to end.
    emit mConnection->portFailed();
    QCOMPARE(mConnection->recoverCount(), 0);

    // The request under way is answered as its time-out would be: the link first, then status 5.
    int recoveriesAtCallback = -1;
    mHandler.onCall = [&](const RecordingResponseHandler::Call &) {
        recoveriesAtCallback = mConnection->recoverCount();
    };
    // The request must actually be under way, with its timer running, before the port fails.
    QCOMPARE(int(mProxy->getDeviceNameRequest(&mHandler)), int(REQUEST_SENT));
    QTimer *timer = mProxy->findChild<QTimer *>("proxyResponseTimer");
    QVERIFY(timer->isActive());
    emit mConnection->portFailed();
    QCOMPARE(mHandler.calls.size(), 1);
    QCOMPARE(mHandler.last().callback, QString("getDeviceNameResponse"));
    QCOMPARE(int(mHandler.last().status), int(RESPONSE_TIMEOUT));
    QCOMPARE(recoveriesAtCallback, 1);
    // The failure ends the request just as the time-out would have: the timer stops and the proxy
    // is idle.
    QVERIFY(!timer->isActive());
    QVERIFY(!mProxy->isBusy());
    // No ready while the link is recovering; it comes only when method-call mode returns.
    QCOMPARE(ready.count(), 0);
}

// The flags column is compared with the handler's recorded flags. In these rows the four flags
// follow batt low, updating 1, wificonn 1 and bcready, and a missing bcready counts as true. A
// reply with updating out of range or without batt gives RESPONSE_BAD_ARGUMENT with the flags
// {false, false, false, true}.
void tst_MerrivoProxy::merrivoStatus_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<bool>>("flags");
    QTest::newRow("valid, no bcready")
        << QByteArray("<batt>no</batt><updating>0</updating><wificonn>1</wificonn>") << int(RESPONSE_OK)
        << QList<bool>{false, false, true, true};
    QTest::newRow("low, updating, not ready")
        << QByteArray("<batt>low</batt><updating>1</updating><wificonn>0</wificonn><bcready>0</bcready>")
        << int(RESPONSE_OK) << QList<bool>{true, true, false, false};
    QTest::newRow("updating 2") << QByteArray("<batt>ok</batt><updating>2</updating><wificonn>1</wificonn>")
                                << int(RESPONSE_BAD_ARGUMENT) << QList<bool>{false, false, false, true};
    QTest::newRow("no batt") << QByteArray("<updating>0</updating><wificonn>1</wificonn>")
                             << int(RESPONSE_BAD_ARGUMENT) << QList<bool>{false, false, false, true};
}

void tst_MerrivoProxy::merrivoStatus()
{
    QFETCH(QByteArray, values);
    QFETCH(int, status);
    QFETCH(QList<bool>, flags);
    mProxy->getMerrivoStatusRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_MERRIVO_STATUS, values));
    QCOMPARE(mHandler.calls.size(), 1);
    QCOMPARE(int(mHandler.last().status), status);
    QCOMPARE(mHandler.last().flags, flags);
}

void tst_MerrivoProxy::merrivoStatusTimeout_data()
{
    QTest::addColumn<bool>("lastLineWasHeartbeat");
    QTest::newRow("after a valid heartbeat") << true;
    QTest::newRow("after another line") << false;
}

// A time-out on a status request reports the last valid status, with RESPONSE_TIMEOUT, only if the
// last line received was that status reply. With "low, 0, 1" this gives {true, false, true, true}.
// If any other line came in between, the defaults are reported with RESPONSE_BAD_ARGUMENT instead.
void tst_MerrivoProxy::merrivoStatusTimeout()
{
    QFETCH(bool, lastLineWasHeartbeat);
    mProxy->getMerrivoStatusRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_MERRIVO_STATUS,
                               "<batt>low</batt><updating>0</updating><wificonn>1</wificonn>"));
    mProxy->getMerrivoStatusRequest(&mHandler);
    if (!lastLineWasHeartbeat) {
        mConnection->deliver(
            QByteArray("<methodResp><name>GetMode</name><val>tilso</val><ret>ok</ret></methodResp>"));
    }
    fire(mProxy->findChild<QTimer *>("proxyResponseTimer"));
    // Two calls: the answered first request and the timed-out second one.
    QCOMPARE(mHandler.calls.size(), 2);
    if (lastLineWasHeartbeat) {
        QCOMPARE(int(mHandler.last().status), int(RESPONSE_TIMEOUT));
        QCOMPARE(mHandler.last().flags, (QList<bool>{true, false, true, true}));
    } else {
        QCOMPARE(int(mHandler.last().status), int(RESPONSE_BAD_ARGUMENT));
        QCOMPARE(mHandler.last().flags, (QList<bool>{false, false, false, true}));
    }
}

// A goodbye sent while a Wi-Fi request is pending replaces it. The Wi-Fi reply is then unexpected
// and discarded, and the Wi-Fi handler is never called.
void tst_MerrivoProxy::byeDropsPendingRequest()
{
    RecordingResponseHandler wifi;
    mProxy->getWifiConnectionStatusRequest(&wifi);
    QCOMPARE(int(mProxy->sendByeRequest(&mHandler)), int(REQUEST_SENT));
    MessageCapture capture;
    mConnection->deliver(reply(MethodNames::GET_WIFI_STATUS, "<val>connected</val>"));
    QVERIFY(capture.warnings().contains("MerrivoProxy: unexpected response message (data discarded)"));
    mConnection->deliver(reply(MethodNames::BYE));
    QVERIFY(wifi.calls.isEmpty());
    QCOMPARE(mHandler.calls.size(), 1);
    QCOMPARE(mHandler.last().callback, QString("byeResponse"));
    QCOMPARE(int(mHandler.last().status), int(RESPONSE_OK));
}

// In shutdown mode readyInShutdownMode takes the place of ready. It is emitted once on entering
// method-call mode and once when the goodbye is answered, for a total of 2.
void tst_MerrivoProxy::shutdownModeAnnouncesOnlyShutdownReadiness()
{
    QSignalSpy ready(mProxy.data(), &MerrivoProxy::ready);
    QSignalSpy shutdownReady(mProxy.data(), &MerrivoProxy::readyInShutdownMode);
    mProxy->goToShutdownMode();
    mConnection->setState(MerrivoConnection::TILSO_MODE);
    mProxy->sendByeRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::BYE));
    QCOMPARE(ready.count(), 0);
    QCOMPARE(shutdownReady.count(), 2);
}

void tst_MerrivoProxy::shutdownModeSendsOnlyTheGoodbye()
{
    // A poller's timer may fire after the goodbye was answered, before the event loop returns (its timer
    // and the reply's notifier can come due in one pass): nothing may follow the goodbye.
    RecordingResponseHandler other;
    mProxy->goToShutdownMode();
    // Before the goodbye, shutdown mode refuses any other request as busy.
    QCOMPARE(int(mProxy->getMerrivoStatusRequest(&other)), int(REQUEST_BUSY));
    QCOMPARE(int(mProxy->sendByeRequest(&mHandler)), int(REQUEST_SENT));
    mConnection->deliver(reply(MethodNames::BYE));
    // It refuses the status poll and the raw reboot command even after the goodbye is answered,
    // and only the goodbye ever reaches the port.
    QCOMPARE(int(mProxy->getMerrivoStatusRequest(&other)), int(REQUEST_BUSY));
    QCOMPARE(int(mProxy->rebootDeviceCommand()), int(REQUEST_BUSY));
    QCOMPARE(mConnection->written().size(), 1);
    QCOMPARE(FakeMerrivoConnection::methodOf(mConnection->written().first()), MethodNames::BYE);
    QVERIFY(!mProxy->isBusy());
    QVERIFY(other.calls.isEmpty());
}

// A reply without val gives the number 0, "45" parses to 45, and "ON" becomes the single flag
// true.
void tst_MerrivoProxy::numbersWithoutValue()
{
    mHandler.onCall = nullptr;
    mProxy->getProxyServerPortRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_STATIC_PROXY_PORT));
    mProxy->getRebootTimeRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_REBOOT_TIME, "<val>45</val>"));
    mProxy->getDhcpSettingRequest(&mHandler);
    mConnection->deliver(reply(MethodNames::GET_DHCP_SETTING, "<val>ON</val>"));
    QCOMPARE(mHandler.calls.size(), 3);
    QCOMPARE(mHandler.calls.at(0).number, 0u);
    QCOMPARE(mHandler.calls.at(1).number, 45u);
    QCOMPARE(mHandler.calls.at(2).flags, QList<bool>{true});
}

using Request = std::function<MerrivoRequestStatus(MerrivoProxy &, IMerrivoResponseHandler *, QString &)>;
// Registers the std::function type so it can serve as a QTest data column. The value is passed by
// non-const reference because the request methods take it that way.
Q_DECLARE_METATYPE(Request)

void tst_MerrivoProxy::everyValueIsEscaped_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<Request>("request");
    // Uses the method name as the row name. newRow needs a C string, hence toLatin1().
    auto row = [](const QString &method, Request request) {
        QTest::newRow(method.toLatin1().constData()) << method << request;
    };
    row(MethodNames::ECHOB,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.echoRequest(h, v); });
    row(MethodNames::SET_STATIC_IP_ADDRESS,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.setIpAddressRequest(h, v); });
    row(MethodNames::SET_STATIC_IP_NETMASK,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.setIpNetMaskRequest(h, v); });
    row(MethodNames::SET_STATIC_GATEWAY_ADDRESS, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setGatewayAddressRequest(h, v);
    });
    row(MethodNames::SET_STATIC_DNS1_ADDRESS, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setDns1AddressRequest(h, v);
    });
    row(MethodNames::SET_STATIC_DNS2_ADDRESS, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setDns2AddressRequest(h, v);
    });
    row(MethodNames::SET_STATIC_PROXY_SERVER_ADDRESS,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
            return p.setProxyServerAddressRequest(h, v);
        });
    row(MethodNames::SET_STATIC_PROXY_PORT, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setProxyServerPortRequest(h, v);
    });
    row(MethodNames::SET_WIFI_SSID,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.setWifiSsidRequest(h, v); });
    row(MethodNames::SET_WIFI_SECURITYTYPE, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setWifiSecurityTypeRequest(h, v);
    });
    row(MethodNames::SET_WIFI_WPA_CIPHER, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setWifiWpaCipherRequest(h, v);
    });
    row(MethodNames::SET_WIFI_WEP_KEY,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.setWifiWepKeyRequest(h, v); });
    row(MethodNames::SET_WIFI_WPA_PASSPHRASE, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.setWifiWpaPassphraseRequest(h, v);
    });
    row(MethodNames::ACTIVATE_WIFI_PROFILE, [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) {
        return p.activateWifiProfileRequest(h, v);
    });
    row(MethodNames::SET_DEVICE_NAME,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.setDeviceNameRequest(h, v); });
    row(MethodNames::GET_SSID_INFO,
        [](MerrivoProxy &p, IMerrivoResponseHandler *h, QString &v) { return p.getSsidInfoRequest(h, v); });
}

// Sends, through every request that carries a value, a value with &, <, >, " and closing tags in
// it. The written line must parse as XML with only name and val under its root, and the value must
// read back unchanged.
void tst_MerrivoProxy::everyValueIsEscaped()
{
    QFETCH(QString, method);
    QFETCH(Request, request);
    // A value that would otherwise close the element and add a request of its own.
    QString value = QStringLiteral("a&b<c>\"d</val></methodCall><methodCall><name>Reboot</name>");
    QCOMPARE(int(request(*mProxy, &mHandler, value)), int(REQUEST_SENT));

    const QByteArray written = mConnection->lastWritten();
    QDomDocument document;
    QVERIFY(document.setContent(written));
    // An unescaped value would either add elements after val or stop the line from parsing at all.
    QCOMPARE(document.documentElement().childNodes().count(), 2);
    QCOMPARE(document.documentElement().firstChildElement("name").text(), method);
    QCOMPARE(document.documentElement().firstChildElement("val").text(), value);
    // Each special character is written as its entity.
    QVERIFY(written.contains("<val>a&amp;b&lt;c&gt;&quot;d&lt;/val&gt;"));

    // The reply reaches the handler: the awaited method was taken from the request made.
    MessageCapture capture;
    // A reply with no values and ret ok ends the wait for whichever method the request named.
    mConnection->deliver(reply(method));
    // The recording handler may not implement every callback. Exactly one of two outcomes counts:
    // a recorded call or a not-implemented warning.
    QCOMPARE(mHandler.calls.size() + capture.warnings().filter("interface called but not implemented").size(),
             1);
    QVERIFY(!mProxy->isBusy());
}

// Destroying the proxy while it is awaiting a reply logs a warning. No callback runs later, even
// after pending events are processed.
void tst_MerrivoProxy::destroyedWhileAwaiting()
{
    mProxy->getDeviceNameRequest(&mHandler);
    MessageCapture capture;
    mProxy.reset();
    QVERIFY(
        capture.warnings().contains("MerrivoProxy destructor but still waiting for response from message!"));
    QCoreApplication::processEvents();
    QVERIFY(mHandler.calls.isEmpty());
}

QTEST_GUILESS_MAIN(tst_MerrivoProxy)
#include "tst_MerrivoProxy.moc"
