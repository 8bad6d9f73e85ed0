#include "SpcEntry.h"

SpcEntry::SpcEntry(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                   QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::ENTRY, port, inputBuffer, responseTimer, emitter)
{
}

// Stale bytes are cleared first so they cannot be taken for the reply. The timer starts after the
// probe, so the timeout counts from the send.
void SpcEntry::onEntry(QEvent *)
{
    clearInputBuffer();
    sendGetModeMessage();
    startResponseTimer();
}
