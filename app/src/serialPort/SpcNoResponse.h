#ifndef SPCNORESPONSE_H
#define SPCNORESPONSE_H

#include "SpcBase.h"

// Nothing recognisable came within the response time: probes again, once a second while silent.
class SpcNoResponse : public SpcBase
{
    Q_OBJECT
public:
    SpcNoResponse(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                  QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

protected:
    void onEntry(QEvent *event) override;
};

#endif // SPCNORESPONSE_H
