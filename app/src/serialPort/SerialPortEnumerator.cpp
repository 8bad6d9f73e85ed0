/*
 * Lists the USB serial ports through libudev and reports hot-plug events through a udev monitor. A
 * failed enumeration falls back to the last good list, which is held in a function-local static
 * shared by every instance and by the static getPorts(). currentPorts() first compares a cheap
 * sysfs listing with the one from its last full enumeration and runs the full scan only when
 * something changed, a notification came, or the last scan missed a listed port. The scan and the
 * listing are function pointers held in process-wide statics, so setPortScan() changes them for
 * every enumerator at once.
 */
#include "SerialPortEnumerator.h"

#include <QDebug>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <libudev.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only the kernel's USB serial ports (CDC ACM and USB serial adapters) can be a speaker or a test-mode
// adapter: matching their names spares reading every virtual terminal and on-board port at each scan,
// which runs every few seconds.
const char *const USB_SERIAL_NAMES[] = {"ttyACM", "ttyUSB"};
const char TTY_CLASS_DIR[] = "/sys/class/tty";

// Matches by prefix alone, so "ttyACM0" and "ttyUSB12" pass while "ttyS0" and "tty1" do not.
bool isUsbSerialName(const char *name)
{
    for (const char *prefix : USB_SERIAL_NAMES) {
        if (strncmp(name, prefix, strlen(prefix)) == 0) {
            return true;
        }
    }
    return false;
}

// A null from udev, such as an absent attribute, becomes an empty string; surrounding whitespace
// is trimmed.
QString udevText(const char *text)
{
    return text ? QString::fromUtf8(text).trimmed() : QString();
}

// Reads the text as hexadecimal, so "2341" gives 0x2341 (9025); empty or unparsable text gives 0,
// the value that means unknown.
int hexId(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

// It starts empty, so a failure before any successful scan reports no ports at all.
QList<SerialPortInfo> &lastGoodPorts()
{
    static QList<SerialPortInfo> ports;
    return ports;
}

SerialPortEnumerator::PortScan &currentPortScan()
{
    static SerialPortEnumerator::PortScan scan = &SerialPortEnumerator::scanUdevPorts;
    return scan;
}

// Used with a non-udev scan when no listing is given: returning false makes currentPorts()
// enumerate in full at every call.
bool noListing(SerialPortEnumerator::PortSet &)
{
    return false;
}

SerialPortEnumerator::PortListing &currentPortListing()
{
    static SerialPortEnumerator::PortListing listing = &SerialPortEnumerator::listUsbSerialPorts;
    return listing;
}

} // namespace

// Registering the type lets SerialPortInfo travel through queued signal connections and QVariant.
SerialPortEnumerator::SerialPortEnumerator(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<SerialPortInfo>();
}

// The notifier is deleted before the monitor is released, so it no longer watches the monitor's
// descriptor. The null checks cover setUpNotifications() never having run or having failed.
SerialPortEnumerator::~SerialPortEnumerator()
{
    delete mNotifier;
    if (mMonitor) {
        udev_monitor_unref(mMonitor);
    }
    if (mUdev) {
        udev_unref(mUdev);
    }
}

SerialPortInfo SerialPortEnumerator::portInfoFromDevice(udev_device *device)
{
    SerialPortInfo info;
    info.portName = udevText(udev_device_get_devnode(device));
    info.physName = udevText(udev_device_get_syspath(device));
    info.enumName = udevText(udev_device_get_subsystem(device));

    // The vendor and product attributes live on the USB device that owns the tty, not on the tty
    // node itself.
    udev_device *usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    if (usb) {
        info.vendorID = hexId(udevText(udev_device_get_sysattr_value(usb, "idVendor")));
        info.productID = hexId(udevText(udev_device_get_sysattr_value(usb, "idProduct")));
        info.friendName = udevText(udev_device_get_sysattr_value(usb, "product"));
    }
    // Falls back to the udev database properties when there is no USB parent or its ids could not
    // be read.
    if (info.vendorID == 0 && info.productID == 0) {
        info.vendorID = hexId(udevText(udev_device_get_property_value(device, "ID_VENDOR_ID")));
        info.productID = hexId(udevText(udev_device_get_property_value(device, "ID_MODEL_ID")));
    }
    if (info.friendName.isEmpty()) {
        // ID_MODEL spells spaces as underscores, so "USB_Serial" becomes "USB Serial".
        info.friendName = udevText(udev_device_get_property_value(device, "ID_MODEL")).replace('_', ' ');
    }
    return info;
}

QList<SerialPortInfo> SerialPortEnumerator::getPorts()
{
    QList<SerialPortInfo> ports;
    scanPorts(ports);
    return ports;
}

// Only a successful scan replaces the remembered list, and an empty success counts as one.
bool SerialPortEnumerator::scanPorts(QList<SerialPortInfo> &ports)
{
    if (!currentPortScan()(ports)) {
        qWarning() << "SerialPortEnumerator: keeping the last port list";
        ports = lastGoodPorts();
        return false;
    }
    lastGoodPorts() = ports;
    return true;
}

// Returns the cached list only when this listing and the previous one are both real, the last full
// scan found every listed port, no notification arrived since, and the listings are equal.
// Example: ttyACM0 is unplugged and plugged in again between calls with no notification. Its name
// stays the same but its inode differs, so the listings differ, a full scan runs, and
// "/dev/ttyACM0" is returned in replaced.
QList<SerialPortInfo> SerialPortEnumerator::currentPorts(QStringList &replaced)
{
    replaced.clear();
    PortSet listed;
    const bool haveListing = currentPortListing()(listed);
    if (haveListing && mHaveListing && !mIncomplete && mNotified.isEmpty() && listed == mListed) {
        return mPorts;
    }
    QList<SerialPortInfo> ports;
    if (!scanPorts(ports)) {
        // What was listed last still goes with the ports last enumerated.
        return ports;
    }
    // A replacement is judged only between two real listings, and only for a name present both
    // times. Names that came or went are ordinary arrivals and departures, and notified ports were
    // handled by their own signals.
    if (haveListing && mHaveListing) {
        for (auto port = listed.cbegin(); port != listed.cend(); ++port) {
            const auto before = mListed.constFind(port.key());
            if (before != mListed.cend() && before.value() != port.value() &&
                !mNotified.contains(port.key())) {
                replaced.append(port.key());
            }
        }
    }
    // A port listed but not enumerated is still being set up: the next call enumerates again.
    mIncomplete = false;
    // Stops at the first listed port the scan missed. Example: the listing holds ttyACM0 and
    // ttyACM1 but udev reports only ttyACM0, so mIncomplete becomes true and the next call skips
    // the cached list.
    for (auto port = listed.cbegin(); port != listed.cend() && !mIncomplete; ++port) {
        mIncomplete = std::none_of(ports.cbegin(), ports.cend(), [&port](const SerialPortInfo &info) {
            return info.portName == port.key();
        });
    }
    // The state is stored only after a successful full scan. mNotified is cleared because this
    // scan already reflects those events.
    mHaveListing = haveListing;
    mListed = listed;
    mPorts = ports;
    mNotified.clear();
    return ports;
}

bool SerialPortEnumerator::listUsbSerialPorts(PortSet &ports)
{
    ports.clear();
    DIR *dir = opendir(TTY_CLASS_DIR);
    // Any other opendir error means the listing cannot tell, so currentPorts() enumerates in full.
    if (!dir) {
        // Without a tty class there are no tty devices (a mocked bus before its first one).
        return errno == ENOENT;
    }
    while (const dirent *entry = readdir(dir)) {
        if (!isUsbSerialName(entry->d_name)) {
            continue;
        }
        const QByteArray path = QByteArray(TTY_CLASS_DIR) + '/' + entry->d_name;
        char target[PATH_MAX];
        // Each entry is a symlink to the device's sysfs directory. readlink does not terminate the
        // text, so the length it returns bounds the copy.
        const ssize_t length = readlink(path.constData(), target, sizeof target);
        struct stat node;
        // stat follows the symlink, so st_ino is the inode of the device's sysfs node.
        if (length <= 0 || stat(path.constData(), &node) != 0) {
            continue; // going away as it is looked at
        }
        // The device's sysfs path and the number of its sysfs node, which is new for every device even
        // when it is plugged in again into the same USB port under the same name.
        ports.insert(QStringLiteral("/dev/") + QLatin1String(entry->d_name),
                     QByteArray(target, int(length)) + ' ' + QByteArray::number(quint64(node.st_ino)));
    }
    closedir(dir);
    return true;
}

// Example: setPortScan(fake) with no listing pairs the fake scan with noListing, and
// setPortScan(nullptr) restores udev with the sysfs listing. The returned scan lets a caller put
// the old one back.
SerialPortEnumerator::PortScan SerialPortEnumerator::setPortScan(PortScan scan, PortListing listing)
{
    const PortScan previous = currentPortScan();
    currentPortScan() = scan ? scan : &SerialPortEnumerator::scanUdevPorts;
    if (listing) {
        currentPortListing() = listing;
    } else if (currentPortScan() == &SerialPortEnumerator::scanUdevPorts) {
        currentPortListing() = &SerialPortEnumerator::listUsbSerialPorts;
    } else {
        currentPortListing() = &noListing;
    }
    return previous;
}

// Creates a fresh udev context at each call and releases it on every return path.
bool SerialPortEnumerator::scanUdevPorts(QList<SerialPortInfo> &ports)
{
    udev *context = udev_new();
    if (!context) {
        qWarning() << "SerialPortEnumerator: udev is not available";
        return false;
    }
    udev_enumerate *enumerate = udev_enumerate_new(context);
    bool matched = enumerate && udev_enumerate_add_match_subsystem(enumerate, "tty") >= 0;
    for (const char *prefix : USB_SERIAL_NAMES) {
        matched = matched &&
                  udev_enumerate_add_match_sysname(enumerate, (QByteArray(prefix) + '*').constData()) >= 0;
    }
    if (!matched || udev_enumerate_scan_devices(enumerate) < 0) {
        qWarning() << "SerialPortEnumerator: enumerating serial ports failed";
        if (enumerate) {
            udev_enumerate_unref(enumerate);
        }
        udev_unref(context);
        return false;
    }

    ports.clear();
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
    {
        // Each list entry names a syspath; a device that cannot be created, for example one
        // already gone, is skipped.
        udev_device *device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!device) {
            continue;
        }
        // Only ports on a bus (USB adapters, the speaker); the kernel's virtual consoles have no parent.
        if (udev_device_get_devnode(device) && udev_device_get_parent(device)) {
            ports.append(portInfoFromDevice(device));
        }
        // portInfoFromDevice() has copied everything into QStrings by now, so the device can be
        // released.
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    udev_unref(context);
    return true;
}

bool SerialPortEnumerator::setUpNotifications()
{
    // A second call after a successful setup returns true without creating another monitor.
    if (mMonitor) {
        return true;
    }
    mUdev = udev_new();
    if (!mUdev) {
        qWarning() << "SerialPortEnumerator: udev is not available; no hot-plug notifications";
        return false;
    }
    // The "udev" source delivers events after udev's rules have run, so properties such as
    // ID_MODEL are already set.
    mMonitor = udev_monitor_new_from_netlink(mUdev, "udev");
    if (!mMonitor || udev_monitor_filter_add_match_subsystem_devtype(mMonitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(mMonitor) < 0) {
        qWarning() << "SerialPortEnumerator: could not monitor serial ports; no hot-plug notifications";
        if (mMonitor) {
            udev_monitor_unref(mMonitor);
            mMonitor = nullptr;
        }
        return false;
    }
    mNotifier = new QSocketNotifier(udev_monitor_get_fd(mMonitor), QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &SerialPortEnumerator::onMonitorReadable);
    return true;
}

void SerialPortEnumerator::onMonitorReadable()
{
    // Loops until no device is left to receive, because one activation can cover several queued
    // events.
    while (udev_device *device = udev_monitor_receive_device(mMonitor)) {
        const QString action = udevText(udev_device_get_action(device));
        const SerialPortInfo info = portInfoFromDevice(device);
        udev_device_unref(device);
        if (info.portName.isEmpty()) {
            continue;
        }
        // Only add and remove events are handled; other actions such as change are dropped.
        // Recording the port makes the next currentPorts() enumerate in full and keeps it from
        // reporting that port as replaced.
        if (action == QLatin1String("add")) {
            mNotified.insert(info.portName);
            emit deviceDiscovered(info);
        } else if (action == QLatin1String("remove")) {
            mNotified.insert(info.portName);
            emit deviceRemoved(info);
        }
    }
}
