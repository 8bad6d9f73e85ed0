/*
 * Works out the USB state of the speakers from the manager's proxies and announces it as signals.
 * updateConnectionState emits the connection state first and then the firmware-image signal.
 * mEverConnected, once set by any connected count, splits an empty list into "no longer connected"
 * and "never connected".
 */
#include "UsbMerrivoStateMonitor.h"

#include "MerrivoManager.h"

#include <QDebug>

UsbMerrivoStateMonitor::UsbMerrivoStateMonitor(QObject *parent) : QObject(parent) {}

UsbMerrivoStateMonitor::~UsbMerrivoStateMonitor() = default;

QList<QSharedPointer<MerrivoProxy>> UsbMerrivoStateMonitor::getUsbMerrivos()
{
    if (!mMerrivoManager) {
        // qFatal ends the process, so setMerrivoManager must be called before any state is asked
        // for.
        qFatal("UsbMerrivoStateMonitor doesn't have a MerrivoManager!");
    }
    QList<QSharedPointer<MerrivoProxy>> connected;
    const auto proxies = mMerrivoManager->getMerrivos();
    for (const auto &proxy : proxies) {
        if (proxy && proxy->isUsbConnected()) {
            connected.append(proxy);
        }
    }
    return connected;
}

QSharedPointer<MerrivoProxy> UsbMerrivoStateMonitor::getUsbMerrivo()
{
    const auto connected = getUsbMerrivos();
    // With none or several connected, a mock proxy is returned, so callers never get a null
    // pointer from here.
    return connected.size() == 1 ? connected.first() : MerrivoProxy::getMockMerrivoProxy();
}

MerrivoManager *UsbMerrivoStateMonitor::getMerrivoManager()
{
    return mMerrivoManager;
}

void UsbMerrivoStateMonitor::setMerrivoManager(MerrivoManager *manager)
{
    mMerrivoManager = manager;
}

void UsbMerrivoStateMonitor::updateConnectionState()
{
    broadcastState();
    updateBadBCOVersionState();
}

void UsbMerrivoStateMonitor::setBadBCOVersionState(bool state)
{
    qDebug().noquote() << "UsbMerrivoStateMonitor::setBadBCOVersionState( " +
                              QString(state ? "true" : "false") + " )";
    mBadBCOVersion = state;
    updateBadBCOVersionState();
}

void UsbMerrivoStateMonitor::updateBadBCOVersionState()
{
    // The signal is sent again on every state update while the flag stays true, not only when it
    // changes.
    if (mBadBCOVersion) {
        qDebug() << "UsbMerrivoStateMonitor::updateBadBCOVersionState() emit sigMerrivoHasBadBCOVersion";
        emit sigMerrivoHasBadBCOVersion();
    }
}

void UsbMerrivoStateMonitor::broadcastState()
{
    const auto connected = getUsbMerrivos();
    if (connected.size() == 1) {
        mEverConnected = true;
        emit oneUsbMerrivoConnected();
        const QSharedPointer<MerrivoConnection> connection = connected.first()->getMerrivoConnection();
        // Reboot and power signals are sent only in the single-speaker case, each with its
        // opposite, so listeners always get one of each pair.
        if (connection->getMerrivoNeedsReboot()) {
            emit usbMerrivoNeedsReboot();
        } else {
            emit usbMerrivoDoesntNeedReboot();
        }
        if (connection->getMerrivoConnectionState() == MerrivoConnection::NO_POWER) {
            emit usbMerrivoNeedsPower();
        } else {
            emit usbMerrivoHasPower();
        }
    } else if (connected.size() > 1) {
        mEverConnected = true;
        emit manyUsbMerrivosConnected();
    } else if (mEverConnected) {
        emit noUsbMerrivosConnected();
    } else {
        emit noUsbMerrivosEverConnected();
    }
}
