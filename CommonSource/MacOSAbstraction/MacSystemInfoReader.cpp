/*
 * Collects the host description into a SystemInfo: memory, OS version, processor details, PCI
 * devices and, in the full pass, USB drivers and the USB device tree. Both entry points fill the
 * shared class-name table first, then call the Read* helpers, each of which writes one part of the
 * same SystemInfo. USB devices are read recursively from each root hub, with names from the table
 * used for devices that have no product string.
 */
#include "MacSystemInfoReader.h"

#include "HostInfo.h"
#include "ILogger.h"
#include "LoggerFactory.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace OrvexCommon {

namespace {
const QString KS_KEY_CPU_FAMILY = QStringLiteral("machdep.cpu.family: ");
const QString KS_KEY_CPU_MODEL = QStringLiteral("machdep.cpu.model: ");
const QString KS_KEY_CPU_STEPPING = QStringLiteral("machdep.cpu.stepping: ");
const QString UNKNOWN_DEVICE_NAME = QStringLiteral("Unknown Device");
const QString GENERIC_USB_DEVICE_NAME = QStringLiteral("USB Device");
const qint64 KB_PER_MB = 1024;
} // namespace

QMap<short, QString> MacSystemInfoReader::s_devNames;

// Fills the shared table once, keyed by USB class; it names devices whose product string is empty.
// Later calls return at once.
void MacSystemInfoReader::FillDeviceNames()
{
    if (!s_devNames.isEmpty()) {
        return;
    }
    s_devNames = {{0, QStringLiteral("USB Composite Device")},
                  {1, QStringLiteral("USB Audio Device")},
                  {2, QStringLiteral("USB Communications Device")},
                  {3, QStringLiteral("USB HID Device")},
                  {5, QStringLiteral("USB Physical Device")},
                  {6, QStringLiteral("USB Image Device")},
                  {7, QStringLiteral("USB Printing Device")},
                  {8, QStringLiteral("USB Mass Storage Device")},
                  {9, QStringLiteral("USB Hub Device")},
                  {10, QStringLiteral("USB Data Device")},
                  {11, QStringLiteral("USB Chip Smart Card Device")},
                  {13, QStringLiteral("USB Content Security Device")},
                  {220, QStringLiteral("USB Diagnostics Device")},
                  {224, QStringLiteral("USB Wireless Controller Device")}};
}

// Skips USB drivers and devices, and takes the OS version from numbers parsed out of the kernel
// release instead of the pretty name.
SystemInfo MacSystemInfoReader::GetSystemInfoQuickly()
{
    FillDeviceNames();
    SystemInfo info;
    ReadMemory(&info);
    ReadOsVersion(&info);
    ReadProcessorDetails(&info);
    ReadPciDevices(&info);
    return info;
}

SystemInfo MacSystemInfoReader::GetSystemInfo()
{
    FillDeviceNames();
    SystemInfo info;
    ReadMemory(&info);
    info.SetOSVersion(HostInfo::OsPrettyName());
    const QMap<QString, QString> processor = HostInfo::FirstProcessor();
    const QString name = processor.value(QStringLiteral("model name"));
    const QString speed = processor.value(QStringLiteral("cpu MHz"));
    // Either part alone still gives a description, with a stray space: a name "X" with no speed
    // becomes "X ".
    if (!name.isEmpty() || !speed.isEmpty()) {
        info.SetProcessorDescription(name + QLatin1Char(' ') + speed);
    }
    QList<UsbDriver> drivers;
    for (const auto &entry : HostInfo::UsbDrivers()) {
        UsbDriver driver;
        driver.SetFileName(entry.first);
        driver.SetVersion(entry.second.simplified());
        drivers.append(driver);
    }
    info.SetUsbDrivers(drivers);
    // Appends family, model and stepping to whatever details the info already holds.
    ReadProcessorDetails(&info);
    ReadPciDevices(&info);
    ReadUsbDevices(&info);
    return info;
}

QString MacSystemInfoReader::GetBundlePath()
{
    const QString path = QCoreApplication::applicationDirPath();
    int cut = path.size();
    // Drops three trailing path components, so "/opt/a/b/c" becomes "/opt". A shorter path, where
    // the cut reaches the leading slash or finds no slash, gives an empty string.
    for (int level = 0; level < 3; ++level) {
        cut = cut > 0 ? path.lastIndexOf(QLatin1Char('/'), cut - 1) : -1;
        if (cut <= 0) {
            return QString();
        }
    }
    return path.left(cut);
}

QString MacSystemInfoReader::BcdToString(unsigned short bcd)
{
    // High byte in hex without padding, low byte as two hex digits: 0x0210 gives "2.10", and
    // 0x0110 gives "1.10".
    return QStringLiteral("%1.%2").arg(bcd >> 8, 0, 16).arg(bcd & 0xff, 2, 16, QLatin1Char('0'));
}

QString MacSystemInfoReader::ParseProcessorDetails(const QByteArray &output, const QString &details)
{
    QString result = details;
    const int bufferSize = 1024;
    int start = 0;
    // Reads at most 1023 bytes at a time, and only a piece that ends in a newline is matched. A
    // final line without a newline is ignored, and for a longer line only its last piece is
    // matched.
    while (start < output.size()) {
        const int lineEnd = output.indexOf('\n', start);
        const int available = (lineEnd < 0 ? output.size() : lineEnd + 1) - start;
        const int length = qMin(available, bufferSize - 1);
        const QByteArray piece = output.mid(start, length);
        start += length;
        if (!piece.endsWith('\n')) {
            continue;
        }
        const QString line = QString::fromLatin1(piece).simplified();
        const QPair<const QString *, const char *> keys[] = {{&KS_KEY_CPU_FAMILY, " Family "},
                                                             {&KS_KEY_CPU_MODEL, " Model "},
                                                             {&KS_KEY_CPU_STEPPING, " Stepping "}};
        for (const auto &key : keys) {
            if (line.startsWith(*key.first)) {
                // The key text is replaced by a short label: "machdep.cpu.family: 6" adds " Family
                // 6".
                result += QLatin1String(key.second) + line.mid(key.first->size()).simplified();
                break;
            }
        }
    }
    return result;
}

void MacSystemInfoReader::ReadMemory(SystemInfo *info)
{
    // -1 stays when a value is not read, so only values that were read are stored, in MB: 2048000
    // KB becomes 2000.
    qint64 totalKb = -1;
    qint64 availableKb = -1;
    if (!HostInfo::ReadMemInfo(&totalKb, &availableKb)) {
        return;
    }
    if (availableKb >= 0) {
        info->SetAvailablePhysicalMemory(long(availableKb / KB_PER_MB));
    }
    if (totalKb >= 0) {
        info->SetTotalPhysicalMemory(long(totalKb / KB_PER_MB));
    }
}

void MacSystemInfoReader::ReadOsVersion(SystemInfo *info)
{
    // Only the three leading numbers count: "5.15.0-91-generic" gives "5.15.0", and the numeric
    // round trip turns "05" into "5".
    static const QRegularExpression release(QStringLiteral("\\A(\\d+)\\.(\\d+)\\.(\\d+)"));
    const QRegularExpressionMatch match = release.match(HostInfo::KernelRelease());
    if (!match.hasMatch()) {
        // An unmatched release leaves the OS version empty rather than unset.
        info->SetOSVersion(QString());
        LoggerFactory::Instance()->CreateLogger()->LogError(
            QStringLiteral("Unable to get Mac OS Version from Gestalt!"));
        return;
    }
    info->SetOSVersion(QStringLiteral("%1.%2.%3")
                           .arg(match.captured(1).toULongLong())
                           .arg(match.captured(2).toULongLong())
                           .arg(match.captured(3).toULongLong()));
}

void MacSystemInfoReader::ReadProcessorDetails(SystemInfo *info)
{
    info->SetProcessorDetails(
        ParseProcessorDetails(HostInfo::ProcessorFamilyModelStepping(), info->GetProcessorDetails()));
}

void MacSystemInfoReader::ReadPciDevices(SystemInfo *info)
{
    QList<PciDevice> devices;
    for (const auto &ids : HostInfo::PciDeviceIds()) {
        PciDevice device;
        // PCI entries carry only their ids; every name is the unknown placeholder.
        device.SetDeviceName(UNKNOWN_DEVICE_NAME);
        device.SetVid(ids.first);
        device.SetPid(ids.second);
        devices.append(device);
    }
    info->SetPciDevices(devices);
}

void MacSystemInfoReader::ReadUsbDevices(SystemInfo *info)
{
    QList<UsbDevice> devices;
    // Each root hub yields one tree; hubs whose ids cannot be read are left out.
    for (const QString &hub : HostInfo::UsbRootHubs()) {
        UsbDevice device;
        if (GetUsbDeviceInfo(hub, &device)) {
            devices.append(device);
        }
    }
    info->SetUsbDevices(devices);
}

bool MacSystemInfoReader::GetUsbDeviceInfo(const QString &deviceFolder, UsbDevice *device)
{
    ushort vid = 0;
    ushort pid = 0;
    const bool haveVid = HostInfo::ReadHexAttribute(deviceFolder, QStringLiteral("idVendor"), &vid);
    const bool havePid = HostInfo::ReadHexAttribute(deviceFolder, QStringLiteral("idProduct"), &pid);
    // Either id alone is enough to keep the device; only the missing one is left unset.
    if (!haveVid && !havePid) {
        return false;
    }
    if (haveVid) {
        device->SetVid(vid);
    }
    if (havePid) {
        device->SetPid(pid);
    }

    ushort usbClass = 0;
    HostInfo::ReadHexAttribute(deviceFolder, QStringLiteral("bDeviceClass"), &usbClass);
    // Class 0 in the device descriptor defers to the interfaces, so the first interface whose
    // class can be read supplies it.
    if (usbClass == 0) {
        for (const QString &interface : HostInfo::UsbInterfaces(deviceFolder)) {
            if (HostInfo::ReadHexAttribute(interface, QStringLiteral("bInterfaceClass"), &usbClass)) {
                break;
            }
        }
    }
    device->SetUsbClass(short(usbClass));

    const QString speed = HostInfo::ReadAttribute(deviceFolder, QStringLiteral("speed"));
    // The speed attribute holds Mb/s as text. Any other value, including faster speeds or a
    // missing attribute, counts as unknown speed.
    if (speed == QLatin1String("1.5")) {
        device->SetSpeed(UsbDevice::LOW_SPEED);
    } else if (speed == QLatin1String("12")) {
        device->SetSpeed(UsbDevice::FULL_SPEED);
    } else if (speed == QLatin1String("480")) {
        device->SetSpeed(UsbDevice::HIGH_SPEED);
    } else {
        device->SetSpeed(UsbDevice::UNKNOWN_SPEED);
    }

    ushort release = 0;
    if (HostInfo::ReadHexAttribute(deviceFolder, QStringLiteral("bcdDevice"), &release)) {
        device->SetVersion(BcdToString(release));
    }
    // The descriptors file starts with the device descriptor, whose bcdUSB is at byte offset 2.
    const QByteArray descriptors = HostInfo::ReadBinaryAttribute(deviceFolder, QStringLiteral("descriptors"));
    // bcdUSB is little-endian: bytes 0x00, 0x02 give 0x0200 and the revision "2.00". Shorter data
    // leaves the revision unset.
    if (descriptors.size() >= 4) {
        device->SetRevision(BcdToString(ushort(uchar(descriptors.at(2)) | (uchar(descriptors.at(3)) << 8))));
    }

    const QString product = HostInfo::ReadAttribute(deviceFolder, QStringLiteral("product"));
    // Without a product string the class name is used. A class absent from the table, such as 4,
    // gets the generic USB name.
    device->SetDeviceName(
        !product.isEmpty() ? product : s_devNames.value(device->GetUsbClass(), GENERIC_USB_DEVICE_NAME));

    QList<UsbDevice> children;
    // Children are read recursively by the same rules; unreadable ones are dropped, and an empty
    // list is not stored.
    for (const QString &childFolder : HostInfo::UsbChildDevices(deviceFolder)) {
        UsbDevice child;
        if (GetUsbDeviceInfo(childFolder, &child)) {
            children.append(child);
        }
    }
    if (!children.isEmpty()) {
        device->SetChildDevices(children);
    }
    return true;
}

} // namespace OrvexCommon
