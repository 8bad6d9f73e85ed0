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
    // The pseudo-terminal master behind the node (owned by the bed), -1 when unknown.
    int masterFd(const QString &node) const;

private:
    _UMockdevTestbed *mTestbed = nullptr;
    _UMockdevIoctlBase *mIoctl = nullptr;
    QHash<QString, QString> mDevicePaths; // node -> USB device sysfs path
    QHash<QString, QString> mTtyPaths;    // node -> tty sysfs path
};

#endif // MOCKEDSPEAKERBED_H
