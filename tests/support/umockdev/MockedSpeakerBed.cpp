// umockdev (GLib) must come before Qt: Qt's "signals" keyword clashes with GLib's headers.
#include <umockdev.h>

#include "MockedSpeakerBed.h"

#include <QByteArray>
#include <QDebug>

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
    const int n = sNextDevice++;
    const QString usb = QStringLiteral("/devices/pci0000:00/0000:00:14.0/usb1/1-%1").arg(n + 2);
    const QString tty = ttyName + QString::number(n);
    const QString ttyPath = usb + QStringLiteral("/1-%1:1.0/tty/").arg(n + 2) + tty;
    const QString model = QString(productName).replace(' ', '_');
    const QString ids = QStringLiteral("%1").arg(vendorId, 4, 16, QLatin1Char('0'));
    const QString pids = QStringLiteral("%1").arg(productId, 4, 16, QLatin1Char('0'));
    const QString description =
        QStringLiteral(
            "P: %1\nN: bus/usb/001/%2\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n"
            "A: idVendor=%3\nA: idProduct=%4\nA: product=%5\n\n"
            "P: %1/1-%6:1.0\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=cdc_acm\n\n"
            "P: %7\nN: %8\nE: SUBSYSTEM=tty\nE: DEVNAME=/dev/%8\nE: ID_VENDOR_ID=%3\nE: ID_MODEL_ID=%4\n"
            "E: ID_MODEL=%9\nA: dev=166:%10\nL: device=../../../1-%6:1.0\n")
            .arg(usb)
            .arg(n + 2, 3, 10, QLatin1Char('0'))
            .arg(ids, pids, productName)
            .arg(n + 2)
            .arg(ttyPath, tty, model)
            .arg(n);
    GError *error = nullptr;
    if (!umockdev_testbed_add_from_string(mTestbed, description.toUtf8().constData(), &error)) {
        qWarning() << "MockedSpeakerBed: could not add device:" << (error ? error->message : "");
        g_clear_error(&error);
        return QString();
    }
    const QString node = QStringLiteral("/dev/") + tty;
    if (!umockdev_testbed_attach_ioctl(mTestbed, node.toUtf8().constData(), mIoctl, &error)) {
        qWarning() << "MockedSpeakerBed: could not attach the ioctl handler:"
                   << (error ? error->message : "");
        g_clear_error(&error);
    }
    mDevicePaths.insert(node, QStringLiteral("/sys") + usb);
    mTtyPaths.insert(node, QStringLiteral("/sys") + ttyPath);
    if (notify) {
        umockdev_testbed_uevent(mTestbed, mTtyPaths.value(node).toUtf8().constData(), "add");
    }
    return node;
}

void MockedSpeakerBed::removeSerialDevice(const QString &node)
{
    if (!mTestbed || !mDevicePaths.contains(node)) {
        return;
    }
    umockdev_testbed_uevent(mTestbed, mTtyPaths.value(node).toUtf8().constData(), "remove");
    umockdev_testbed_remove_device(mTestbed, mDevicePaths.value(node).toUtf8().constData());
    mDevicePaths.remove(node);
    mTtyPaths.remove(node);
}

int MockedSpeakerBed::masterFd(const QString &node) const
{
    if (!mTestbed) {
        return -1;
    }
    return umockdev_testbed_get_dev_fd(mTestbed, node.toUtf8().constData());
}
