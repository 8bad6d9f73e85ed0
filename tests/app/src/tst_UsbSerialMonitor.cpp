/*
 * Exercises the USB serial discovery chain against pseudo-terminal speakers from SpeakerSimulator.
 * In that chain UsbSerialMonitor feeds ConnectionManager, which registers speakers in
 * MerrivoManager and wires UsbMerrivoStateMonitor. The port scan is swapped through
 * SerialPortEnumerator::setPortScan for functions that read the file-scope scriptedPorts,
 * scanFails and scriptedListing, so each test decides what a scan returns. Those globals are not
 * reset between tests: each test that uses them sets them itself, and cleanup only restores
 * pelkMode and the scan hook. The tests cover which vendor/product pairs are managed, single
 * opening per port, removal by name, what a failed open or scan keeps, when a full enumeration
 * runs, and how an errored link reopens itself or is left to the next scan.
 */
#include "ConnectionManager.h"
#include "MerrivoManager.h"
#include "MessageCapture.h"
#include "RecordingResponseHandler.h"
#include "SerialPortConnection.h"
#include "SpeakerSimulator.h"
#include "TestWaits.h"
#include "TilsoGlobals.h"
#include "TilsoSettings.h"
#include "UsbMerrivoStateMonitor.h"
#include "UsbSerialMonitor.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a SerialPortInfo from the given name, ids and optional names; the two names default to
// null QStrings, so rows that give only ids leave them unset.
SerialPortInfo port(const QString &name, int vendor, int product, const QString &friendName = QString(),
                    const QString &physName = QString())
{
    SerialPortInfo info;
    info.portName = name;
    info.vendorID = vendor;
    info.productID = product;
    info.friendName = friendName;
    info.physName = physName;
    return info;
}

// In test mode two extra pairs come first, and the speaker's own pair is always appended last, so
// the list holds one entry for testMode false and three for true.
QList<QPair<int, int>> managedIds(bool testMode)
{
    QList<QPair<int, int>> ids;
    if (testMode) {
        ids << qMakePair(0x067B, 0x2303) << qMakePair(0x06CD, 0x0121);
    }
    ids << qMakePair(int(TilsoSettings::MERRIVO_VID), int(TilsoSettings::MERRIVO_PID));
    return ids;
}

// A port list the test decides, standing in for the udev scan; it fails while `scanFails` is set.
QList<SerialPortInfo> scriptedPorts;
bool scanFails = false;

// Fills the out-list only on success; on failure `ports` is left untouched and false is returned,
// which the enumerator answers by keeping its last list, as failedScanKeepsLastList checks.
bool scriptedScan(QList<SerialPortInfo> &ports)
{
    if (scanFails) {
        return false;
    }
    ports = scriptedPorts;
    return true;
}

// The USB serial ports the test decides, standing in for the sysfs listing, and the full scans counted.
SerialPortEnumerator::PortSet scriptedListing;
int fullScans = 0;

// Never fails: the listing is always copied out and true returned, so only scriptedScan can make
// an enumeration fail.
bool scriptedList(SerialPortEnumerator::PortSet &ports)
{
    ports = scriptedListing;
    return true;
}

// Counts every full scan before delegating, including those that then fail because scanFails is
// set; scanEnumeratesWhenPortsChange uses this count to tell whether the cheap listing served or a
// full enumeration ran.
bool countedScriptedScan(QList<SerialPortInfo> &ports)
{
    ++fullScans;
    return scriptedScan(ports);
}

// The discovery chain as the application builds it, with the port list left to the test.
struct Discovery
{
    // Members are built in declaration order and destroyed in reverse, so manager must come before
    // connections, and connections before usb, because each later member is handed a pointer to an
    // earlier one.
    MerrivoManager manager;
    UsbMerrivoStateMonitor monitor;
    ConnectionManager connections{&manager};
    UsbSerialMonitor usb{&connections};

    Discovery()
    {
        // Wiring is done here, before any test calls start(); managedIds reads the current
        // pelkMode, which cleanup resets to false, so a Discovery built inside a test gets the
        // speaker's pair alone.
        monitor.setMerrivoManager(&manager);
        connections.setUsbMerrivoStateMonitor(&monitor);
        auto ids = managedIds(TilsoGlobals::pelkMode);
        usb.setVendorProductIds(ids);
    }
};

// Runs a timer's timeout at once instead of waiting out its interval: stopping it first keeps the
// real timeout from firing again later, and the signal is then invoked by name so whatever is
// connected to it runs as if the interval had elapsed.
void fire(QTimer *timer)
{
    QVERIFY(timer);
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
}

// A speaker found by the scan whose link is in method-call mode, then sent back to probing while the line
// refuses writes: the probe fails, the port reports the error and is closed, and the pseudo-terminal stays.
void connectAndFailPort(SpeakerSimulator &sim, Discovery &discovery)
{
    // The scripted scan lists the simulator's slave path with the speaker's ids, so start(), which
    // scans right away, adds exactly one speaker: the active one read next.
    scriptedPorts = {port(sim.slavePath(), TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID)};
    scanFails = false;
    SerialPortEnumerator::setPortScan(&scriptedScan);
    discovery.usb.start();
    const QSharedPointer<MerrivoConnection> connection =
        discovery.manager.getActiveMerrivo()->getMerrivoConnection();
    QVERIFY(connection);
    // The link must first reach TILSO_MODE so that recoverConnection starts from a connected
    // state.
    QTRY_COMPARE_WITH_TIMEOUT(connection->getMerrivoConnectionState(), MerrivoConnection::TILSO_MODE,
                              TestWaits::EVENT_MS);
    // With writes refused, the probe that recoverConnection sends cannot get through; the wait
    // that follows sees the port closed.
    QVERIFY(sim.blockApplicationWrites());
    connection->recoverConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!connection->isOpen(), TestWaits::EVENT_MS);
    // The scan skips a port that has a connection: only the link itself can bring it back.
    discovery.usb.checkForNewAndRemovedDevices();
    QVERIFY(!connection->isOpen());
}

} // namespace

class tst_UsbSerialMonitor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void managedDevices_data();
    void managedDevices();
    void discoveryOpensEachPortOnce();
    void removal();
    void failedOpenIsRetried();
    void failedScanKeepsLastList();
    void scanEnumeratesWhenPortsChange();
    void portReopensAfterError();
    void refusedReopenLeavesPortToScan();
    void emptyNameRefused();
    void connectionWiring();
    void missingCollaborators();
};

// Runs after every test function and each data row: passing nullptr to setPortScan puts back the
// udev scan (failedScanKeepsLastList shows the swap), so a scripted scan never leaks into the next
// test.
void tst_UsbSerialMonitor::cleanup()
{
    TilsoGlobals::pelkMode = false;
    SerialPortEnumerator::setPortScan(nullptr);
}

// Each row runs once per mode. For non-speaker devices the expected result is the mode itself, so
// they are managed only in test mode, while the speaker pair is always managed. The two rows with
// ids 1 and 2 match or miss only by the friendly name, compared without regard to case as the
// mixed-case row shows, together with "19h" in the physical path; the name alone is not enough.
void tst_UsbSerialMonitor::managedDevices_data()
{
    QTest::addColumn<bool>("testMode");
    QTest::addColumn<SerialPortInfo>("info");
    QTest::addColumn<bool>("managed");
    const int vid = TilsoSettings::MERRIVO_VID;
    const int pid = TilsoSettings::MERRIVO_PID;
    for (bool testMode : {false, true}) {
        const QByteArray mode = testMode ? " (test mode)" : "";
        QTest::newRow("speaker" + mode) << testMode << port("/dev/ttyACM0", vid, pid) << true;
        QTest::newRow("Prolific" + mode) << testMode << port("/dev/ttyUSB0", 0x067B, 0x2303) << testMode;
        QTest::newRow("Keyspan ids" + mode) << testMode << port("/dev/ttyUSB0", 0x06CD, 0x0121) << testMode;
        QTest::newRow("Keyspan name and 19H" + mode)
            << testMode << port("/dev/ttyUSB1", 1, 2, "kEySpAn USA-19HS", "/devices/usb1/1-1/19h/tty")
            << testMode;
        QTest::newRow("Keyspan name without 19H" + mode)
            << testMode << port("/dev/ttyUSB1", 1, 2, "Keyspan USA-28", "/devices/usb1/1-1/tty") << false;
        QTest::newRow("other device" + mode) << testMode << port("/dev/ttyUSB2", 0x1234, 0x5678) << false;
    }
}

void tst_UsbSerialMonitor::managedDevices()
{
    QFETCH(bool, testMode);
    QFETCH(SerialPortInfo, info);
    QFETCH(bool, managed);
    // pelkMode is set as well as the id list, because the name-matched row is managed only in test
    // mode even though its ids 1 and 2 appear in neither list.
    TilsoGlobals::pelkMode = testMode;
    UsbSerialMonitor monitor;
    auto ids = managedIds(testMode);
    monitor.setVendorProductIds(ids);
    QCOMPARE(monitor.isManagedDevice(info), managed);
}

void tst_UsbSerialMonitor::discoveryOpensEachPortOnce()
{
    SpeakerSimulator first;
    SpeakerSimulator second;
    Discovery discovery;
    QSignalSpy added(&discovery.manager, &MerrivoManager::merrivoAdded);
    const int vid = TilsoSettings::MERRIVO_VID;
    const int pid = TilsoSettings::MERRIVO_PID;

    // Nothing happens before start().
    discovery.usb.onDeviceDiscovered(port(first.slavePath(), vid, pid));
    QCOMPARE(added.count(), 0);

    discovery.usb.start();
    // start() creates a repeating 5-second poll timer, found here by its object name.
    QTimer *poll = discovery.usb.findChild<QTimer *>("usbSerialPollTimer");
    QVERIFY(poll && poll->isActive());
    QCOMPARE(poll->interval(), 5000);
    QVERIFY(!poll->isSingleShot());

    // Of these four discoveries, the repeat of `first` is skipped and the 0x1234/0x5678 port is
    // not managed, so two speakers are added, listed in discovery order.
    discovery.usb.onDeviceDiscovered(port(first.slavePath(), vid, pid));
    discovery.usb.onDeviceDiscovered(port(first.slavePath(), vid, pid));
    discovery.usb.onDeviceDiscovered(port(second.slavePath(), vid, pid));
    discovery.usb.onDeviceDiscovered(port("/dev/ttyOther", 0x1234, 0x5678));
    QCOMPARE(added.count(), 2);
    QCOMPARE(discovery.connections.getConnectionNames(),
             QStringList({first.slavePath(), second.slavePath()}));
    // With pelkMode false, the monitor holds only the speaker's own pair.
    QCOMPARE(discovery.usb.getVendorProductIds(), managedIds(false));
}

void tst_UsbSerialMonitor::removal()
{
    SpeakerSimulator first;
    SpeakerSimulator second;
    Discovery discovery;
    QSignalSpy deleted(&discovery.manager, &MerrivoManager::merrivoDeleted);
    const int vid = TilsoSettings::MERRIVO_VID;
    const int pid = TilsoSettings::MERRIVO_PID;
    discovery.usb.start();
    discovery.usb.onDeviceDiscovered(port(first.slavePath(), vid, pid));
    discovery.usb.onDeviceDiscovered(port(second.slavePath(), vid, pid));

    // An unknown port name with valid ids removes nothing.
    discovery.usb.onDeviceRemoved(port("/dev/ttyUnknown", vid, pid));
    QCOMPARE(deleted.count(), 0);
    // A removal carries no ids: the port name alone decides.
    discovery.usb.onDeviceRemoved(port(first.slavePath(), 0, 0));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{second.slavePath()});

    // The scan removes a connection whose port is no longer listed (pseudo-terminals never are).
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(deleted.count(), 2);
    QVERIFY(discovery.connections.getConnectionNames().isEmpty());
}

void tst_UsbSerialMonitor::failedOpenIsRetried()
{
    Discovery discovery;
    discovery.usb.start();
    MessageCapture capture;
    const SerialPortInfo missing =
        port("/nonexistent/ttyACM9", TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID);
    // A failed open leaves no connection behind, so the same port discovered again is tried again
    // rather than skipped as a duplicate: two attempts give two debug messages.
    discovery.usb.onDeviceDiscovered(missing);
    discovery.usb.onDeviceDiscovered(missing);
    QCOMPARE(capture.messages(QtDebugMsg)
                 .filter("Failed to open the serial port named \"/nonexistent/ttyACM9\"!")
                 .size(),
             2);
    QVERIFY(discovery.connections.getConnectionNames().isEmpty());
}

void tst_UsbSerialMonitor::failedScanKeepsLastList()
{
    SpeakerSimulator sim;
    Discovery discovery;
    QSignalSpy added(&discovery.manager, &MerrivoManager::merrivoAdded);
    QSignalSpy deleted(&discovery.manager, &MerrivoManager::merrivoDeleted);
    scriptedPorts = {port(sim.slavePath(), TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID)};
    scanFails = false;
    // setPortScan returns the scan it replaces, here the udev scan that cleanup put back; the test
    // restores it and checks it at the end.
    const SerialPortEnumerator::PortScan udevScan = SerialPortEnumerator::setPortScan(&scriptedScan);
    discovery.usb.start();
    QCOMPARE(added.count(), 1);

    // A scan that fails changes nothing: the speaker is neither dropped nor added again under a new id.
    scanFails = true;
    MessageCapture capture;
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(capture.warnings(), QStringList{"SerialPortEnumerator: keeping the last port list"});
    // The enumerator's cached list still holds the port from the last good scan.
    QCOMPARE(SerialPortEnumerator::getPorts().size(), 1);
    QCOMPARE(SerialPortEnumerator::getPorts().first().portName, sim.slavePath());
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{sim.slavePath()});
    QCOMPARE(added.count(), 1);
    QCOMPARE(deleted.count(), 0);

    // The next good scan is taken as it is.
    scanFails = false;
    // An empty but successful scan removes the speaker, because its port is no longer listed.
    scriptedPorts.clear();
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(deleted.count(), 1);
    QVERIFY(discovery.connections.getConnectionNames().isEmpty());
    // Passing nullptr hands back the scripted scan; installing udevScan then returns
    // scanUdevPorts, which shows that nullptr had selected the udev scan.
    QVERIFY(SerialPortEnumerator::setPortScan(nullptr) == &scriptedScan);
    QVERIFY(SerialPortEnumerator::setPortScan(udevScan) == &SerialPortEnumerator::scanUdevPorts);
}

void tst_UsbSerialMonitor::scanEnumeratesWhenPortsChange()
{
    SpeakerSimulator sim;
    Discovery discovery;
    QSignalSpy added(&discovery.manager, &MerrivoManager::merrivoAdded);
    QSignalSpy deleted(&discovery.manager, &MerrivoManager::merrivoDeleted);
    scriptedPorts = {port(sim.slavePath(), TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID)};
    scriptedListing = {{sim.slavePath(), "device 1"}};
    scanFails = false;
    fullScans = 0;
    // The two-argument form installs both the full scan and the cheap listing. As the steps below
    // show, a full scan runs only when the listing differs from the one seen at the last
    // enumeration, or when that enumeration failed or did not yet show a listed port.
    SerialPortEnumerator::setPortScan(&countedScriptedScan, &scriptedList);
    discovery.usb.start();
    QCOMPARE(fullScans, 1);
    QCOMPARE(added.count(), 1);

    // The same ports: the last enumeration serves.
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(fullScans, 1);
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{sim.slavePath()});

    // Another device under the same name replaces the connection.
    scriptedListing[sim.slavePath()] = "device 2";
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(fullScans, 2);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(added.count(), 2);
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{sim.slavePath()});

    // A change whose enumeration fails keeps the last list, and is enumerated again at the next scan.
    scriptedListing.clear();
    scanFails = true;
    discovery.usb.checkForNewAndRemovedDevices();
    // The count rises to 3 while deleted stays at 1, because the failed scan kept the list; the
    // next check enumerates again (4) even though the listing is still empty, and that empty
    // result removes the speaker.
    QCOMPARE(fullScans, 3);
    QCOMPARE(deleted.count(), 1);
    scanFails = false;
    scriptedPorts.clear();
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(fullScans, 4);
    QCOMPARE(deleted.count(), 2);
    QVERIFY(discovery.connections.getConnectionNames().isEmpty());

    // A port listed before the enumeration shows it (still being set up) is enumerated again next time.
    scriptedListing = {{sim.slavePath(), "device 3"}};
    discovery.usb.checkForNewAndRemovedDevices();
    // Count 5, but no speaker is added, since the full scan lists nothing yet. At the next check
    // the listing is unchanged, but the port was missing from the last enumeration, so a sixth
    // scan runs and adds the speaker as the third addition.
    QCOMPARE(fullScans, 5);
    scriptedPorts = {port(sim.slavePath(), TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID)};
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(fullScans, 6);
    QCOMPARE(added.count(), 3);
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{sim.slavePath()});
}

void tst_UsbSerialMonitor::portReopensAfterError()
{
    SpeakerSimulator sim;
    Discovery discovery;
    QSignalSpy added(&discovery.manager, &MerrivoManager::merrivoAdded);
    QSignalSpy deleted(&discovery.manager, &MerrivoManager::merrivoDeleted);
    connectAndFailPort(sim, discovery);
    // The proxy is held across the failure, so the checks below can show the same proxy and id
    // still active, with no add or delete.
    const QSharedPointer<MerrivoProxy> proxy = discovery.manager.getActiveMerrivo();
    QSignalSpy ready(proxy.data(), &MerrivoProxy::ready);

    // The line clears: the link's next probe reopens its own port, and the same speaker is ready again.
    sim.unblockApplicationWrites();
    // Firing linkResponseTimer stands in for the link's next probe, which now gets through and
    // reopens the port under the same connection.
    fire(proxy->getMerrivoConnection()->findChild<QTimer *>("linkResponseTimer"));
    QTRY_COMPARE_WITH_TIMEOUT(proxy->getMerrivoConnection()->getMerrivoConnectionState(),
                              MerrivoConnection::TILSO_MODE, TestWaits::EVENT_MS);
    QVERIFY(proxy->getMerrivoConnection()->isOpen());
    QCOMPARE(ready.count(), 1);
    QCOMPARE(discovery.manager.getActiveMerrivo(), proxy);
    QCOMPARE(discovery.manager.getActiveMerrivoId(), proxy->getMerrivoId());
    QCOMPARE(added.count(), 1);
    QCOMPARE(deleted.count(), 0);
    // A device name request and its OK response show that the reopened port carries traffic both
    // ways.
    RecordingResponseHandler handler;
    QCOMPARE(int(proxy->getDeviceNameRequest(&handler)), int(REQUEST_SENT));
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    QCOMPARE(int(handler.last().status), int(RESPONSE_OK));
}

void tst_UsbSerialMonitor::refusedReopenLeavesPortToScan()
{
    SpeakerSimulator sim;
    Discovery discovery;
    QSignalSpy added(&discovery.manager, &MerrivoManager::merrivoAdded);
    QSignalSpy deleted(&discovery.manager, &MerrivoManager::merrivoDeleted);
    connectAndFailPort(sim, discovery);
    const MerrivoId first = discovery.manager.getActiveMerrivoId();

    // Another program has taken the port meanwhile (a second port object here: its lock file refuses the
    // reopen). The connection is removed...
    QSerialPort other(sim.slavePath());
    QVERIFY(other.open(QIODevice::ReadWrite));
    sim.unblockApplicationWrites();
    fire(discovery.manager.getActiveMerrivo()->getMerrivoConnection()->findChild<QTimer *>(
        "linkResponseTimer"));
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, TestWaits::EVENT_MS);
    QVERIFY(discovery.connections.getConnectionNames().isEmpty());

    // ... and the scan finds the port again once it is free, as a new speaker.
    discovery.usb.checkForNewAndRemovedDevices();
    // The count stays at 1 while the other port object holds the line; closing that object lets
    // the next scan add the speaker.
    QCOMPARE(added.count(), 1);
    other.close();
    discovery.usb.checkForNewAndRemovedDevices();
    QCOMPARE(added.count(), 2);
    QCOMPARE(discovery.connections.getConnectionNames(), QStringList{sim.slavePath()});
    // The speaker found again gets the next id, first + 1, rather than its old one.
    QCOMPARE(discovery.manager.getActiveMerrivoId(), first + 1);
    QTRY_COMPARE_WITH_TIMEOUT(
        discovery.manager.getActiveMerrivo()->getMerrivoConnection()->getMerrivoConnectionState(),
        MerrivoConnection::TILSO_MODE, TestWaits::EVENT_MS);
}

void tst_UsbSerialMonitor::emptyNameRefused()
{
    MerrivoManager manager;
    ConnectionManager connections(&manager);
    MessageCapture capture;
    // An empty name is refused before any speaker is registered.
    QVERIFY(!connections.addSerialConnection(QString()));
    QCOMPARE(capture.warnings(), QStringList{"Tried to open a serial port with an empty name!"});
    QVERIFY(manager.getMerrivos().isEmpty());
}

void tst_UsbSerialMonitor::connectionWiring()
{
    SpeakerSimulator sim;
    sim.setMode(SpeakerSimulator::ConsoleMode);
    // The version reply is one the link reports as a bad image, which should end with the disable
    // signal carrying true.
    sim.setVersionReplies({"BCO image I2013031318219423"});
    Discovery discovery;
    QSignalSpy disable(&discovery.manager, &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso);
    QSignalSpy requestSent(&discovery.connections, &ConnectionManager::requestMessageSent);
    int announcements = 0;
    connect(&discovery.monitor, &UsbMerrivoStateMonitor::oneUsbMerrivoConnected, this,
            [&]() { ++announcements; });

    QVERIFY(discovery.connections.addSerialConnection(sim.slavePath()));
    // Each link state entered is announced, and the bad image report is relayed by the registry.
    QTRY_VERIFY_WITH_TIMEOUT(disable.count() >= 2, TestWaits::EVENT_MS);
    // The disable signal first carries false, then true, in that order.
    QCOMPARE(disable.at(0).first().toBool(), false);
    QCOMPARE(disable.at(1).first().toBool(), true);
    // Both counts use at least rather than exactly, since the link may go on through further
    // states while the wait runs.
    QTRY_VERIFY_WITH_TIMEOUT(announcements >= 3, TestWaits::EVENT_MS);
    QVERIFY(requestSent.count() >= 3);
}

void tst_UsbSerialMonitor::missingCollaborators()
{
    MessageCapture capture;
    // A monitor with no ConnectionManager still starts; its first check logs a critical message
    // instead of opening anything.
    UsbSerialMonitor usb;
    usb.start();
    QVERIFY(capture.messages(QtCriticalMsg)
                .contains("UsbSerialMonitor::checkForNewAndRemovedDevices - mConnectionManager is null!"));

    // A default-built ConnectionManager has no MerrivoManager, so addSerialConnection fails and
    // registers nothing.
    ConnectionManager connections;
    QVERIFY(!connections.addSerialConnection("/dev/ttyACM0"));
    QVERIFY(connections.getConnectionNames().isEmpty());
    QVERIFY(capture.messages(QtCriticalMsg)
                .contains("ConnectionManager::addSerialConnection - mMerrivoManager is null!"));

    // A connection opened before the USB state monitor is known gets no monitor wiring.
    SpeakerSimulator sim;
    MerrivoManager manager;
    connections.setMerrivoManager(&manager);
    QVERIFY(connections.addSerialConnection(sim.slavePath()));
    QVERIFY(capture.messages(QtCriticalMsg).contains("UsbMerrivoStateMonitor or connection is null!"));
    // Removes the registered speaker by port name before the locals are destroyed.
    manager.connectionDeleted(sim.slavePath());
}

QTEST_GUILESS_MAIN(tst_UsbSerialMonitor)
#include "tst_UsbSerialMonitor.moc"
