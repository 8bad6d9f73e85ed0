/*
 * Base connection that answers as a link to no real port. open and isOpen report false, read
 * returns -1, nothing is available and write returns true, which by the header's rule means the
 * bytes were not sent. The restart flag is cleared by both the start and stop slots and is set
 * only in merrivoNeedsRebootTimeout, which also emits merrivoNeedsReboot. The weak proxy pointer
 * lets the connection reach its proxy without keeping it alive.
 */
#include "MerrivoConnection.h"

#include "MerrivoProxy.h"

#include <QDebug>

MerrivoConnection::MerrivoConnection(QObject *parent) : QObject(parent), mNeedsRebootTimer(this)
{
    // Registering the enum lets connectionStateSet carry it over queued connections.
    qRegisterMetaType<MerrivoConnection::MerrivoConnectionState>();
    mNeedsRebootTimer.setObjectName(QStringLiteral("merrivoNeedsRebootTimer"));
}

MerrivoConnection::~MerrivoConnection() = default;

bool MerrivoConnection::open()
{
    return false;
}

bool MerrivoConnection::isOpen()
{
    return false;
}

void MerrivoConnection::close() {}

qint64 MerrivoConnection::read(char *, qint64)
{
    return -1;
}

qint64 MerrivoConnection::bytesAvailable()
{
    return 0;
}

void MerrivoConnection::clearInputBuffer() {}

// True reports a failed send, so sendMessage on a link without a real port returns
// REQUEST_SEND_FAILED.
bool MerrivoConnection::write(const QByteArray &)
{
    return true;
}

void MerrivoConnection::recoverConnection() {}

int MerrivoConnection::getConnectionType()
{
    return 2;
}

QString MerrivoConnection::getConnectionName()
{
    return QString();
}

bool MerrivoConnection::processedQueuedMessage()
{
    return false;
}

MerrivoConnection::MerrivoConnectionState MerrivoConnection::getMerrivoConnectionState()
{
    return ENTRY;
}

QWeakPointer<MerrivoProxy> MerrivoConnection::getMerrivoProxy()
{
    // A null pointer is logged but still returned, so callers must check it before use.
    if (mMerrivoProxy.isNull()) {
        qWarning() << "MerrivoConnection::getMerrivoProxy: Fetching a null pointer to MerrivoProxy.";
    }
    return mMerrivoProxy;
}

void MerrivoConnection::setMerrivoProxy(QWeakPointer<MerrivoProxy> proxy)
{
    mMerrivoProxy = proxy;
}

bool MerrivoConnection::getMerrivoNeedsReboot() const
{
    return mMerrivoNeedsReboot;
}

void MerrivoConnection::startMerrivoNeedsRebootTimer()
{
    // Starting again clears any earlier timeout, so the flag only reports a timeout from the
    // current run of the timer.
    mMerrivoNeedsReboot = false;
    mNeedsRebootTimer.start();
}

void MerrivoConnection::stopMerrivoNeedsRebootTimer()
{
    mMerrivoNeedsReboot = false;
    mNeedsRebootTimer.stop();
}

void MerrivoConnection::merrivoNeedsRebootTimeout()
{
    mMerrivoNeedsReboot = true;
    emit merrivoNeedsReboot();
}
