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
    mMerrivoManager->connectionAdded(connection);
    connect(static_cast<SerialPortConnection *>(connection.data()),
            &SerialPortConnection::sigMerrivoHasBadBCOVersion, mMerrivoManager,
            &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso);
    return true;
}

void ConnectionManager::makeConnections(QSharedPointer<MerrivoConnection> connection)
{
    if (!mUsbMerrivoStateMonitor || connection.isNull()) {
        qCritical() << "UsbMerrivoStateMonitor or connection is null!";
        return;
    }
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
    qCritical().noquote() << QStringLiteral("ConnectionManager::") + QLatin1String(caller) +
                                 QStringLiteral(" - mMerrivoManager is null!");
    return false;
}
