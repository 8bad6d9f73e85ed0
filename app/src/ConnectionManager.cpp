/*
 * Opens serial connections to speakers and hands them to the MerrivoManager; this class keeps only
 * signal wiring. addSerialConnection opens the port, wires it to the UsbMerrivoStateMonitor,
 * registers it and arranges its removal when the port is lost. Neither pointer is owned, and both
 * are set from outside. Without the manager, each add, delete or name query logs and does nothing.
 * Without the monitor, a new connection is still registered but not wired.
 */
#include "ConnectionManager.h"

#include "MerrivoManager.h"
#include "SerialPortConnection.h"
#include "UsbMerrivoStateMonitor.h"

#include <QDebug>

ConnectionManager::ConnectionManager(QObject *parent) : QObject(parent) {}

ConnectionManager::ConnectionManager(MerrivoManager *manager, QObject *parent)
    : QObject(parent), mMerrivoManager(manager)
{
}

ConnectionManager::~ConnectionManager() = default;

void ConnectionManager::setMerrivoManager(MerrivoManager *manager)
{
    mMerrivoManager = manager;
}

void ConnectionManager::setUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor)
{
    mUsbMerrivoStateMonitor = monitor;
}

bool ConnectionManager::addSerialConnection(const QString &portName)
{
    if (!haveMerrivoManager("addSerialConnection")) {
        return false;
    }
    // Rejected before any connection object is made.
    if (portName.isEmpty()) {
        qWarning() << "Tried to open a serial port with an empty name!";
        return false;
    }
    QSharedPointer<MerrivoConnection> connection(new SerialPortConnection(portName));
    if (connection.isNull()) {
        qCritical() << "Failed to create a SerialPortConnection!";
        return false;
    }
    if (!connection->open()) {
        qDebug().noquote() << "Failed to open the serial port named \"" + portName + "\"!";
        return false;
    }
    makeConnections(connection);
    // After this function returns, only references held elsewhere keep the connection alive; the
    // lambda below holds just a weak one.
    mMerrivoManager->connectionAdded(connection);
    // The object was created as a SerialPortConnection above, which this static_cast relies on.
    auto *serial = static_cast<SerialPortConnection *>(connection.data());
    connect(serial, &SerialPortConnection::sigMerrivoHasBadBCOVersion, mMerrivoManager,
            &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso);
    // A port that could not be reopened after an error: the connection goes, and the scan finds the port
    // again while it is present. Queued: the link reports it from inside its own state machine.
    const QWeakPointer<MerrivoConnection> lost = connection.toWeakRef();
    connect(
        serial, &SerialPortConnection::sigPortLost, this, [this, lost]() { removeLostConnection(lost); },
        Qt::QueuedConnection);
    return true;
}

void ConnectionManager::removeLostConnection(const QWeakPointer<MerrivoConnection> &lost)
{
    // Only this very connection: its port name may already belong to a newer one.
    const QSharedPointer<MerrivoConnection> connection = lost.toStrongRef();
    // Null when every strong reference went before the queued call ran; then there is nothing left
    // to remove.
    if (connection.isNull() || !mMerrivoManager) {
        return;
    }
    const QList<QSharedPointer<MerrivoProxy>> proxies = mMerrivoManager->getMerrivos();
    for (const QSharedPointer<MerrivoProxy> &proxy : proxies) {
        // Matched by pointer, not by name, and every proxy on this connection is deleted; the loop
        // runs over a local copy of the list, so deleting inside it does not disturb the
        // iteration.
        if (proxy && proxy->getMerrivoConnection() == connection) {
            qWarning().noquote() << "Serial port" << connection->getConnectionName()
                                 << "could not be opened again; its connection is removed.";
            mMerrivoManager->deleteMerrivo(proxy->getMerrivoId());
        }
    }
}

void ConnectionManager::makeConnections(QSharedPointer<MerrivoConnection> connection)
{
    if (!mUsbMerrivoStateMonitor || connection.isNull()) {
        qCritical() << "UsbMerrivoStateMonitor or connection is null!";
        return;
    }
    // Both state signals feed the same monitor slot; requestMessageSent is forwarded as this
    // object's own signal.
    connect(connection.data(), &MerrivoConnection::connectionStateSet, mUsbMerrivoStateMonitor,
            &UsbMerrivoStateMonitor::updateConnectionState);
    connect(connection.data(), &MerrivoConnection::merrivoNeedsReboot, mUsbMerrivoStateMonitor,
            &UsbMerrivoStateMonitor::updateConnectionState);
    connect(connection.data(), &MerrivoConnection::requestMessageSent, this,
            &ConnectionManager::requestMessageSent);
}

void ConnectionManager::deleteSerialConnection(const QString &portName)
{
    if (haveMerrivoManager("deleteSerialConnection")) {
        mMerrivoManager->connectionDeleted(portName);
    }
}

QStringList ConnectionManager::getConnectionNames()
{
    if (!haveMerrivoManager("getConnectionNames")) {
        return QStringList();
    }
    return mMerrivoManager->getConnectionNames();
}

bool ConnectionManager::haveMerrivoManager(const char *caller)
{
    if (mMerrivoManager) {
        return true;
    }
    // Logs, for example, ConnectionManager::getConnectionNames - mMerrivoManager is null!
    qCritical().noquote() << QStringLiteral("ConnectionManager::") + QLatin1String(caller) +
                                 QStringLiteral(" - mMerrivoManager is null!");
    return false;
}
