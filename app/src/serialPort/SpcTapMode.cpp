/*
 * On entry, clears the input buffer, sends the switch to method-call mode and then the get-mode
 * probe, and starts the response timer for the probe's answer.
 */
#include "SpcTapMode.h"

#include "MerrivoMessages.h"

SpcTapMode::SpcTapMode(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                       QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::TAP_MODE, port, inputBuffer, responseTimer, emitter)
{
}

void SpcTapMode::onEntry(QEvent *)
{
    clearInputBuffer();
    reallySendBytesToMerrivo(MerrivoMessages::GO_TO_TILSO_MODE);
    sendGetModeMessage();
    startResponseTimer();
}
