/*
 * Unit tests for MerrivoConnection with no serial link attached, covering three things: what a
 * default-constructed connection reports, how its needs-reboot flag follows its timer, and its
 * weak back pointer to a MerrivoProxy. Each test builds its own connection, so no state carries
 * from one test to the next.
 */
#include "MerrivoConnection.h"
#include "MerrivoProxy.h"
#include "MessageCapture.h"

#include <QSignalSpy>
#include <QtTest>

class tst_MerrivoConnection : public QObject
{
    Q_OBJECT

private slots:
    void bareConnectionRefusesEverything();
    void needsRebootFlagFollowsTimer();
    void expiredProxyPointerWarns();
};

// A fresh connection starts in ENTRY. The test expects write to report true even though read
// returns -1 and open fails, along with connection type 2 and an empty name.
void tst_MerrivoConnection::bareConnectionRefusesEverything()
{
    MerrivoConnection connection;
    char buffer[4];
    QCOMPARE(connection.getMerrivoConnectionState(), MerrivoConnection::ENTRY);
    QVERIFY(connection.write("x"));
    QCOMPARE(connection.read(buffer, 4), qint64(-1));
    QVERIFY(!connection.open());
    QCOMPARE(connection.getConnectionType(), 2);
    QVERIFY(connection.getConnectionName().isEmpty());
}

// The timeout slot is called by hand instead of waiting for the interval. The flag is set and
// announced once, and stopping the timer clears it. A timeout that arrives while stopped, followed
// by a restart, must still leave the flag false.
void tst_MerrivoConnection::needsRebootFlagFollowsTimer()
{
    MerrivoConnection connection;
    QSignalSpy needsReboot(&connection, &MerrivoConnection::merrivoNeedsReboot);
    QTimer *timer = connection.findChild<QTimer *>("merrivoNeedsRebootTimer");
    QVERIFY(timer);
    connection.startMerrivoNeedsRebootTimer();
    QVERIFY(timer->isActive());
    // The serial link connects the timer's expiry to this slot.
    connection.merrivoNeedsRebootTimeout();
    QVERIFY(connection.getMerrivoNeedsReboot());
    QCOMPARE(needsReboot.count(), 1);
    connection.stopMerrivoNeedsRebootTimer();
    QVERIFY(!connection.getMerrivoNeedsReboot());
    connection.merrivoNeedsRebootTimeout();
    connection.startMerrivoNeedsRebootTimer();
    QVERIFY(!connection.getMerrivoNeedsReboot());
}

// Resetting the only strong owner empties the connection's weak reference. The capture is made
// after the reset, so the check sees the warning raised by the null fetch.
void tst_MerrivoConnection::expiredProxyPointerWarns()
{
    MerrivoConnection connection;
    QSharedPointer<MerrivoProxy> proxy(new MerrivoProxy(5));
    connection.setMerrivoProxy(proxy.toWeakRef());
    QCOMPARE(connection.getMerrivoProxy().toStrongRef(), proxy);
    proxy.reset();
    MessageCapture capture;
    QVERIFY(connection.getMerrivoProxy().isNull());
    QVERIFY(capture.warnings().contains(
        "MerrivoConnection::getMerrivoProxy: Fetching a null pointer to MerrivoProxy."));
}

QTEST_GUILESS_MAIN(tst_MerrivoConnection)
#include "tst_MerrivoConnection.moc"
