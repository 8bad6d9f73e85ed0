/*
 * Gives every link state its shared port handling. The port is drained in chunks into the shared
 * input buffer, and complete lines are cut off the buffer's front. Lines that match the probe
 * replies are turned into transition signals on the shared emitter. Subclasses override the entry
 * hooks and individual methods; the base refuses plain writes and returns an empty Tilso response.
 */
#include "SpcBase.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "MerrivoMessages.h"
#include "MethodNames.h"
#include "PelkMessageEmitter.h"
#include "SerialPortAdapter.h"
#include "SpcSignalEmitter.h"
#include "TagNames.h"
#include "TilsoRequestMessage.h"
#include "TrafficLine.h"

#include <QDebug>

namespace {

// Hands the line to the traffic log window, then writes it to the log file, as text made only when the file
// takes it.
void logTraffic(const TrafficLine &line, const char *prefix)
{
    // The log window always gets the line; the text for the file is built only when info logging
    // is on.
    PelkMessageEmitter::emitter()->logTilsoMessage(line);
    OrvexCommon::ILogger *logger = OrvexCommon::LoggerFactory::Instance()->CreateLogger();
    if (logger->WritesInfo()) {
        logger->LogInfo(QLatin1String(prefix) + line.text());
    }
}

} // namespace

SpcBase::SpcBase(MerrivoConnection::MerrivoConnectionState state, QSharedPointer<SerialPortAdapter> port,
                 QSharedPointer<QByteArray> inputBuffer, QTimer *responseTimer,
                 QSharedPointer<SpcSignalEmitter> emitter)
    : mPort(port), mInputBuffer(inputBuffer), mResponseTimer(responseTimer), mEmitter(emitter),
      mConnectionState(state)
{
    // qFatal aborts at once, so every method may use these members without checking them for null.
    if (mPort.isNull() || mInputBuffer.isNull() || !mResponseTimer || mEmitter.isNull()) {
        qFatal("Passed in null pointer to SpcBase!");
    }
}

SpcBase::~SpcBase() = default;

bool SpcBase::open()
{
    // The settings are applied whatever open() returned, and only open()'s result is returned:
    // 115200 baud, 8N1, no flow control, DTR raised.
    const bool opened = mPort->open(QIODevice::ReadWrite);
    mPort->setBaudRate(QSerialPort::Baud115200);
    mPort->setParity(QSerialPort::NoParity);
    mPort->setDataBits(QSerialPort::Data8);
    mPort->setStopBits(QSerialPort::OneStop);
    mPort->setFlowControl(QSerialPort::NoFlowControl);
    mPort->setDtr(true);
    return opened;
}

bool SpcBase::isOpen()
{
    return mPort->isOpen();
}

void SpcBase::close()
{
    // The buffer is emptied and its contents logged before closing, so stale bytes are not parsed
    // after the port is opened again.
    clearInputBuffer();
    mPort->close();
}

qint64 SpcBase::read(char *data, qint64 maxSize)
{
    return mPort->read(data, maxSize);
}

qint64 SpcBase::bytesAvailable()
{
    return mPort->bytesAvailable();
}

void SpcBase::clearInputBuffer()
{
    // The bytes pending on the port are thrown away unlogged. Only the input buffer's remainder is
    // logged before it is cleared.
    mPort->readAll();
    logMessageFromMerrivo(*mInputBuffer);
    mInputBuffer->clear();
}

bool SpcBase::write(const QByteArray &)
{
    return true;
}

bool SpcBase::isSerialPortName(const QString &name)
{
    return name == mPort->portName();
}

// Reads in 20-byte chunks while the port reports bytes available, so 45 pending bytes arrive as
// 20, 20 and 5. It stops on a read error or an empty read.
void SpcBase::fetchBytesFromExternalSerialPort()
{
    if (!mPort->isOpen()) {
        qCritical() << "Tried to read from a closed serial port!";
        return;
    }
    char chunk[READ_CHUNK_SIZE];
    while (mPort->bytesAvailable() > 0) {
        const qint64 count = mPort->read(chunk, READ_CHUNK_SIZE);
        if (count < 0) {
            qCritical() << "Reading QextSerialPort returned an error!";
            return;
        }
        if (count == 0) {
            return;
        }
        appendToInputBuffer(QByteArray(chunk, int(count)));
    }
}

void SpcBase::appendToInputBuffer(const QByteArray &bytes)
{
    mInputBuffer->append(bytes);
    // An overflow clears the whole buffer rather than trimming it: 19990 bytes plus a 20-byte
    // chunk gives 20010, which is over 20000, so everything is dropped.
    if (mInputBuffer->size() > MAX_INPUT_BUFFER_SIZE) {
        clearInputBuffer();
    }
}

bool SpcBase::processIncoming()
{
    return recogniseProbeReplies();
}

bool SpcBase::recogniseProbeReplies()
{
    fetchBytesFromExternalSerialPort();
    bool recognised = false;
    QByteArray line;
    // Unmatched lines are consumed and logged. After a match, clearInputBuffer() empties the
    // buffer, so the loop ends and at most one reply is acted on per call.
    while (nextMessage(line)) {
        if (line == MerrivoMessages::TILSO_GET_MODE_RESPONSE) {
            clearInputBuffer();
            recognised = true;
            emit mEmitter->spcTilsoGetModeReceived();
        } else if (line == MerrivoMessages::TAP_HUH) {
            clearInputBuffer();
            recognised = true;
            emit mEmitter->spcTapHuhReceived();
        } else if (line == MerrivoMessages::LPM_NO_POWER_NO_BATTERY ||
                   line == MerrivoMessages::LPM_NO_POWER_WEAK_BATTERY) {
            clearInputBuffer();
            recognised = true;
            emit mEmitter->spcLpmNoPowerReceived();
        }
    }
    return recognised;
}

QByteArray SpcBase::getTilsoResponse()
{
    return QByteArray();
}

MerrivoConnection::MerrivoConnectionState SpcBase::getMerrivoConnectionState()
{
    return mConnectionState;
}

void SpcBase::startResponseTimer()
{
    mResponseTimer->start();
}

void SpcBase::stopResponseTimer()
{
    mResponseTimer->stop();
}

void SpcBase::sendGetModeMessage()
{
    // A port closed after an error is opened again here, by the link itself: the scan skips a port that
    // has a connection. If that fails the connection is lost and the port is left to the scan.
    if (!mPort->isOpen() && !open()) {
        // The probe is still built afterwards, but reallySendBytesToMerrivo() finds the port
        // closed and sends nothing.
        emit mEmitter->spcPortLost();
    }
    TilsoRequestMessage probe;
    probe.setTagAndValue(TagNames::METHOD_NAME, MethodNames::GET_MODE);
    reallySendBytesToMerrivo(probe.getMessageString().toUtf8());
}

void SpcBase::goToSpcEntryState()
{
    emit mEmitter->goToSpcEntryState();
}

void SpcBase::goToSpcNoResponseState()
{
    emit mEmitter->spcNoResponseReceived();
}

bool SpcBase::reallySendBytesToMerrivo(const QByteArray &bytes)
{
    // Every message is one line: the console commands are constants and a method call is one line of XML,
    // so a line break can only come from a value (a scanned network name, a pasted password).
    if (bytes.contains('\r') || bytes.contains('\n')) {
        qWarning() << "SpcBase::reallySendBytesToMerrivo, refused a message holding a line break";
        return true;
    }
    if (!mPort->isOpen()) {
        qCritical() << "SpcBase::reallySendBytesToMerrivo, qextserialport is not open!";
        return true;
    }
    // The sent signal and the log entry come before any byte is written, so they appear even when
    // the write then fails.
    emit mEmitter->spcRequestMessageSent();
    logMessageFromTilso(bytes);

    qint64 sent = 0;
    // Loops because a write may take only part of the message.
    while (sent < bytes.size()) {
        const qint64 written = mPort->write(bytes.constData() + sent, bytes.size() - sent);
        if (written <= 0) {
            // A write that takes nothing would leave the rest of the message unsent: that is a failure.
            return true;
        }
        sent += written;
    }
    // The terminator is written separately, and the result is true only when that write reports an
    // error.
    return mPort->write(MerrivoMessages::TO_MERRIVO_TERMINATOR) < 0;
}

bool SpcBase::nextMessage(QByteArray &line)
{
    line.clear();
    // Example: the buffer holds "abc", the terminator, then "de". The line becomes "abc" and the
    // buffer keeps "de"; a line without its terminator waits for a later call.
    const int end = mInputBuffer->indexOf(MerrivoMessages::FROM_MERRIVO_TERMINATOR);
    if (end < 0) {
        return false;
    }
    line = mInputBuffer->left(end);
    mInputBuffer->remove(0, end + MerrivoMessages::FROM_MERRIVO_TERMINATOR.size());
    logMessageFromMerrivo(line);
    return true;
}

void SpcBase::logMessageFromMerrivo(const QByteArray &bytes)
{
    // Empty text is never logged, so clearing an already empty buffer leaves no log line.
    if (!bytes.isEmpty()) {
        logTraffic(TrafficLine(TrafficLine::Received, bytes), "Merrivo: ");
    }
}

void SpcBase::logMessageFromTilso(const QByteArray &bytes)
{
    if (!bytes.isEmpty()) {
        logTraffic(TrafficLine(TrafficLine::Sent, bytes), "Tilso: ");
    }
}
