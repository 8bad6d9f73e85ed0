#ifndef SPCENTRY_H
#define SPCENTRY_H

#include "SpcBase.h"

// Probing after start or recovery: sends GetMode and waits for a recognised reply.
class SpcEntry : public SpcBase
{
    Q_OBJECT
public:
    SpcEntry(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
             QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

protected:
    void onEntry(QEvent *event) override;
};

#endif // SPCENTRY_H
