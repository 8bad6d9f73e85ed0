#ifndef SPCTILSOMODE_H
#define SPCTILSOMODE_H

#include "SpcBase.h"

// Method-call mode: the only state that hands lines to the proxy and lets writes through.
class SpcTilsoMode : public SpcBase
{
    Q_OBJECT
public:
    SpcTilsoMode(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                 QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

    bool write(const QByteArray &bytes) override;
    bool processIncoming() override;
    QByteArray getTilsoResponse() override;

protected:
    void onEntry(QEvent *event) override;
};

#endif // SPCTILSOMODE_H
