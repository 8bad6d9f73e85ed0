/*
 * Stands in as the current state before the state machine starts. Reading, sending, the timer and
 * transitions are all no-ops here, so nothing touches the port until a real state is entered.
 */
#include "SpcPreStateMachine.h"

#include <QDebug>

SpcPreStateMachine::SpcPreStateMachine(QSharedPointer<SerialPortAdapter> port,
                                       QSharedPointer<QByteArray> inputBuffer, QTimer *responseTimer,
                                       QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::ENTRY, port, inputBuffer, responseTimer, emitter)
{
}

// Reports failure, the true return, without writing anything.
bool SpcPreStateMachine::reallySendBytesToMerrivo(const QByteArray &)
{
    return true;
}

// Does nothing, so incoming bytes stay in the port's own buffer until a real state fetches them.
void SpcPreStateMachine::fetchBytesFromExternalSerialPort() {}

// Returns true, the value that otherwise means a reply was recognised, without reading anything.
bool SpcPreStateMachine::processIncoming()
{
    qDebug() << "processIncoming called before state machine has begun!";
    return true;
}

// No timer starts, so no timeout can fire before the machine runs.
void SpcPreStateMachine::startResponseTimer() {}

void SpcPreStateMachine::sendGetModeMessage() {}

void SpcPreStateMachine::goToSpcEntryState() {}

void SpcPreStateMachine::goToSpcNoResponseState() {}

// Entry does nothing: no clearing and no probe.
void SpcPreStateMachine::onEntry(QEvent *) {}
