/*
 * Tests MerrivoManager's bookkeeping and the signals UsbMerrivoStateMonitor derives from it.
 * Connections are added with connectionAdded, removed by name with connectionDeleted, and given
 * ids. Each added connection is wrapped in a MerrivoProxy, and the active one is reported. Results
 * are observed through QSignalSpy, through the Announcements recorder below, and through
 * MessageCapture for logged warnings and criticals. Monitor tests wire the manager's added and
 * deleted signals to updateConnectionState themselves. Each announcement test therefore pins down
 * the exact sequence of monitor signals that an addition, removal or state change produces.
 */
#include "FakeMerrivoConnection.h"
#include "MerrivoManager.h"
#include "MessageCapture.h"
#include "UsbMerrivoStateMonitor.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Returned as a shared pointer so a test can keep its own reference, hand a copy to
// connectionAdded, and inspect the same object afterwards.
QSharedPointer<FakeMerrivoConnection> fake(const QString &name)
{
    return QSharedPointer<FakeMerrivoConnection>(new FakeMerrivoConnection(name));
}

// The monitor's announcements as signal names, in order.
struct Announcements
{
    // Appended in emission order, so a comparison checks the order of the monitor's signals as
    // well as which ones fired.
    QStringList names;
    explicit Announcements(UsbMerrivoStateMonitor &monitor)
    {
        const QList<QPair<const char *, void (UsbMerrivoStateMonitor::*)()>> signalsToWatch = {
            {"none", &UsbMerrivoStateMonitor::noUsbMerrivosConnected},
            {"never", &UsbMerrivoStateMonitor::noUsbMerrivosEverConnected},
            {"one", &UsbMerrivoStateMonitor::oneUsbMerrivoConnected},
            {"many", &UsbMerrivoStateMonitor::manyUsbMerrivosConnected},
            {"needsPower", &UsbMerrivoStateMonitor::usbMerrivoNeedsPower},
            {"hasPower", &UsbMerrivoStateMonitor::usbMerrivoHasPower},
            {"needsReboot", &UsbMerrivoStateMonitor::usbMerrivoNeedsReboot},
            {"noReboot", &UsbMerrivoStateMonitor::usbMerrivoDoesntNeedReboot},
            {"badImage", &UsbMerrivoStateMonitor::sigMerrivoHasBadBCOVersion},
        };
        for (const auto &s : signalsToWatch) {
            const QString name = QString::fromLatin1(s.first);
            // The monitor is the lambda's context object, and name is captured by value so each
            // lambda records its own signal's label.
            QObject::connect(&monitor, s.second, &monitor, [this, name]() { names.append(name); });
        }
    }
    // Clearing after the copy means each check sees only the announcements made since the previous
    // take.
    QStringList take()
    {
        const QStringList result = names;
        names.clear();
        return result;
    }
};

} // namespace

class tst_MerrivoManager : public QObject
{
    Q_OBJECT

private slots:
    void idsAreNeverReused();
    void activeSpeaker();
    void addedComesAfterActiveUpdate();
    void lookupOfUnknownIds();
    void duplicateNameRefused();
    void proxyTimeoutAppliesToExistingProxies();
    void announcements();
    void badImageFlagPersists();
};

// Ids keep counting past deletions. If the first id is n, re-adding the same name gets n+1 and the
// next connection gets n+2.
void tst_MerrivoManager::idsAreNeverReused()
{
    MerrivoManager manager;
    QSignalSpy added(&manager, &MerrivoManager::merrivoAdded);
    auto first = fake("/dev/ttyACM0");
    manager.connectionAdded(first);
    const MerrivoId firstId = manager.getActiveMerrivoId();
    manager.connectionDeleted("/dev/ttyACM0");
    manager.connectionAdded(fake("/dev/ttyACM0"));
    manager.connectionAdded(fake("/dev/ttyACM1"));
    QCOMPARE(added.count(), 3);
    QCOMPARE(added.at(1).first().toInt(), firstId + 1);
    QCOMPARE(added.at(2).first().toInt(), firstId + 2);
    // Only live connections are listed, in the order they were added.
    QCOMPARE(manager.getConnectionNames(), QStringList({"/dev/ttyACM0", "/dev/ttyACM1"}));
    // The connection's back pointer is the proxy the manager made.
    QCOMPARE(first->getMerrivoProxy().toStrongRef().isNull(), true);
}

// With no connections the active id is -2 and the mock proxy is returned. The first connection
// added stays active until it is deleted, then the next one (a+1) takes over. Each change of
// active fires sigNewActiveMerrivo, including the fall back to -2.
void tst_MerrivoManager::activeSpeaker()
{
    MerrivoManager manager;
    QSignalSpy newActive(&manager, &MerrivoManager::sigNewActiveMerrivo);
    QCOMPARE(manager.getActiveMerrivoId(), -2);
    QVERIFY(!manager.isMerrivoConnectedToPc());

    manager.connectionAdded(fake("/dev/a"));
    const MerrivoId a = manager.getActiveMerrivoId();
    QCOMPARE(newActive.count(), 1);
    manager.connectionAdded(fake("/dev/b"));
    QCOMPARE(manager.getActiveMerrivoId(), a);
    QCOMPARE(newActive.count(), 1);

    manager.connectionDeleted("/dev/a");
    QCOMPARE(manager.getActiveMerrivoId(), a + 1);
    QCOMPARE(newActive.count(), 2);
    manager.connectionDeleted("/dev/b");
    QCOMPARE(manager.getActiveMerrivoId(), -2);
    QCOMPARE(newActive.count(), 3);
    QCOMPARE(manager.getActiveMerrivo(), MerrivoProxy::getMockMerrivoProxy());
}

// Inside the merrivoAdded handler the new proxy is already active and already linked both ways to
// its connection. This means the manager finishes that setup before emitting.
void tst_MerrivoManager::addedComesAfterActiveUpdate()
{
    MerrivoManager manager;
    QSharedPointer<MerrivoProxy> seen;
    connect(&manager, &MerrivoManager::merrivoAdded, this,
            [&](MerrivoId) { seen = manager.getActiveMerrivo(); });
    auto connection = fake("/dev/a");
    manager.connectionAdded(connection);
    QVERIFY(seen);
    QCOMPARE(seen->getMerrivoConnection(), connection.staticCast<MerrivoConnection>());
    QCOMPARE(connection->getMerrivoProxy().toStrongRef(), seen);
}

// Id -2 quietly yields the mock proxy. An unknown id such as 7 yields the mock too but logs a
// critical, and a null connection is refused with a critical.
void tst_MerrivoManager::lookupOfUnknownIds()
{
    MerrivoManager manager;
    MessageCapture capture;
    QCOMPARE(manager.getMerrivo(-2), MerrivoProxy::getMockMerrivoProxy());
    QVERIFY(capture.messages(QtCriticalMsg).isEmpty());
    QCOMPARE(manager.getMerrivo(7), MerrivoProxy::getMockMerrivoProxy());
    QCOMPARE(capture.messages(QtCriticalMsg), QStringList{"MerrivoId 7 does not exist!"});
    manager.connectionAdded(QSharedPointer<MerrivoConnection>());
    QVERIFY(capture.messages(QtCriticalMsg)
                .contains("MerrivoManager::connectionAdded passed a null MerrivoConnection!"));
}

// The capture starts after the first addition, so exactly one warning must come from the
// duplicate. The duplicate gets no proxy, no id and no added signal.
void tst_MerrivoManager::duplicateNameRefused()
{
    MerrivoManager manager;
    QSignalSpy added(&manager, &MerrivoManager::merrivoAdded);
    manager.connectionAdded(fake("/dev/a"));
    MessageCapture capture;
    auto second = fake("/dev/a");
    manager.connectionAdded(second);
    QCOMPARE(added.count(), 1);
    QCOMPARE(manager.getMerrivos().size(), 1);
    QCOMPARE(capture.warnings().size(), 1);
    QVERIFY(capture.warnings().first().contains("New connection is not new!"));
    QVERIFY(second->getMerrivoProxy().isNull());
}

// setProxyTimeout takes seconds and is applied to proxies already made: 2 becomes a 2000 ms
// interval. A proxy made after the call still gets the 10000 ms interval.
void tst_MerrivoManager::proxyTimeoutAppliesToExistingProxies()
{
    MerrivoManager manager;
    manager.connectionAdded(fake("/dev/a"));
    manager.setProxyTimeout(2);
    manager.connectionAdded(fake("/dev/b"));
    const auto proxies = manager.getMerrivos();
    QCOMPARE(proxies.at(0)->findChild<QTimer *>("proxyResponseTimer")->interval(), 2000);
    QCOMPARE(proxies.at(1)->findChild<QTimer *>("proxyResponseTimer")->interval(), 10000);
}

// The first update, made before any connection, says "never". Each update with one connection
// reports count, reboot and power in that order. With two connections only "many" is said. After
// deleting a, b is the single connection and reports its own flags. Deleting b gives "none", not
// "never", since a connection has been seen.
void tst_MerrivoManager::announcements()
{
    MerrivoManager manager;
    UsbMerrivoStateMonitor monitor;
    monitor.setMerrivoManager(&manager);
    connect(&manager, &MerrivoManager::merrivoAdded, &monitor,
            &UsbMerrivoStateMonitor::updateConnectionState);
    connect(&manager, &MerrivoManager::merrivoDeleted, &monitor,
            &UsbMerrivoStateMonitor::updateConnectionState);
    Announcements heard(monitor);

    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList{"never"});
    QCOMPARE(monitor.getUsbMerrivo(), MerrivoProxy::getMockMerrivoProxy());

    auto a = fake("/dev/a");
    manager.connectionAdded(a);
    QCOMPARE(heard.take(), QStringList({"one", "noReboot", "hasPower"}));
    QCOMPARE(monitor.getUsbMerrivo()->getMerrivoConnection(), a.staticCast<MerrivoConnection>());

    // Power and reboot changes reach the monitor only through an explicit update, so it is called
    // after each one.
    a->setState(MerrivoConnection::NO_POWER);
    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList({"one", "noReboot", "needsPower"}));
    a->merrivoNeedsRebootTimeout();
    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList({"one", "needsReboot", "needsPower"}));

    manager.connectionAdded(fake("/dev/b"));
    QCOMPARE(heard.take(), QStringList{"many"});
    manager.connectionDeleted("/dev/a");
    QCOMPARE(heard.take(), QStringList({"one", "noReboot", "hasPower"}));
    manager.connectionDeleted("/dev/b");
    QCOMPARE(heard.take(), QStringList{"none"});
}

// Once set, the bad-image state is announced at once and then appended after every later update,
// even with nothing connected. This continues until the manager sends false.
void tst_MerrivoManager::badImageFlagPersists()
{
    MerrivoManager manager;
    UsbMerrivoStateMonitor monitor;
    monitor.setMerrivoManager(&manager);
    connect(&manager, &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso, &monitor,
            &UsbMerrivoStateMonitor::setBadBCOVersionState);
    Announcements heard(monitor);
    manager.connectionAdded(fake("/dev/a"));

    emit manager.sigDisableMerrivoSoftwareUpdateFromTilso(true);
    QCOMPARE(heard.take(), QStringList{"badImage"});
    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList({"one", "noReboot", "hasPower", "badImage"}));
    manager.connectionDeleted("/dev/a");
    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList({"none", "badImage"}));
    emit manager.sigDisableMerrivoSoftwareUpdateFromTilso(false);
    monitor.updateConnectionState();
    QCOMPARE(heard.take(), QStringList{"none"});
}

QTEST_GUILESS_MAIN(tst_MerrivoManager)
#include "tst_MerrivoManager.moc"
