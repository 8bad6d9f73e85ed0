#include "MockedSpeakerBed.h"

#include "ConnectionManager.h"
#include "IoBuilder.h"
#include "MerrivoManager.h"
#include "SerialPortEnumerator.h"
#include "SpeakerSimulator.h"
#include "TestWaits.h"
#include "TilsoGlobals.h"
#include "TilsoSettings.h"
#include "UsbMerrivoStateMonitor.h"
#include "UsbSerialMonitor.h"

#include <QScopeGuard>
#include <QSerialPort>
#include <QtTest>
#include <algorithm>
#include <memory>

namespace {

const int VID = TilsoSettings::MERRIVO_VID;
const int PID = TilsoSettings::MERRIVO_PID;

// The udev enumeration, counted.
int sFullScans = 0;

bool countedUdevScan(QList<SerialPortInfo> &ports)
{
    ++sFullScans;
    return SerialPortEnumerator::scanUdevPorts(ports);
}

} // namespace

Q_DECLARE_METATYPE(MockedSpeakerBed::Socket)

// The whole discovery chain as IoBuilder wires it, over the real udev enumerator on a mocked USB bus.
class UsbEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void speakerAppearsAndBecomesReady();
    void secondSpeakerGivesSeveral();
    void removalGivesNone();
    void foreignDeviceIgnored();
    void scanSeesReplugUnderSameName_data();
    void scanSeesReplugUnderSameName();
    void busyPortRetriedAtEveryScan();
    void testModeAdapters();
    void builderFindsPresentSpeaker();

private:
    QString plugSpeaker(int vendor = VID, int product = PID, const QString &name = "Ilvo Speaker",
                        const QString &ttyName = QStringLiteral("ttyACM"), bool notify = true);
    void replug(const QString &node, bool notify, MockedSpeakerBed::Socket socket);
    void unplug(const QString &node);
    QStringList announcementsAfter(const std::function<void()> &action);
    void buildChain();

    std::unique_ptr<MockedSpeakerBed> mBed;
    QHash<QString, SpeakerSimulator *> mSpeakers;
    std::unique_ptr<MerrivoManager> mManager;
    std::unique_ptr<UsbMerrivoStateMonitor> mMonitor;
    std::unique_ptr<ConnectionManager> mConnections;
    std::unique_ptr<UsbSerialMonitor> mUsb;
    QStringList mHeard;
    int mReady = 0;
};

void UsbEndToEndTest::initTestCase()
{
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QSKIP("needs umockdev-wrapper");
    }
    mBed.reset(new MockedSpeakerBed);
    QVERIFY(mBed->isValid());
    // A virtual console, as every machine has: the scans pass it by.
    QVERIFY(mBed->addConsoleTty("tty5", 5));
    buildChain();
}

void UsbEndToEndTest::buildChain()
{
    mManager.reset(new MerrivoManager);
    mMonitor.reset(new UsbMerrivoStateMonitor);
    mConnections.reset(new ConnectionManager(mManager.get()));
    mUsb.reset(new UsbSerialMonitor(mConnections.get()));
    mMonitor->setMerrivoManager(mManager.get());
    mConnections->setUsbMerrivoStateMonitor(mMonitor.get());
    connect(mManager.get(), &MerrivoManager::merrivoAdded, mMonitor.get(),
            &UsbMerrivoStateMonitor::updateConnectionState);
    connect(mManager.get(), &MerrivoManager::merrivoDeleted, mMonitor.get(),
            &UsbMerrivoStateMonitor::updateConnectionState);
    connect(mManager.get(), &MerrivoManager::merrivoAdded, this, [this](MerrivoId id) {
        connect(mManager->getMerrivo(id).data(), &MerrivoProxy::ready, this, [this]() { ++mReady; });
    });
    connect(mMonitor.get(), &UsbMerrivoStateMonitor::oneUsbMerrivoConnected, this,
            [this]() { mHeard << "one"; });
    connect(mMonitor.get(), &UsbMerrivoStateMonitor::manyUsbMerrivosConnected, this,
            [this]() { mHeard << "many"; });
    connect(mMonitor.get(), &UsbMerrivoStateMonitor::noUsbMerrivosConnected, this,
            [this]() { mHeard << "none"; });
    connect(mMonitor.get(), &UsbMerrivoStateMonitor::noUsbMerrivosEverConnected, this,
            [this]() { mHeard << "never"; });
    QList<QPair<int, int>> ids{qMakePair(VID, PID)};
    mUsb->setVendorProductIds(ids);
    mUsb->start();
    // Discovery must come from the notifications: the 5000 ms scan is kept out of the way.
    mUsb->findChild<QTimer *>("usbSerialPollTimer")->stop();
}

void UsbEndToEndTest::cleanupTestCase()
{
    // Every port is closed (the registry releases its connections) before the mocked bus goes away.
    mUsb.reset();
    mConnections.reset();
    mManager.reset();
    mMonitor.reset();
    qDeleteAll(mSpeakers);
    mSpeakers.clear();
    mBed.reset();
}

QString UsbEndToEndTest::plugSpeaker(int vendor, int product, const QString &name, const QString &ttyName,
                                     bool notify)
{
    const QString node = mBed->addSerialDevice(vendor, product, name, notify, ttyName);
    if (!node.isEmpty()) {
        mSpeakers.insert(node, new SpeakerSimulator(mBed->masterFd(node)));
    }
    return node;
}

void UsbEndToEndTest::replug(const QString &node, bool notify, MockedSpeakerBed::Socket socket)
{
    // The speaker stays on the same pseudo-terminal.
    QVERIFY(mBed->replugSerialDevice(node, notify, socket));
}

void UsbEndToEndTest::unplug(const QString &node)
{
    mBed->removeSerialDevice(node);
}

void UsbEndToEndTest::speakerAppearsAndBecomesReady()
{
    mHeard.clear();
    const QString node = plugSpeaker();
    QVERIFY(!node.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(mManager->getConnectionNames(), QStringList{node}, TestWaits::EVENT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(mReady, 1, TestWaits::EVENT_MS);
    const auto proxy = mManager->getActiveMerrivo();
    QCOMPARE(proxy->getMerrivoId(), 0);
    QCOMPARE(proxy->getMerrivoConnection()->getMerrivoConnectionState(), MerrivoConnection::TILSO_MODE);
    QVERIFY(
        mSpeakers.value(node)->receivedMessages().contains("<methodCall><name>GetMode</name></methodCall>"));
    mHeard.clear();
    mMonitor->updateConnectionState();
    QCOMPARE(mHeard, QStringList{"one"});
    QCOMPARE(mMonitor->getUsbMerrivos().size(), 1);

    // What the enumerator reports of the port, read from the USB parent.
    const QList<SerialPortInfo> ports = SerialPortEnumerator::getPorts();
    const auto found = std::find_if(ports.begin(), ports.end(),
                                    [&node](const SerialPortInfo &info) { return info.portName == node; });
    QVERIFY(found != ports.end());
    QCOMPARE(found->vendorID, VID);
    QCOMPARE(found->productID, PID);
    QCOMPARE(found->friendName, QString("Ilvo Speaker"));
    QCOMPARE(found->enumName, QString("tty"));
    QVERIFY(found->physName.endsWith("/tty/" + node.mid(5)));
}

void UsbEndToEndTest::secondSpeakerGivesSeveral()
{
    const QString node = plugSpeaker();
    QTRY_COMPARE_WITH_TIMEOUT(mManager->getConnectionNames().size(), 2, TestWaits::EVENT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(mReady, 2, TestWaits::EVENT_MS);
    QVERIFY(mManager->getConnectionNames().contains(node));
    QCOMPARE(mManager->getActiveMerrivoId(), 0);
    mHeard.clear();
    mMonitor->updateConnectionState();
    QCOMPARE(mHeard, QStringList{"many"});
}

void UsbEndToEndTest::removalGivesNone()
{
    const QStringList nodes = mManager->getConnectionNames();
    QCOMPARE(nodes.size(), 2);
    unplug(nodes.first());
    QTRY_COMPARE_WITH_TIMEOUT(mManager->getConnectionNames(), QStringList{nodes.last()}, TestWaits::EVENT_MS);
    QCOMPARE(mHeard.last(), QString("one"));
    unplug(nodes.last());
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getConnectionNames().isEmpty(), TestWaits::EVENT_MS);
    QCOMPARE(mHeard.last(), QString("none"));
    QCOMPARE(mManager->getActiveMerrivoId(), -2);
}

void UsbEndToEndTest::foreignDeviceIgnored()
{
    const QString node = plugSpeaker(0x1234, 0x5678, "Other Gadget");
    QVERIFY(!node.isEmpty());
    QTest::qWait(300);
    mUsb->checkForNewAndRemovedDevices();
    QVERIFY(mManager->getConnectionNames().isEmpty());
    unplug(node);
}

void UsbEndToEndTest::scanSeesReplugUnderSameName_data()
{
    QTest::addColumn<MockedSpeakerBed::Socket>("socket");
    // In another socket the port has another sysfs path; in the same socket only its sysfs folder is new.
    QTest::newRow("another socket") << MockedSpeakerBed::Socket::Another;
    QTest::newRow("the same socket") << MockedSpeakerBed::Socket::Same;
}

void UsbEndToEndTest::scanSeesReplugUnderSameName()
{
    QFETCH(MockedSpeakerBed::Socket, socket);
    sFullScans = 0;
    SerialPortEnumerator::setPortScan(&countedUdevScan, &SerialPortEnumerator::listUsbSerialPorts);
    QSignalSpy added(mManager.get(), &MerrivoManager::merrivoAdded);
    QSignalSpy deleted(mManager.get(), &MerrivoManager::merrivoDeleted);
    const QString node = plugSpeaker(VID, PID, "Ilvo Speaker", "ttyACM", false);
    // Also after a failed check, the next case finds the usual scan and no speaker of this one.
    const auto restore = qScopeGuard([this, node] {
        SerialPortEnumerator::setPortScan(nullptr);
        unplug(node);
    });
    mUsb->checkForNewAndRemovedDevices();
    QCOMPARE(mManager->getConnectionNames(), QStringList{node});
    QCOMPARE(added.count(), 1);
    const int fullScans = sFullScans;

    // Nothing changed: the scans do not enumerate in full, and the speaker keeps its connection.
    mUsb->checkForNewAndRemovedDevices();
    mUsb->checkForNewAndRemovedDevices();
    QCOMPARE(sFullScans, fullScans);
    QCOMPARE(deleted.count(), 0);

    // Unplugged and plugged in again between two scans, with no notification: the same node is a new device,
    // so its connection is replaced and the link comes up with the new one. In the same socket only the
    // port's new sysfs folder tells the two apart.
    replug(node, false, socket);
    mUsb->checkForNewAndRemovedDevices();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(added.count(), 2);
    QCOMPARE(sFullScans, fullScans + 1);
    QCOMPARE(mManager->getConnectionNames(), QStringList{node});
    QTRY_COMPARE_WITH_TIMEOUT(
        mManager->getActiveMerrivo()->getMerrivoConnection()->getMerrivoConnectionState(),
        MerrivoConnection::TILSO_MODE, TestWaits::EVENT_MS);

    // A replug that the notifications announced is theirs alone: the next scan leaves the new connection be.
    replug(node, true, socket);
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 2, TestWaits::EVENT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 3, TestWaits::EVENT_MS);
    mUsb->checkForNewAndRemovedDevices();
    QCOMPARE(deleted.count(), 2);
    QCOMPARE(added.count(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(
        mManager->getActiveMerrivo()->getMerrivoConnection()->getMerrivoConnectionState(),
        MerrivoConnection::TILSO_MODE, TestWaits::EVENT_MS);

    unplug(node);
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getConnectionNames().isEmpty(), TestWaits::EVENT_MS);
}

void UsbEndToEndTest::busyPortRetriedAtEveryScan()
{
    // Another program holds the speaker's port: every scan tries it again, though the ports stay the same.
    const QString node = plugSpeaker(VID, PID, "Ilvo Speaker", "ttyACM", false);
    QSerialPort other(node);
    QVERIFY(other.open(QIODevice::ReadWrite));
    mUsb->checkForNewAndRemovedDevices();
    mUsb->checkForNewAndRemovedDevices();
    QVERIFY(mManager->getConnectionNames().isEmpty());
    other.close();
    mUsb->checkForNewAndRemovedDevices();
    QCOMPARE(mManager->getConnectionNames(), QStringList{node});
    unplug(node);
    QTRY_VERIFY_WITH_TIMEOUT(mManager->getConnectionNames().isEmpty(), TestWaits::EVENT_MS);
}

void UsbEndToEndTest::testModeAdapters()
{
    // The application's own wiring in test mode also takes the PL2303 and Keyspan serial adapters.
    TilsoGlobals::pelkMode = true;
    IoBuilder builder;
    UsbMerrivoStateMonitor monitor;
    builder.buildIoObjects();
    builder.connectUsbMerrivoStateMonitor(&monitor);
    builder.start();
    MerrivoManager *manager = builder.getMerrivoManager();
    // Adapters of the kernel's USB serial drivers are ttyUSB ports.
    const QString prolific = plugSpeaker(0x067B, 0x2303, "USB-Serial Controller", QStringLiteral("ttyUSB"));
    const QString keyspan = plugSpeaker(0x06CD, 0x0121, "Keyspan USA-19HS", QStringLiteral("ttyUSB"));
    QTRY_COMPARE_WITH_TIMEOUT(manager->getConnectionNames().size(), 2, TestWaits::EVENT_MS);
    QVERIFY(manager->getConnectionNames().contains(prolific));
    QVERIFY(manager->getConnectionNames().contains(keyspan));
    // The other chain, not in test mode when it was built, left them alone.
    QVERIFY(mManager->getConnectionNames().isEmpty());
    unplug(prolific);
    unplug(keyspan);
    QTRY_VERIFY_WITH_TIMEOUT(manager->getConnectionNames().isEmpty(), TestWaits::EVENT_MS);
    builder.destroyIoObjects();
    TilsoGlobals::pelkMode = false;
}

void UsbEndToEndTest::builderFindsPresentSpeaker()
{
    // A speaker plugged in before start-up is found by the first scan of the application's own wiring.
    mUsb.reset();
    mConnections.reset();
    mManager.reset();
    mMonitor.reset();
    const QString node = plugSpeaker(VID, PID, "Ilvo Speaker");
    IoBuilder builder;
    UsbMerrivoStateMonitor monitor;
    int one = 0;
    connect(&monitor, &UsbMerrivoStateMonitor::oneUsbMerrivoConnected, this, [&one]() { ++one; });
    builder.buildIoObjects();
    builder.connectUsbMerrivoStateMonitor(&monitor);
    builder.start();
    QCOMPARE(builder.getMerrivoManager()->getConnectionNames(), QStringList{node});
    QTRY_COMPARE_WITH_TIMEOUT(
        builder.getMerrivoManager()->getActiveMerrivo()->getMerrivoConnection()->getMerrivoConnectionState(),
        MerrivoConnection::TILSO_MODE, TestWaits::EVENT_MS);
    QVERIFY(one >= 1);
    builder.destroyIoObjects();
    unplug(node);
}

QTEST_GUILESS_MAIN(UsbEndToEndTest)
#include "UsbEndToEndTest.moc"
