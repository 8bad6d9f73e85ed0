#ifndef USBSERIALMONITOR_H
#define USBSERIALMONITOR_H

#include "SerialPortEnumerator.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>

class ConnectionManager;

// Watches the serial ports (hot-plug notifications plus a scan every 5000 ms) and hands the ports
// that belong to a speaker, by USB vendor and product id, to the connection manager.
class UsbSerialMonitor : public QObject
{
    Q_OBJECT
public:
    explicit UsbSerialMonitor(ConnectionManager *manager = nullptr, QObject *parent = nullptr);
    ~UsbSerialMonitor() override;

    static constexpr int POLL_INTERVAL_MS = 5000;

    virtual void start();
    virtual void setConnectionManager(ConnectionManager *manager);
    virtual QList<QPair<int, int>> getVendorProductIds();
    virtual void setVendorProductIds(QList<QPair<int, int>> &ids);
    virtual bool isManagedDevice(const SerialPortInfo &portInfo);

public slots:
    void onDeviceDiscovered(SerialPortInfo portInfo);
    void onDeviceRemoved(SerialPortInfo portInfo);
    void checkForNewAndRemovedDevices();

protected:
    virtual void addOrvexDevice(const QString &portName);
    virtual void removeOrvexDevice(const QString &portName);
    virtual bool haveConnectionManager(const char *caller);
    virtual void enablePolling();

private:
    SerialPortEnumerator mEnumerator;
    QList<QPair<int, int>> mVendorProductIds;
    bool mStarted = false;
    QTimer mPollTimer;
    ConnectionManager *mConnectionManager = nullptr;
};

#endif // USBSERIALMONITOR_H
