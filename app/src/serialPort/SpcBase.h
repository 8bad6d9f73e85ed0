#ifndef SPCBASE_H
#define SPCBASE_H

#include "MerrivoConnection.h"

#include <QByteArray>
#include <QSharedPointer>
#include <QState>
#include <QTimer>

class SerialPortAdapter;
class SpcSignalEmitter;

// Base of every link state: the port I/O (settings, reading into the shared input buffer, cutting lines at
// "\r\n", sending with "\r") and the traffic log with the secret values masked. A message to send that holds
// a carriage return or line feed is refused: it would put a second line, another command, on the wire. The
// states of one connection share the port, the input buffer, the response timer (owned by the connection) and
// the signal emitter.
class SpcBase : public QState
{
    Q_OBJECT
public:
    SpcBase(MerrivoConnection::MerrivoConnectionState state, QSharedPointer<SerialPortAdapter> port,
            QSharedPointer<QByteArray> inputBuffer, QTimer *responseTimer,
            QSharedPointer<SpcSignalEmitter> emitter);
    ~SpcBase() override;

    virtual bool open();
    virtual bool isOpen();
    virtual void close();
    virtual qint64 read(char *data, qint64 maxSize);
    virtual qint64 bytesAvailable();
    virtual void clearInputBuffer();
    // True when the bytes were NOT sent; refused in every state but method-call mode.
    virtual bool write(const QByteArray &bytes);
    virtual bool isSerialPortName(const QString &name);
    virtual void fetchBytesFromExternalSerialPort();
    // Appends received bytes to the input buffer; a buffer that then holds more than the limit is cleared.
    void appendToInputBuffer(const QByteArray &bytes);
    virtual bool processIncoming();
    virtual QByteArray getTilsoResponse();
    virtual MerrivoConnection::MerrivoConnectionState getMerrivoConnectionState();
    virtual void startResponseTimer();
    virtual void stopResponseTimer();
    // Sends the probe; a port closed after an error is opened again first.
    virtual void sendGetModeMessage();
    virtual void goToSpcEntryState();
    virtual void goToSpcNoResponseState();
    // True on failure; a message holding "\r" or "\n" is refused before it is reported sent or logged.
    virtual bool reallySendBytesToMerrivo(const QByteArray &bytes);
    virtual bool nextMessage(QByteArray &line);
    virtual void logMessageFromMerrivo(const QByteArray &bytes);
    virtual void logMessageFromTilso(const QByteArray &bytes);

    static constexpr int READ_CHUNK_SIZE = 20;
    static constexpr int MAX_INPUT_BUFFER_SIZE = 20000;

protected:
    // Compares each complete line with the probe replies and emits the matching transition.
    bool recogniseProbeReplies();

    QSharedPointer<SerialPortAdapter> mPort;
    QSharedPointer<QByteArray> mInputBuffer;
    QTimer *const mResponseTimer;
    QSharedPointer<SpcSignalEmitter> mEmitter;
    const MerrivoConnection::MerrivoConnectionState mConnectionState;
};

#endif // SPCBASE_H
