#ifndef MOCKEDSPEAKERBED_H
#define MOCKEDSPEAKERBED_H

#include <QHash>
#include <QString>

struct _UMockdevTestbed;
struct _UMockdevIoctlBase;

// A mocked USB bus (umockdev) on which USB serial devices with given ids appear and go away. Each device's
// tty node is backed by a pseudo-terminal whose master is masterFd(node). The process itself, or the
// programs it starts with environmentFor(), must run with umockdev's preload library for the application
// to see the mocked devices. Ports on a device must be closed before the bed is destroyed.
class MockedSpeakerBed
{
public:
    MockedSpeakerBed();
    ~MockedSpeakerBed();
    MockedSpeakerBed(const MockedSpeakerBed &) = delete;
    MockedSpeakerBed &operator=(const MockedSpeakerBed &) = delete;

    bool isValid() const { return mTestbed != nullptr; }
    // True when this process runs with umockdev's preload library (umockdev-wrapper).
    static bool inMockEnvironment();
    // The testbed's root directory (UMOCKDEV_DIR for programs started under it).
    QString rootDir() const;

    // Adds a USB device with one serial port and returns the port's device node ("/dev/ttyACM103"); every
    // call uses a new USB path and node, as a replugged device gets. With notify, the "add" event is sent.
    // The node's name starts with ttyName ("ttyUSB" for an adapter of the kernel's USB serial drivers).
    QString addSerialDevice(int vendorId, int productId, const QString &productName, bool notify = true,
                            const QString &ttyName = QStringLiteral("ttyACM"));
    // Sends the "remove" event for the device of that node and takes it off the bus.
    void removeSerialDevice(const QString &node);
    // Where a replugged device goes: into another USB socket, or into the one it came out of.
    enum class Socket
    {
        Another,
        Same
    };
    // Unplugs the device of that node and plugs it in again with the same ids, node, device number and
    // pseudo-terminal. Into another socket it gets a new USB path; into the same socket it keeps its USB and
    // tty paths and only its sysfs folders are new, as the kernel makes them for every device. With notify,
    // the "remove" and "add" events are sent. False when the node is unknown or the device could not be
    // moved (it is then gone).
    bool replugSerialDevice(const QString &node, bool notify, Socket socket = Socket::Another);
    // Adds a tty device that is on no bus, as the kernel's virtual consoles are ("tty3", device 4:3).
    bool addConsoleTty(const QString &name, int minor);
    // The pseudo-terminal master behind the node (owned by the bed), -1 when unknown.
    int masterFd(const QString &node) const;

private:
    struct SerialDevice
    {
        int vendorId = 0;
        int productId = 0;
        QString productName;
        int minor = 0;
        QString devicePath; // the USB device's sysfs path
        QString ttyPath;    // the tty's sysfs path
    };
    QString addUsbDevice(SerialDevice &device);
    bool plug(const QString &tty, SerialDevice &device, bool notify);
    bool moveToNewUsbDevice(const QString &node, SerialDevice &device);
    bool renewFolders(const SerialDevice &device);
    void unplug(const SerialDevice &device, bool notify);
    bool addDevices(const QString &description);

    _UMockdevTestbed *mTestbed = nullptr;
    _UMockdevIoctlBase *mIoctl = nullptr;
    QHash<QString, SerialDevice> mDevices; // by node
};

#endif // MOCKEDSPEAKERBED_H
