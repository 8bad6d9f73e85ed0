#ifndef USBMERRIVOSTATEMONITOR_H
#define USBMERRIVOSTATEMONITOR_H

#include "MerrivoProxy.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class MerrivoManager;

// Announces the complete USB state of the speakers (none, never, one with its restart and power state,
// several, and the broken firmware image) on every change and whenever it is asked again.
class UsbMerrivoStateMonitor : public QObject
{
    Q_OBJECT
public:
    explicit UsbMerrivoStateMonitor(QObject *parent = nullptr);
    ~UsbMerrivoStateMonitor() override;

    virtual QSharedPointer<MerrivoProxy> getUsbMerrivo();
    virtual MerrivoManager *getMerrivoManager();
    virtual void setMerrivoManager(MerrivoManager *manager);

    QList<QSharedPointer<MerrivoProxy>> getUsbMerrivos();

signals:
    void sigMerrivoHasBadBCOVersion();
    void noUsbMerrivosConnected();
    void noUsbMerrivosEverConnected();
    void oneUsbMerrivoConnected();
    void manyUsbMerrivosConnected();
    void usbMerrivoNeedsPower();
    void usbMerrivoHasPower();
    void usbMerrivoNeedsReboot();
    void usbMerrivoDoesntNeedReboot();

public slots:
    virtual void updateConnectionState();
    virtual void setBadBCOVersionState(bool state);

protected:
    virtual void updateBadBCOVersionState();
    virtual void broadcastState();

private:
    MerrivoManager *mMerrivoManager = nullptr;
    bool mEverConnected = false;
    bool mBadBCOVersion = false;
};

#endif // USBMERRIVOSTATEMONITOR_H
