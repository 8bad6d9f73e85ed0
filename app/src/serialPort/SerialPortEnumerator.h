#ifndef SERIALPORTENUMERATOR_H
#define SERIALPORTENUMERATOR_H

#include "SerialPortInfo.h"

#include <QList>
#include <QObject>

class QSocketNotifier;
struct udev;
struct udev_device;
struct udev_monitor;

// Lists the serial ports of the computer through libudev and reports ports that appear and go away.
class SerialPortEnumerator : public QObject
{
    Q_OBJECT
public:
    explicit SerialPortEnumerator(QObject *parent = nullptr);
    ~SerialPortEnumerator() override;

    // The USB serial ports present now (ttyACM*, ttyUSB*: only they can be a speaker or a test-mode adapter).
    // When the enumeration fails the last good list is returned, so a transient failure never looks like
    // every port going away.
    static QList<SerialPortInfo> getPorts();

    // Fills `ports` with the serial ports present now; false when the enumeration failed.
    using PortScan = bool (*)(QList<SerialPortInfo> &ports);
    // The udev enumeration that getPorts() uses unless another scan was set.
    static bool scanUdevPorts(QList<SerialPortInfo> &ports);
    // Replaces the scan behind getPorts() (tests stand in a scripted or failing one); returns the scan it
    // replaced. A null scan restores the udev enumeration.
    static PortScan setPortScan(PortScan scan);

    // Starts the hot-plug notifications; false when they could not be set up (the caller's scan remains).
    bool setUpNotifications();

    // Builds the description of one tty device (also used for hot-plug events).
    static SerialPortInfo portInfoFromDevice(udev_device *device);

signals:
    void deviceDiscovered(const SerialPortInfo &info);
    void deviceRemoved(const SerialPortInfo &info);

private:
    void onMonitorReadable();

    udev *mUdev = nullptr;
    udev_monitor *mMonitor = nullptr;
    QSocketNotifier *mNotifier = nullptr;
};

#endif // SERIALPORTENUMERATOR_H
