#ifndef SPCPRESTATEMACHINE_H
#define SPCPRESTATEMACHINE_H

#include "SpcBase.h"

// Stands for the link until its machine has entered its first state: keeps the port operations (the port
// is opened here) but reads, sends and probes nothing.
class SpcPreStateMachine : public SpcBase
{
    Q_OBJECT
public:
    SpcPreStateMachine(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                       QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

    bool reallySendBytesToMerrivo(const QByteArray &bytes) override;
    void fetchBytesFromExternalSerialPort() override;
    bool processIncoming() override;
    void startResponseTimer() override;
    void sendGetModeMessage() override;
    void goToSpcEntryState() override;
    void goToSpcNoResponseState() override;

protected:
    void onEntry(QEvent *event) override;
};

#endif // SPCPRESTATEMACHINE_H
