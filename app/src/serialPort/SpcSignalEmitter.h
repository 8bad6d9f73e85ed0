#ifndef SPCSIGNALEMITTER_H
#define SPCSIGNALEMITTER_H

#include <QObject>

// The signals of one link that its state machine's transitions listen to; the link states emit them.
class SpcSignalEmitter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void goToSpcEntryState();
    void goToSpcNoResponseState();
    void spcTilsoGetModeReceived();
    void spcTapHuhReceived();
    void spcLpmNoPowerReceived();
    void spcNoResponseReceived();
    void spcRequestMessageSent();
    void goToSpcTapModeState();
    // A probe found the port closed and could not open it again.
    void spcPortLost();
};

#endif // SPCSIGNALEMITTER_H
