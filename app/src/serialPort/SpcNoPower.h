#ifndef SPCNOPOWER_H
#define SPCNOPOWER_H

#include "SpcBase.h"

// The speaker reported a power error: probes again every 500 ms.
class SpcNoPower : public SpcBase
{
    Q_OBJECT
public:
    SpcNoPower(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
               QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

    static constexpr int REPROBE_INTERVAL_MS = 500;

public slots:
    void timeout();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    QTimer mReprobeTimer;
};

#endif // SPCNOPOWER_H
