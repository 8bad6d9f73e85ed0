#ifndef SERIALPORTENUMERATOR_H
#define SERIALPORTENUMERATOR_H

#include "SerialPortInfo.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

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

    // The ports as getPorts() lists them, enumerated in full only when the USB serial ports changed since
    // the last call (or a hot-plug notification came): a scan that finds the same ports costs a directory
    // listing. `replaced` receives the ports that are present under the same name as at the last call but
    // are another device (unplugged and plugged in again in between, without notifications).
    QList<SerialPortInfo> currentPorts(QStringList &replaced);

    // Fills `ports` with the serial ports present now; false when the enumeration failed.
    using PortScan = bool (*)(QList<SerialPortInfo> &ports);
    // The udev enumeration that getPorts() uses unless another scan was set.
    static bool scanUdevPorts(QList<SerialPortInfo> &ports);

    // The USB serial ports present now, by port name, each with what tells one device from another under
    // the same name.
    using PortSet = QMap<QString, QByteArray>;
    // Fills `ports`; false when it cannot tell (currentPorts() then enumerates in full).
    using PortListing = bool (*)(PortSet &ports);
    // The listing of /sys/class/tty that goes with the udev enumeration.
    static bool listUsbSerialPorts(PortSet &ports);

    // Replaces the scan behind getPorts() and currentPorts() (tests stand in a scripted, failing or counting
    // one) and the listing that tells currentPorts() whether to run it; returns the scan it replaced. A null
    // scan restores the udev enumeration; a null listing pairs the udev enumeration with the sysfs listing,
    // and leaves any other scan without one, to run at every call.
    static PortScan setPortScan(PortScan scan, PortListing listing = nullptr);

    // Starts the hot-plug notifications; false when they could not be set up (the caller's scan remains).
    bool setUpNotifications();

    // Builds the description of one tty device (also used for hot-plug events).
    static SerialPortInfo portInfoFromDevice(udev_device *device);

signals:
    void deviceDiscovered(const SerialPortInfo &info);
    void deviceRemoved(const SerialPortInfo &info);

private:
    void onMonitorReadable();
    static bool scanPorts(QList<SerialPortInfo> &ports);

    // What currentPorts() found at its last call that enumerated in full.
    bool mHaveListing = false;
    bool mIncomplete = false;
    PortSet mListed;
    QList<SerialPortInfo> mPorts;
    // Ports announced by hot-plug notifications since then: their notifications have handled them.
    QSet<QString> mNotified;

    udev *mUdev = nullptr;
    udev_monitor *mMonitor = nullptr;
    QSocketNotifier *mNotifier = nullptr;
};

#endif // SERIALPORTENUMERATOR_H
