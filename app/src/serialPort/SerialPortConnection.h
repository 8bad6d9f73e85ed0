#ifndef SERIALPORTCONNECTION_H
#define SERIALPORTCONNECTION_H

#include "MerrivoConnection.h"

#include <QSharedPointer>

class QStateMachine;
class SerialPortAdapter;
class SpcBase;
class SpcPreStateMachine;

// The link to one speaker over one serial port. Every I/O operation is delegated to the current state of
// the link's state machine; only method-call mode hands lines to the proxy and lets writes through.
class SerialPortConnection : public MerrivoConnection
{
    Q_OBJECT
public:
    explicit SerialPortConnection(const QString &portName, QObject *parent = nullptr);
    ~SerialPortConnection() override;

    bool open() override;
    bool isOpen() override;
    void close() override;
    qint64 read(char *data, qint64 maxSize) override;
    qint64 bytesAvailable() override;
    void clearInputBuffer() override;
    bool write(const QByteArray &bytes) override;
    void recoverConnection() override;
    int getConnectionType() override;
    QString getConnectionName() override;
    bool processedQueuedMessage() override;
    MerrivoConnectionState getMerrivoConnectionState() override;

    virtual SpcBase *getCurrentState();

    static constexpr int RESPONSE_TIMEOUT_MS = 1000;
    static constexpr int NEEDS_REBOOT_TIMEOUT_MS = 3000;

public slots:
    virtual bool serialPortHasBytesToRead();
    virtual void responseTimerFired();
    virtual void spcEntryEntered();
    virtual void spcTilsoModeEntered();
    virtual void spcNoPowerEntered();
    virtual void spcNoPowerExited();
    virtual void spcNoResponseEntered();
    virtual void spcPreStateMachineEntered();
    virtual void spcTapModeEntered();
    // The port failed and was closed; the link takes it up again at its next probe.
    virtual void serialPortClosedAfterError();

signals:
    void sigMerrivoHasBadBCOVersion(bool bad);
    // The port was closed after an error and could not be opened again: the connection is finished.
    void sigPortLost();

protected:
    virtual void initialize(const QString &portName);

private:
    QStateMachine *mMachine = nullptr;
    SpcPreStateMachine *mPreState = nullptr;
    QSharedPointer<SerialPortAdapter> mPort;
};

#endif // SERIALPORTCONNECTION_H
