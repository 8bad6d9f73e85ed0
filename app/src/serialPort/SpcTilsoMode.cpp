/*
 * The method-call link state: writes go straight to the port, processIncoming only pulls bytes
 * into the shared buffer, and getTilsoResponse takes one buffered line per call.
 */
#include "SpcTilsoMode.h"

SpcTilsoMode::SpcTilsoMode(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                           QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::TILSO_MODE, port, inputBuffer, responseTimer, emitter)
{
}

bool SpcTilsoMode::write(const QByteArray &bytes)
{
    return reallySendBytesToMerrivo(bytes);
}

bool SpcTilsoMode::processIncoming()
{
    fetchBytesFromExternalSerialPort();
    return true;
}

QByteArray SpcTilsoMode::getTilsoResponse()
{
    QByteArray line;
    nextMessage(line);
    return line;
}

void SpcTilsoMode::onEntry(QEvent *)
{
    // No probe awaits an answer in this state, so entry stops the response timer.
    stopResponseTimer();
}
