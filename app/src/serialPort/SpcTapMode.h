#ifndef SPCTAPMODE_H
#define SPCTAPMODE_H

#include "SpcBase.h"

// Console mode after the version was read: switches the speaker to method calls and probes again.
class SpcTapMode : public SpcBase
{
    Q_OBJECT
public:
    SpcTapMode(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
               QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

protected:
    void onEntry(QEvent *event) override;
};

#endif // SPCTAPMODE_H
