#ifndef HOSTINFO_H
#define HOSTINFO_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace OrvexCommon {

// Facts about the host read from procfs and sysfs (under the roots of HostConfiguration).
class HostInfo
{
public:
    // MemTotal and MemAvailable of meminfo in kB; false when meminfo cannot be read. A missing key gives -1.
    static bool ReadMemInfo(qint64 *totalKb, qint64 *availableKb);

    // The kernel release ("6.1.0-18-amd64"); empty when unreadable.
    static QString KernelRelease();

    // The distribution's PRETTY_NAME; empty when unreadable.
    static QString OsPrettyName();

    // The "key: value" pairs of the first processor block of cpuinfo, keys simplified.
    static QMap<QString, QString> FirstProcessor();

    // The processor's family, model and stepping as the lines "machdep.cpu.family: F\n",
    // "machdep.cpu.model: M\n", "machdep.cpu.stepping: S\n" (those found, in that order).
    static QByteArray ProcessorFamilyModelStepping();

    // Vendor and device id of every PCI device, sorted by PCI address; an unreadable id is 0.
    static QList<QPair<ushort, ushort>> PciDeviceIds();

    // The folders of the USB root hubs, sorted by bus number.
    static QStringList UsbRootHubs();
    // The folders of the USB devices (with a vendor or product id) attached directly below a device folder.
    static QStringList UsbChildDevices(const QString &deviceFolder);
    // The interface folders of a USB device folder, sorted by interface number.
    static QStringList UsbInterfaces(const QString &deviceFolder);

    // The USB drivers the kernel has loaded: name and module version (empty when it has none).
    static QList<QPair<QString, QString>> UsbDrivers();

    // One attribute file, trimmed; empty when unreadable.
    static QString ReadAttribute(const QString &folder, const QString &name);
    // One attribute file as read.
    static QByteArray ReadBinaryAttribute(const QString &folder, const QString &name);
    // A hexadecimal attribute ("0x8086" or "8086"); false when missing or not a number.
    static bool ReadHexAttribute(const QString &folder, const QString &name, ushort *value);
};

} // namespace OrvexCommon

#endif // HOSTINFO_H
