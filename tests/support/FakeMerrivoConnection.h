#ifndef FAKEMERRIVOCONNECTION_H
#define FAKEMERRIVOCONNECTION_H

#include "MerrivoConnection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

// A connection without a port: records every line written, has a link state set by the test, and hands
// injected reply lines to its proxy on a later pass of the event loop (never from inside write()).
class FakeMerrivoConnection : public MerrivoConnection
{
    Q_OBJECT
public:
    explicit FakeMerrivoConnection(const QString &name = QStringLiteral("/dev/fake0"),
                                   QObject *parent = nullptr);
    ~FakeMerrivoConnection() override;

    bool open() override;
    bool isOpen() override;
    void close() override;
    qint64 read(char *data, qint64 maxSize) override;
    qint64 bytesAvailable() override;
    void clearInputBuffer() override;
    // Refused (true) unless the link state is method-call mode and writes are not set to fail.
    bool write(const QByteArray &bytes) override;
    // Counts the call and moves the link to ENTRY, as a real link does.
    void recoverConnection() override;
    int getConnectionType() override;
    QString getConnectionName() override;
    MerrivoConnectionState getMerrivoConnectionState() override;

    // Sets the link state and announces it (connectionStateSet), as a link entering a state does; no-power
    // clears a restart report, as on a real link.
    void setState(MerrivoConnectionState state);
    void setOpenResult(bool result) { mOpenResult = result; }
    void setFailWrites(bool fail) { mFailWrites = fail; }
    // Unread bytes the proxy will find before its next send.
    void setStrayBytes(const QByteArray &bytes) { mStray = bytes; }

    // Hands the line to the proxy on the next pass of the event loop.
    void injectReply(const QByteArray &line);
    // Hands the line to the proxy at once.
    void deliver(const QByteArray &line);
    // After a write of this method, its reply is injected (the last one repeats once the list runs out).
    void scriptReply(const QString &method, const QByteArray &line);
    void clearScript() { mScript.clear(); }

    QList<QByteArray> written() const { return mWritten; }
    QByteArray lastWritten() const { return mWritten.isEmpty() ? QByteArray() : mWritten.last(); }
    // "write", "recover", "clearInput" in the order they happened.
    QStringList events() const { return mEvents; }
    int recoverCount() const { return mRecoverCount; }
    void clearRecord();

    // The method name of a written request ("" for raw text).
    static QString methodOf(const QByteArray &request);

private:
    QString mName;
    MerrivoConnectionState mState = ENTRY;
    bool mOpen = false;
    bool mOpenResult = true;
    bool mFailWrites = false;
    QByteArray mStray;
    QList<QByteArray> mWritten;
    QStringList mEvents;
    int mRecoverCount = 0;
    QHash<QString, QList<QByteArray>> mScript;
};

#endif // FAKEMERRIVOCONNECTION_H
