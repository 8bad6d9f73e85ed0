/*
 * Fakes the speaker's serial link for tests. write() records accepted requests and, from
 * per-method scripted replies, has injectReply() queue an answer that deliver() hands to the proxy
 * on a later event-loop pass. The link state changes only through setState() or
 * recoverConnection(), and it gates write(). Stray bytes stand in for unread input that read()
 * drains.
 */
#include "FakeMerrivoConnection.h"

#include "MerrivoProxy.h"

#include <QPointer>
#include <QRegularExpression>

FakeMerrivoConnection::FakeMerrivoConnection(const QString &name, QObject *parent)
    : MerrivoConnection(parent), mName(name)
{
}

FakeMerrivoConnection::~FakeMerrivoConnection() = default;

bool FakeMerrivoConnection::open()
{
    mOpen = mOpenResult;
    return mOpenResult;
}

bool FakeMerrivoConnection::isOpen()
{
    return mOpen;
}

void FakeMerrivoConnection::close()
{
    mOpen = false;
}

qint64 FakeMerrivoConnection::read(char *data, qint64 maxSize)
{
    // Drains at most maxSize bytes from the front: with 5 stray bytes and maxSize 3, three are
    // copied and two remain.
    const qint64 count = qMin<qint64>(maxSize, mStray.size());
    memcpy(data, mStray.constData(), size_t(count));
    mStray.remove(0, int(count));
    return count;
}

qint64 FakeMerrivoConnection::bytesAvailable()
{
    return mStray.size();
}

void FakeMerrivoConnection::clearInputBuffer()
{
    mEvents.append(QStringLiteral("clearInput"));
    mStray.clear();
}

bool FakeMerrivoConnection::write(const QByteArray &bytes)
{
    // A refused write returns true and is not recorded.
    if (mState != TILSO_MODE || mFailWrites) {
        return true;
    }
    mWritten.append(bytes);
    mEvents.append(QStringLiteral("write"));
    const QString method = methodOf(bytes);
    auto found = mScript.find(method);
    // Scripted replies are used in order and the last repeats: with A then B scripted, successive
    // writes get A, B, B, B.
    if (found != mScript.end() && !found->isEmpty()) {
        injectReply(found->size() > 1 ? found->takeFirst() : found->first());
    }
    return false;
}

void FakeMerrivoConnection::recoverConnection()
{
    ++mRecoverCount;
    mEvents.append(QStringLiteral("recover"));
    setState(ENTRY);
}

int FakeMerrivoConnection::getConnectionType()
{
    return 1;
}

QString FakeMerrivoConnection::getConnectionName()
{
    return mName;
}

MerrivoConnection::MerrivoConnectionState FakeMerrivoConnection::getMerrivoConnectionState()
{
    return mState;
}

void FakeMerrivoConnection::setState(MerrivoConnectionState state)
{
    // As a real link: no-power clears a restart report (the two are never announced together).
    if (state == NO_POWER) {
        stopMerrivoNeedsRebootTimer();
    }
    mState = state;
    emit connectionStateSet(state);
}

void FakeMerrivoConnection::injectReply(const QByteArray &line)
{
    // The guard drops the queued reply if the connection is deleted before the event loop runs it.
    QPointer<FakeMerrivoConnection> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, line]() {
            if (self) {
                self->deliver(line);
            }
        },
        Qt::QueuedConnection);
}

void FakeMerrivoConnection::deliver(const QByteArray &line)
{
    // The proxy is held weakly; when it is gone the line is dropped.
    const QSharedPointer<MerrivoProxy> proxy = mMerrivoProxy.toStrongRef();
    if (proxy) {
        proxy->receiveMessage(line);
    }
}

void FakeMerrivoConnection::scriptReply(const QString &method, const QByteArray &line)
{
    mScript[method].append(line);
}

void FakeMerrivoConnection::clearRecord()
{
    mWritten.clear();
    mEvents.clear();
    mRecoverCount = 0;
}

QString FakeMerrivoConnection::methodOf(const QByteArray &request)
{
    // Anchored at the start: <methodCall><name>GetSwVer</name>... gives GetSwVer, and any other
    // text gives an empty name.
    static const QRegularExpression name(QStringLiteral("^<methodCall><name>([^<]*)</name>"));
    const QRegularExpressionMatch match = name.match(QString::fromUtf8(request));
    return match.hasMatch() ? match.captured(1) : QString();
}
