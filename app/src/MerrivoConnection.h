#ifndef MERRIVOCONNECTION_H
#define MERRIVOCONNECTION_H

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWeakPointer>

class MerrivoProxy;

// The link to one speaker as the rest of the application sees it. The defaults are what a connection
// without a real link answers; SerialPortConnection is the implementation over a serial port.
class MerrivoConnection : public QObject
{
    Q_OBJECT
public:
    enum MerrivoConnectionState
    {
        TILSO_MODE = 0,
        TAP_MODE = 1,
        NO_POWER = 2,
        NO_RESPONSE = 3,
        ENTRY = 4
    };
    Q_ENUM(MerrivoConnectionState)

    explicit MerrivoConnection(QObject *parent = nullptr);
    ~MerrivoConnection() override;

    virtual bool open();
    virtual bool isOpen();
    virtual void close();
    virtual qint64 read(char *data, qint64 maxSize);
    virtual qint64 bytesAvailable();
    virtual void clearInputBuffer();
    // True when the bytes were NOT sent.
    virtual bool write(const QByteArray &bytes);
    virtual void recoverConnection();
    virtual int getConnectionType();
    virtual QString getConnectionName();
    virtual bool processedQueuedMessage();
    virtual MerrivoConnectionState getMerrivoConnectionState();
    virtual QWeakPointer<MerrivoProxy> getMerrivoProxy();
    virtual void setMerrivoProxy(QWeakPointer<MerrivoProxy> proxy);

    // The speaker has not answered for the restart time. A link never reports this together with the
    // no-power state: entering no-power clears it. The dialog machine relies on that, since its idle state
    // opens the restart page on needs-restart, the restart page returns to idle on needs-power and the idle
    // state announces the state again: one announcement of both would go round for ever.
    bool getMerrivoNeedsReboot() const;

public slots:
    virtual void startMerrivoNeedsRebootTimer();
    virtual void stopMerrivoNeedsRebootTimer();
    virtual void merrivoNeedsRebootTimeout();

signals:
    void connectionStateSet(MerrivoConnection::MerrivoConnectionState newState);
    void merrivoNeedsReboot();
    void requestMessageSent();
    // The port failed and was closed: whatever was awaited from the speaker will not come.
    void portFailed();

protected:
    QWeakPointer<MerrivoProxy> mMerrivoProxy;
    QTimer mNeedsRebootTimer;
    bool mMerrivoNeedsReboot = false;
};

Q_DECLARE_METATYPE(MerrivoConnection::MerrivoConnectionState)

#endif // MERRIVOCONNECTION_H
