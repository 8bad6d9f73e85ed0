// umockdev (GLib) must come before Qt: Qt's "signals" keyword clashes with GLib's headers.
#include <umockdev.h>

#include "MockedSpeakerBed.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::atomic<int> sModemLines{0};
// Serial lock files (/var/lock/LCK..<node>) are shared with the real system and with other test
// processes, so every process numbers its mocked ports from a base of its own, far from real ports.
std::atomic<int> sNextDevice{100 + int(getpid() % 1000) * 25};

// Answers the port's exclusive-use and modem-line requests, which a pseudo-terminal would refuse. Runs on
// umockdev's own thread.
gboolean onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, gpointer)
{
    const gulong request = umockdev_ioctl_client_get_request(client);
    if (request == TIOCEXCL || request == TIOCNXCL) {
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    if (request == TIOCMGET || request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET) {
        GError *error = nullptr;
        UMockdevIoctlData *data =
            umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(int), &error);
        if (!data) {
            g_clear_error(&error);
            return FALSE;
        }
        int value = 0;
        if (request == TIOCMGET) {
            value = sModemLines;
            memcpy(data->data, &value, sizeof value);
        } else {
            memcpy(&value, data->data, sizeof value);
            if (request == TIOCMBIS) {
                sModemLines |= value;
            } else if (request == TIOCMBIC) {
                sModemLines &= ~value;
            } else {
                sModemLines = value;
            }
        }
        umockdev_ioctl_client_complete(client, 0, 0);
        return TRUE;
    }
    return FALSE;
}

QString hexId(int id)
{
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

// Makes the folder to, moves every entry of the folder from into it (sub-folders the same way, each new
// folder made before its old one goes) and removes from.
bool moveIntoNewFolder(const QString &from, const QString &to)
{
    if (!QDir().mkdir(to)) {
        return false;
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const bool moved = entry.isDir() && !entry.isSymLink()
                               ? moveIntoNewFolder(entry.filePath(), target)
                               : rename(QFile::encodeName(entry.filePath()).constData(),
                                        QFile::encodeName(target).constData()) == 0;
        if (!moved) {
            return false;
        }
    }
    return QDir().rmdir(from);
}

} // namespace

MockedSpeakerBed::MockedSpeakerBed()
{
    mTestbed = umockdev_testbed_new();
    if (mTestbed) {
        mIoctl = umockdev_ioctl_base_new();
        g_signal_connect(mIoctl, "handle-ioctl", G_CALLBACK(onIoctl), nullptr);
    }
}

MockedSpeakerBed::~MockedSpeakerBed()
{
    if (mIoctl) {
        g_object_unref(mIoctl);
    }
    if (mTestbed) {
        g_object_unref(mTestbed);
    }
}

bool MockedSpeakerBed::inMockEnvironment()
{
    return qgetenv("LD_PRELOAD").contains("libumockdev-preload");
}

QString MockedSpeakerBed::rootDir() const
{
    if (!mTestbed) {
        return QString();
    }
    gchar *root = umockdev_testbed_get_root_dir(mTestbed);
    const QString dir = QString::fromLocal8Bit(root);
    g_free(root);
    return dir;
}

QString MockedSpeakerBed::addSerialDevice(int vendorId, int productId, const QString &productName,
                                          bool notify, const QString &ttyName)
{
    if (!mTestbed) {
        return QString();
    }
    SerialDevice device;
    device.vendorId = vendorId;
    device.productId = productId;
    device.productName = productName;
    device.minor = sNextDevice;
    const QString tty = ttyName + QString::number(device.minor);
    return plug(tty, device, notify) ? QStringLiteral("/dev/") + tty : QString();
}

QString MockedSpeakerBed::addUsbDevice(SerialDevice &device)
{
    // Every plug takes a new USB port number, as a device plugged in again gets a new USB device.
    const int n = sNextDevice++;
    const QString usb = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-%1").arg(n + 2);
    const QString interface = usb + QStringLiteral("/1-%1:1.0").arg(n + 2);
    const QString description =
        QStringLiteral("P: %1\nN: bus/usb/001/%2\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n"
                       "A: idVendor=%3\nA: idProduct=%4\nA: product=%5\n\n"
                       "P: %6\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=cdc_acm\n")
            .arg(usb)
            .arg(n + 2, 3, 10, QLatin1Char('0'))
            .arg(hexId(device.vendorId), hexId(device.productId), device.productName, interface);
    if (!addDevices(description)) {
        return QString();
    }
    device.devicePath = QStringLiteral("/sys") + usb;
    return interface;
}

bool MockedSpeakerBed::plug(const QString &tty, SerialDevice &device, bool notify)
{
    const QString interface = addUsbDevice(device);
    if (interface.isEmpty()) {
        return false;
    }
    const QString ttyPath = interface + QStringLiteral("/tty/") + tty;
    const QString description =
        QStringLiteral("P: %1\nN: %2\nE: SUBSYSTEM=tty\nE: DEVNAME=/dev/%2\nE: ID_VENDOR_ID=%3\n"
                       "E: ID_MODEL_ID=%4\nE: ID_MODEL=%5\nA: dev=166:%6\nL: device=../../../%7\n")
            .arg(ttyPath, tty, hexId(device.vendorId), hexId(device.productId),
                 QString(device.productName).replace(' ', '_'))
            .arg(device.minor)
            .arg(interface.section('/', -1));
    if (!addDevices(description)) {
        return false;
    }
    const QString node = QStringLiteral("/dev/") + tty;
    GError *error = nullptr;
    if (!umockdev_testbed_attach_ioctl(mTestbed, node.toUtf8().constData(), mIoctl, &error)) {
        qWarning() << "MockedSpeakerBed: could not attach the ioctl handler:"
                   << (error ? error->message : "");
        g_clear_error(&error);
    }
    device.ttyPath = QStringLiteral("/sys") + ttyPath;
    mDevices.insert(node, device);
    if (notify) {
        umockdev_testbed_uevent(mTestbed, device.ttyPath.toUtf8().constData(), "add");
    }
    return true;
}

bool MockedSpeakerBed::addDevices(const QString &description)
{
    GError *error = nullptr;
    if (!umockdev_testbed_add_from_string(mTestbed, description.toUtf8().constData(), &error)) {
        qWarning() << "MockedSpeakerBed: could not add device:" << (error ? error->message : "");
        g_clear_error(&error);
        return false;
    }
    return true;
}

void MockedSpeakerBed::removeSerialDevice(const QString &node)
{
    if (mTestbed && mDevices.contains(node)) {
        unplug(mDevices.take(node), true);
    }
}

bool MockedSpeakerBed::replugSerialDevice(const QString &node, bool notify, Socket socket)
{
    if (!mTestbed || !mDevices.contains(node)) {
        return false;
    }
    SerialDevice device = mDevices.value(node);
    if (notify) {
        umockdev_testbed_uevent(mTestbed, device.ttyPath.toUtf8().constData(), "remove");
    }
    const bool plugged = socket == Socket::Same ? renewFolders(device) : moveToNewUsbDevice(node, device);
    if (!plugged) {
        mDevices.remove(node);
        return false;
    }
    mDevices.insert(node, device);
    if (notify) {
        umockdev_testbed_uevent(mTestbed, device.ttyPath.toUtf8().constData(), "add");
    }
    return true;
}

bool MockedSpeakerBed::moveToNewUsbDevice(const QString &node, SerialDevice &device)
{
    const QString oldDevicePath = device.devicePath;
    const QString oldTtyPath = device.ttyPath;
    const QString interface = addUsbDevice(device);
    if (interface.isEmpty()) {
        return false;
    }
    // umockdev never makes a device node again under a name it made once, so the tty's sysfs side moves
    // to the new USB device and its node and pseudo-terminal stay.
    const QString tty = node.section('/', -1);
    const QString ttyPath = interface + QStringLiteral("/tty/") + tty;
    const QString root = rootDir();
    const QByteArray sysTty = (root + QStringLiteral("/sys") + ttyPath).toLocal8Bit();
    const auto relink = [&root](const QString &link, const QString &target) {
        const QByteArray path = (root + link).toLocal8Bit();
        return unlink(path.constData()) == 0 &&
               symlink(target.toLocal8Bit().constData(), path.constData()) == 0;
    };
    const bool moved =
        QDir().mkpath(root + QStringLiteral("/sys") + interface + QStringLiteral("/tty")) &&
        rename((root + oldTtyPath).toLocal8Bit().constData(), sysTty.constData()) == 0 &&
        relink(QStringLiteral("/sys") + ttyPath + QStringLiteral("/device"),
               QStringLiteral("../../../") + interface.section('/', -1)) &&
        relink(QStringLiteral("/sys/class/tty/") + tty, QStringLiteral("../..") + ttyPath) &&
        relink(QStringLiteral("/sys/dev/char/166:%1").arg(device.minor), QStringLiteral("../..") + ttyPath);
    umockdev_testbed_remove_device(mTestbed, oldDevicePath.toUtf8().constData());
    if (!moved) {
        qWarning() << "MockedSpeakerBed: could not move" << oldTtyPath << "to" << ttyPath;
        return false;
    }
    device.ttyPath = QStringLiteral("/sys") + ttyPath;
    return true;
}

bool MockedSpeakerBed::renewFolders(const SerialDevice &device)
{
    // The USB device's folder and every folder in it are made anew beside the old ones, which still exist,
    // so that the file system cannot give a new folder an old one's inode number; the files and links move
    // over, and the new folders take the old ones' place.
    const QString usb = rootDir() + device.devicePath;
    const QString fresh = usb + QStringLiteral(".replugged");
    const bool renewed = moveIntoNewFolder(usb, fresh) && rename(QFile::encodeName(fresh).constData(),
                                                                 QFile::encodeName(usb).constData()) == 0;
    if (!renewed) {
        qWarning() << "MockedSpeakerBed: could not make the folders of" << device.devicePath << "anew";
    }
    return renewed;
}

void MockedSpeakerBed::unplug(const SerialDevice &device, bool notify)
{
    if (notify) {
        umockdev_testbed_uevent(mTestbed, device.ttyPath.toUtf8().constData(), "remove");
    }
    // The tty first: that takes its link in /sys/class/tty away too, as the kernel does.
    umockdev_testbed_remove_device(mTestbed, device.ttyPath.toUtf8().constData());
    umockdev_testbed_remove_device(mTestbed, device.devicePath.toUtf8().constData());
}

bool MockedSpeakerBed::addConsoleTty(const QString &name, int minor)
{
    return mTestbed && addDevices(QStringLiteral("P: /devices/virtual/tty/%1\nN: %1\nE: SUBSYSTEM=tty\n"
                                                 "E: DEVNAME=/dev/%1\nA: dev=4:%2\n")
                                      .arg(name)
                                      .arg(minor));
}

int MockedSpeakerBed::masterFd(const QString &node) const
{
    if (!mTestbed) {
        return -1;
    }
    return umockdev_testbed_get_dev_fd(mTestbed, node.toUtf8().constData());
}
