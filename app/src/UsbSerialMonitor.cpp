/*
 * Keeps the connection manager's serial connections in step with the serial ports that are plugged
 * in. Hot-plug signals from the enumerator and a repeating poll scan lead to the same checks. A
 * port that passes isManagedDevice gets a serial connection added under its port name, and a
 * connection whose port name is no longer present is deleted. Nothing happens before start() has
 * run or while no connection manager is set, although the enumerator's signals are wired in the
 * constructor.
 */
#include "UsbSerialMonitor.h"

#include "ConnectionManager.h"
#include "TilsoGlobals.h"

#include <QDebug>

UsbSerialMonitor::UsbSerialMonitor(ConnectionManager *manager, QObject *parent)
    : QObject(parent), mEnumerator(this), mPollTimer(this), mConnectionManager(manager)
{
    mPollTimer.setObjectName(QStringLiteral("usbSerialPollTimer"));
    connect(&mEnumerator, &SerialPortEnumerator::deviceDiscovered, this,
            &UsbSerialMonitor::onDeviceDiscovered);
    connect(&mEnumerator, &SerialPortEnumerator::deviceRemoved, this, &UsbSerialMonitor::onDeviceRemoved);
}

UsbSerialMonitor::~UsbSerialMonitor() = default;

void UsbSerialMonitor::start()
{
    // mStarted is set only after notifications are set up, so a notification handled earlier is
    // dropped. The scan right after it covers the ports already present.
    enablePolling();
    mEnumerator.setUpNotifications();
    mStarted = true;
    checkForNewAndRemovedDevices();
}

void UsbSerialMonitor::enablePolling()
{
    // Qt::UniqueConnection keeps a second call from wiring the timeout twice, which would run two
    // scans on each tick.
    connect(&mPollTimer, &QTimer::timeout, this, &UsbSerialMonitor::checkForNewAndRemovedDevices,
            Qt::UniqueConnection);
    mPollTimer.setSingleShot(false);
    mPollTimer.setInterval(POLL_INTERVAL_MS);
    mPollTimer.start();
}

void UsbSerialMonitor::setConnectionManager(ConnectionManager *manager)
{
    mConnectionManager = manager;
}

QList<QPair<int, int>> UsbSerialMonitor::getVendorProductIds()
{
    return mVendorProductIds;
}

void UsbSerialMonitor::setVendorProductIds(QList<QPair<int, int>> &ids)
{
    mVendorProductIds = ids;
}

bool UsbSerialMonitor::isManagedDevice(const SerialPortInfo &portInfo)
{
    // A port counts when its exact (vendor, product) pair is listed. While the list is empty, no
    // port passes this test.
    if (mVendorProductIds.contains(qMakePair(portInfo.vendorID, portInfo.productID))) {
        return true;
    }
    // Otherwise a port counts only in pelkMode, and only when both substrings are found,
    // case-insensitively, in the friendly and the physical name.
    return TilsoGlobals::pelkMode &&
           portInfo.friendName.contains(QLatin1String("Keyspan"), Qt::CaseInsensitive) &&
           portInfo.physName.contains(QLatin1String("19H"), Qt::CaseInsensitive);
}

void UsbSerialMonitor::onDeviceDiscovered(SerialPortInfo portInfo)
{
    if (!mStarted || !haveConnectionManager("onDeviceDiscovered")) {
        return;
    }
    // A port name already among the connections is not added again, so the repeated discoveries
    // from notifications and from every scan add one connection per port.
    if (isManagedDevice(portInfo) && !mConnectionManager->getConnectionNames().contains(portInfo.portName)) {
        addOrvexDevice(portInfo.portName);
    }
}

void UsbSerialMonitor::onDeviceRemoved(SerialPortInfo portInfo)
{
    if (!mStarted || !haveConnectionManager("onDeviceRemoved")) {
        return;
    }
    // Removal keys on the port name alone and does not consult isManagedDevice.
    if (mConnectionManager->getConnectionNames().contains(portInfo.portName)) {
        removeOrvexDevice(portInfo.portName);
    }
}

void UsbSerialMonitor::checkForNewAndRemovedDevices()
{
    if (!mStarted || !haveConnectionManager("checkForNewAndRemovedDevices")) {
        return;
    }
    QStringList replaced;
    const QList<SerialPortInfo> ports = mEnumerator.currentPorts(replaced);
    // A port unplugged and plugged in again since the last scan, unannounced, keeps its name but is another
    // device: its old connection goes before the port is offered again.
    const QStringList connected = mConnectionManager->getConnectionNames();
    for (const QString &name : replaced) {
        if (connected.contains(name)) {
            removeOrvexDevice(name);
        }
    }
    QStringList present;
    for (const SerialPortInfo &port : ports) {
        present.append(port.portName);
        // Each present port goes through the same filter as a hot-plug discovery. The names are
        // fetched again inside it, so a connection just removed for a replaced port is added back
        // when the port still passes.
        onDeviceDiscovered(port);
    }
    // Names are read again after the additions. Any connection whose name matches no present port
    // is deleted, so when no ports are present every listed connection goes.
    const QStringList names = mConnectionManager->getConnectionNames();
    for (const QString &name : names) {
        if (!present.contains(name)) {
            removeOrvexDevice(name);
        }
    }
}

void UsbSerialMonitor::addOrvexDevice(const QString &portName)
{
    if (haveConnectionManager("addOrvexDevice")) {
        mConnectionManager->addSerialConnection(portName);
    }
}

void UsbSerialMonitor::removeOrvexDevice(const QString &portName)
{
    if (haveConnectionManager("removeOrvexDevice")) {
        mConnectionManager->deleteSerialConnection(portName);
    }
}

bool UsbSerialMonitor::haveConnectionManager(const char *caller)
{
    if (mConnectionManager) {
        return true;
    }
    // The log names the caller, and callers then skip their work instead of using the null
    // pointer.
    qCritical().noquote() << QStringLiteral("UsbSerialMonitor::") + QLatin1String(caller) +
                                 QStringLiteral(" - mConnectionManager is null!");
    return false;
}
