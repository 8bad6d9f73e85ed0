#ifndef SPCSPECIALTAPMODE_H
#define SPCSPECIALTAPMODE_H

#include "SpcBase.h"

// Console mode on arrival: asks for the firmware image version, records the build version, and gives the
// one known broken image its update address.
class SpcSpecialTapMode : public SpcBase
{
    Q_OBJECT
public:
    SpcSpecialTapMode(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                      QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter);

    bool processIncoming() override;

signals:
    void sigReportMerrivoHasBadBCOVersion(bool bad);

protected:
    void onEntry(QEvent *event) override;

private:
    void sendConsoleCommand(const QByteArray &command);

    QByteArray mLastCommand;
};

#endif // SPCSPECIALTAPMODE_H
