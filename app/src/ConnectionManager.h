#ifndef CONNECTIONMANAGER_H
#define CONNECTIONMANAGER_H

#include "MerrivoConnection.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QWeakPointer>

class MerrivoManager;
class UsbMerrivoStateMonitor;

// Opens a serial connection for a speaker's port, wires it to the USB state monitor and registers it with
// the speaker registry; removes it again when the port goes. Keeps no list of its own.
class ConnectionManager : public QObject
{
    Q_OBJECT
public:
    explicit ConnectionManager(QObject *parent = nullptr);
    ConnectionManager(MerrivoManager *manager, QObject *parent = nullptr);
    ~ConnectionManager() override;

    virtual void setMerrivoManager(MerrivoManager *manager);
    virtual void setUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor);
    virtual bool addSerialConnection(const QString &portName);
    virtual void deleteSerialConnection(const QString &portName);
    virtual QStringList getConnectionNames();

signals:
    void requestMessageSent();

protected:
    virtual void makeConnections(QSharedPointer<MerrivoConnection> connection);
    virtual bool haveMerrivoManager(const char *caller);

private:
    void removeLostConnection(const QWeakPointer<MerrivoConnection> &lost);

    MerrivoManager *mMerrivoManager = nullptr;
    UsbMerrivoStateMonitor *mUsbMerrivoStateMonitor = nullptr;
};

#endif // CONNECTIONMANAGER_H
