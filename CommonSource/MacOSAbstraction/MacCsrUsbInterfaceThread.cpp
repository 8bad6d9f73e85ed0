/*
 * Runs udev-based USB detection on its own thread. run() copies the registered ids, opens a udev
 * monitor, enumerates matching devices already present, then blocks in poll on the monitor and an
 * eventfd until Stop() writes to the eventfd. Each matching device that is added is opened as a
 * MacCsrDevice, announced through DeviceConnected and kept in m_devices under its udev path. A
 * removal with a known path closes the device, announces it and, when nobody listened when it
 * appeared, deletes it. m_devices is touched only from the detection thread and, after Stop() has
 * joined it, from the destructor.
 */
#include "MacCsrUsbInterfaceThread.h"

#include "ILogger.h"
#include "LibusbHandleOpener.h"
#include "LoggerFactory.h"
#include "MacCsrDevice.h"
#include "OrvexException.h"

#include <QMetaMethod>
#include <QMutexLocker>

#include <libudev.h>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {

const QString INTERNAL_ERROR = QStringLiteral("internal-error");

// Reads a sysfs attribute as hex text with whitespace trimmed: "0a12\n" gives 0x0a12. A missing
// attribute, bad text or a value above 0xffff returns false and leaves *value untouched.
bool ReadHexSysAttribute(udev_device *device, const char *name, ushort *value)
{
    const char *text = udev_device_get_sysattr_value(device, name);
    if (text == nullptr) {
        return false;
    }
    bool ok = false;
    const uint number = QByteArray(text).trimmed().toUInt(&ok, 16);
    if (!ok || number > 0xffff) {
        return false;
    }
    *value = ushort(number);
    return true;
}

// Lowercase hex padded to four digits, so 0xa12 becomes "0a12", for udev's text match on idVendor
// and idProduct.
QByteArray HexId(ushort id)
{
    return QByteArray::number(id, 16).rightJustified(4, '0');
}

} // namespace

MacCsrUsbInterfaceThread::MacCsrUsbInterfaceThread()
    : m_logger(LoggerFactory::Instance()->CreateLogger()), m_wakeUp(-1),
      m_opener(std::make_unique<LibusbHandleOpener>())
{
    if (m_logger == nullptr) {
        throw OrvexException(INTERNAL_ERROR, QStringLiteral("Unable to get ILogger"));
    }
    // Non-blocking and close-on-exec; Stop() writes to it to end the poll in run(). On failure it
    // stays -1.
    m_wakeUp = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

MacCsrUsbInterfaceThread::~MacCsrUsbInterfaceThread()
{
    // Stopping first means run() no longer touches m_devices while the owned devices are deleted.
    Stop();
    for (const DeviceInfo &info : qAsConst(m_devices)) {
        if (info.ownedByThread) {
            delete info.device;
        }
    }
    if (m_wakeUp >= 0) {
        ::close(m_wakeUp);
    }
}

void MacCsrUsbInterfaceThread::RegisterDeviceDetection(ushort vendorId, const QList<ushort> &productIds)
{
    {
        QMutexLocker locker(&m_registrationMutex);
        m_vendorId = vendorId;
        m_productIds = productIds;
    }
    // run() copies the ids once when it starts, so a later call only stores them; once stopped,
    // the finished thread is not started again.
    if (!isRunning() && !isFinished()) {
        start(QThread::InheritPriority);
    }
}

void MacCsrUsbInterfaceThread::SetHandleOpener(std::unique_ptr<UsbHandleOpener> opener)
{
    m_opener = std::move(opener);
}

void MacCsrUsbInterfaceThread::SetReceiversCheck(std::function<bool()> check)
{
    m_receiversCheck = std::move(check);
}

void MacCsrUsbInterfaceThread::Stop()
{
    if (m_wakeUp >= 0) {
        // Eight bytes, as eventfd requires. Nothing reads the counter, so it stays readable and
        // the poll returns even if run() reaches it later.
        const quint64 one = 1;
        const ssize_t written = ::write(m_wakeUp, &one, sizeof one);
        Q_UNUSED(written)
    }
    wait();
}

bool MacCsrUsbInterfaceThread::HasReceivers() const
{
    // The installed check wins; without one, the thread counts receivers of its own
    // DeviceConnected.
    if (m_receiversCheck) {
        return m_receiversCheck();
    }
    return isSignalConnected(QMetaMethod::fromSignal(&MacCsrUsbInterfaceThread::DeviceConnected));
}

void MacCsrUsbInterfaceThread::run()
{
    ushort vendorId = 0;
    QList<ushort> productIds;
    {
        QMutexLocker locker(&m_registrationMutex);
        vendorId = m_vendorId;
        productIds = m_productIds;
    }
    udev *context = udev_new();
    if (context == nullptr) {
        return;
    }
    udev_monitor *monitor = nullptr;
    // With no product ids there is neither monitor nor enumeration, and the loop below waits only
    // for Stop().
    if (!productIds.isEmpty()) {
        // Listen before looking, so that a device plugged in meanwhile is not missed.
        monitor = udev_monitor_new_from_netlink(context, "udev");
        if (monitor != nullptr) {
            udev_monitor_filter_add_match_subsystem_devtype(monitor, "usb", "usb_device");
            // If receiving cannot be enabled, the monitor is dropped and only the devices already
            // present are found.
            if (udev_monitor_enable_receiving(monitor) < 0) {
                udev_monitor_unref(monitor);
                monitor = nullptr;
            }
        }
        for (const ushort productId : qAsConst(productIds)) {
            // One enumeration per product id, each matching the vendor and that product by their
            // padded hex text.
            udev_enumerate *enumerate = udev_enumerate_new(context);
            if (enumerate == nullptr) {
                continue;
            }
            udev_enumerate_add_match_subsystem(enumerate, "usb");
            udev_enumerate_add_match_property(enumerate, "DEVTYPE", "usb_device");
            udev_enumerate_add_match_sysattr(enumerate, "idVendor", HexId(vendorId).constData());
            udev_enumerate_add_match_sysattr(enumerate, "idProduct", HexId(productId).constData());
            udev_enumerate_scan_devices(enumerate);
            udev_list_entry *entry = nullptr;
            udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate))
            {
                udev_device *device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
                if (device != nullptr) {
                    DeviceAdded(device);
                    udev_device_unref(device);
                }
            }
            udev_enumerate_unref(enumerate);
        }
    }

    // poll ignores a negative descriptor, so without a monitor only the wake-up descriptor is
    // watched.
    pollfd descriptors[2] = {{m_wakeUp, POLLIN, 0}, {monitor ? udev_monitor_get_fd(monitor) : -1, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(descriptors, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Any poll error other than an interrupted call, or a wake-up, ends the detection.
        if (ready < 0 || (descriptors[0].revents & POLLIN) != 0) {
            break;
        }
        if (monitor == nullptr || (descriptors[1].revents & POLLIN) == 0) {
            continue;
        }
        udev_device *device = udev_monitor_receive_device(monitor);
        if (device == nullptr) {
            continue;
        }
        const QByteArray action = udev_device_get_action(device);
        // Hot-plugged devices are filtered here by numeric ids.
        if (action == "add") {
            ushort deviceVendor = 0;
            ushort deviceProduct = 0;
            if (ReadHexSysAttribute(device, "idVendor", &deviceVendor) &&
                ReadHexSysAttribute(device, "idProduct", &deviceProduct) && deviceVendor == vendorId &&
                productIds.contains(deviceProduct)) {
                DeviceAdded(device);
            }
        } else if (action == "remove") {
            // Removals need no id check, because RemoveDevice ignores paths it does not hold.
            RemoveDevice(QString::fromLocal8Bit(udev_device_get_syspath(device)));
        }
        udev_device_unref(device);
    }
    if (monitor != nullptr) {
        udev_monitor_unref(monitor);
    }
    udev_unref(context);
}

bool MacCsrUsbInterfaceThread::ReadDeviceVidAndPid(udev_device *device, ushort *vendorId, ushort *productId)
{
    return ReadHexSysAttribute(device, "idVendor", vendorId) &&
           ReadHexSysAttribute(device, "idProduct", productId);
}

void MacCsrUsbInterfaceThread::DeviceAdded(udev_device *device)
{
    const QString sysPath = QString::fromLocal8Bit(udev_device_get_syspath(device));
    // A device already held is skipped, since the monitor listens first and can report a device
    // the enumeration also found.
    if (m_devices.contains(sysPath)) {
        return;
    }
    ushort vendorId = 0;
    ushort productId = 0;
    if (!ReadDeviceVidAndPid(device, &vendorId, &productId)) {
        m_logger->LogError(QStringLiteral("Unable to read device VID/PID"));
        return;
    }
    m_logger->LogInfo(QStringLiteral("DeviceAdded - %1/%2")
                          .arg(vendorId, 2, 16, QLatin1Char('0'))
                          .arg(productId, 2, 16, QLatin1Char('0')));
    const char *deviceNode = udev_device_get_devnode(device);
    if (deviceNode == nullptr) {
        m_logger->LogError(QStringLiteral("Unable to create plug in interface"));
        return;
    }
    OpenDevice(sysPath, QString::fromLocal8Bit(deviceNode), vendorId, productId);
}

void MacCsrUsbInterfaceThread::OpenDevice(const QString &sysPath, const QString &deviceNode, ushort vendorId,
                                          ushort productId)
{
    // Held by unique_ptr so a device that fails to open is deleted here.
    auto device = std::make_unique<MacCsrDevice>(vendorId, productId);
    if (!device->Open(*m_opener, deviceNode)) {
        return;
    }
    DeviceInfo info;
    info.device = device.release();
    info.notification = sysPath;
    info.thread = this;
    // Decided once, when the device appears: with no receivers the detection owns the device and
    // deletes it later.
    info.ownedByThread = !HasReceivers();
    emit DeviceConnected(info.device);
    m_devices.insert(sysPath, info);
}

void MacCsrUsbInterfaceThread::RemoveDevice(const QString &sysPath)
{
    const auto found = m_devices.find(sysPath);
    if (found == m_devices.end()) {
        return;
    }
    // Copied and erased first, so the entry is gone before the receivers run.
    const DeviceInfo info = found.value();
    m_devices.erase(found);
    // Closed before the announcement and deleted only after it, so receivers still get a live
    // pointer.
    info.device->Close();
    emit DeviceDisconnected(info.device);
    if (info.ownedByThread) {
        delete info.device;
    }
}

} // namespace OrvexCommon
