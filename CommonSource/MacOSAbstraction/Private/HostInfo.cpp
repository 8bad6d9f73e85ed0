/*
 * Reads facts about the host out of procfs and sysfs text files, building each path from the roots
 * HostConfiguration holds at the moment of the call, so redirected roots make every reader use
 * another tree. Failures do not raise errors but give empty text, -1 or 0. ReadAttribute,
 * ReadBinaryAttribute and ReadHexAttribute read single attribute files and are used by the PCI and
 * USB listings. The USB functions walk the device tree in steps: root hubs, then the devices below
 * a folder, then a device's interfaces.
 */
#include "HostInfo.h"

#include "HostConfiguration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace OrvexCommon {

namespace {

// The root is fetched on every call, so a setter takes effect for the next read.
QString ProcPath(const QString &relative)
{
    return HostConfiguration::ProcfsRoot() + QLatin1Char('/') + relative;
}

QString SysPath(const QString &relative)
{
    return HostConfiguration::SysfsRoot() + QLatin1Char('/') + relative;
}

// On failure content is left as it was; callers pass an empty array and so get empty content.
bool ReadWholeFile(const QString &path, QByteArray *content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    *content = file.readAll();
    return true;
}

// Number of the bus of a root hub folder "usbN".
int BusNumber(const QString &name)
{
    bool ok = false;
    // "usb3" gives "3" and 3; a name whose rest is not a number gives 0 and sorts first.
    const int number = name.mid(3).toInt(&ok);
    return ok ? number : 0;
}

} // namespace

bool HostInfo::ReadMemInfo(qint64 *totalKb, qint64 *availableKb)
{
    *totalKb = -1;
    *availableKb = -1;
    QByteArray content;
    // Both outputs are already -1 here, so they stay -1 when meminfo cannot be read.
    if (!ReadWholeFile(ProcPath(QStringLiteral("meminfo")), &content)) {
        return false;
    }
    for (const QByteArray &line : content.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0) {
            continue;
        }
        const QByteArray key = line.left(colon).trimmed();
        QByteArray value = line.mid(colon + 1).trimmed();
        // "MemTotal:  16318540 kB" gives the key "MemTotal" and the value "16318540 kB", chopped
        // to 16318540; a key met twice keeps its last number.
        if (value.endsWith(" kB")) {
            value.chop(3);
        }
        bool ok = false;
        const qint64 number = value.trimmed().toLongLong(&ok);
        if (!ok) {
            continue;
        }
        if (key == "MemTotal") {
            *totalKb = number;
        } else if (key == "MemAvailable") {
            *availableKb = number;
        }
    }
    return true;
}

QString HostInfo::KernelRelease()
{
    QByteArray content;
    if (!ReadWholeFile(ProcPath(QStringLiteral("sys/kernel/osrelease")), &content)) {
        return QString();
    }
    // trimmed drops the trailing newline of the procfs file.
    return QString::fromLocal8Bit(content).trimmed();
}

QString HostInfo::OsPrettyName()
{
    QByteArray content;
    if (!ReadWholeFile(HostConfiguration::OsReleaseFile(), &content)) {
        return QString();
    }
    for (const QByteArray &line : content.split('\n')) {
        if (line.startsWith("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=", so only the text after the equals sign is kept;
            // only the first such line is used.
            QString value = QString::fromUtf8(line.mid(12)).trimmed();
            // Quotes are stripped only when the same quote opens and closes: "\"Example OS\""
            // gives Example OS, while a lone quote of size 1 is returned unchanged.
            if (value.size() >= 2 &&
                (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))) &&
                value.endsWith(value.at(0))) {
                value = value.mid(1, value.size() - 2);
            }
            return value;
        }
    }
    return QString();
}

QMap<QString, QString> HostInfo::FirstProcessor()
{
    QMap<QString, QString> fields;
    QByteArray content;
    if (!ReadWholeFile(ProcPath(QStringLiteral("cpuinfo")), &content)) {
        return fields;
    }
    for (const QByteArray &line : content.split('\n')) {
        // Blank lines before the first block are skipped; the first blank line after any field
        // ends the first processor's block.
        if (line.trimmed().isEmpty()) {
            if (!fields.isEmpty()) {
                break;
            }
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon < 0) {
            continue;
        }
        const QString key = QString::fromLatin1(line.left(colon)).simplified();
        // Within the block the first occurrence of a key wins.
        if (!fields.contains(key)) {
            fields.insert(key, QString::fromLatin1(line.mid(colon + 1)).simplified());
        }
    }
    return fields;
}

QByteArray HostInfo::ProcessorFamilyModelStepping()
{
    const QMap<QString, QString> processor = FirstProcessor();
    QByteArray lines;
    // Each cpuinfo key paired with its output prefix, in output order: "cpu family\t: 6"
    // simplifies to the key "cpu family" and becomes "machdep.cpu.family: 6\n".
    const QPair<const char *, const char *> keys[] = {{"cpu family", "machdep.cpu.family: "},
                                                      {"model", "machdep.cpu.model: "},
                                                      {"stepping", "machdep.cpu.stepping: "}};
    for (const auto &key : keys) {
        const auto found = processor.constFind(QLatin1String(key.first));
        if (found != processor.constEnd()) {
            lines += key.second + found.value().toLatin1() + '\n';
        }
    }
    return lines;
}

QList<QPair<ushort, ushort>> HostInfo::PciDeviceIds()
{
    QList<QPair<ushort, ushort>> ids;
    QDir devices(SysPath(QStringLiteral("bus/pci/devices")));
    // Entries are sorted by name, which is the order of the returned list.
    const QStringList names = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        const QString folder = devices.filePath(name);
        // ReadHexAttribute leaves its output untouched on failure, so an unreadable id stays 0.
        ushort vendor = 0;
        ushort device = 0;
        ReadHexAttribute(folder, QStringLiteral("vendor"), &vendor);
        ReadHexAttribute(folder, QStringLiteral("device"), &device);
        ids.append(qMakePair(vendor, device));
    }
    return ids;
}

QStringList HostInfo::UsbRootHubs()
{
    QDir devices(SysPath(QStringLiteral("bus/usb/devices")));
    QStringList names = devices.entryList({QStringLiteral("usb*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    // Numeric order rather than name order: usb2 comes before usb10.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return BusNumber(a) < BusNumber(b); });
    QStringList folders;
    for (const QString &name : names) {
        // canonicalFilePath resolves the link to the real device folder and is empty when that
        // path does not exist, in which case the path as listed is kept.
        const QString canonical = QFileInfo(devices.filePath(name)).canonicalFilePath();
        folders.append(canonical.isEmpty() ? devices.filePath(name) : canonical);
    }
    return folders;
}

QStringList HostInfo::UsbChildDevices(const QString &deviceFolder)
{
    QDir folder(deviceFolder);
    QStringList children;
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        const QString child = folder.filePath(name);
        // Folders with a colon in the name are interfaces and are left to UsbInterfaces; a folder
        // counts as a device only when it has an idVendor or idProduct file.
        if (!name.contains(QLatin1Char(':')) && (QFileInfo::exists(child + QStringLiteral("/idVendor")) ||
                                                 QFileInfo::exists(child + QStringLiteral("/idProduct")))) {
            children.append(child);
        }
    }
    return children;
}

QStringList HostInfo::UsbInterfaces(const QString &deviceFolder)
{
    QDir folder(deviceFolder);
    QList<QPair<int, QString>> interfaces;
    const QStringList names =
        folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QString &name : names) {
        if (!name.contains(QLatin1Char(':'))) {
            continue;
        }
        // An interface whose number cannot be read keeps 0xffff and so sorts after all readable
        // ones.
        ushort number = 0xffff;
        ReadHexAttribute(folder.filePath(name), QStringLiteral("bInterfaceNumber"), &number);
        interfaces.append(qMakePair(int(number), folder.filePath(name)));
    }
    // The stable sort keeps the name order among interfaces with the same number.
    std::stable_sort(
        interfaces.begin(), interfaces.end(),
        [](const QPair<int, QString> &a, const QPair<int, QString> &b) { return a.first < b.first; });
    QStringList folders;
    for (const auto &entry : interfaces) {
        folders.append(entry.second);
    }
    return folders;
}

QList<QPair<QString, QString>> HostInfo::UsbDrivers()
{
    QList<QPair<QString, QString>> drivers;
    QDir folder(SysPath(QStringLiteral("bus/usb/drivers")));
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        // The version is empty when the module folder has no readable version file.
        drivers.append(qMakePair(
            name, ReadAttribute(SysPath(QStringLiteral("module/") + name), QStringLiteral("version"))));
    }
    return drivers;
}

QString HostInfo::ReadAttribute(const QString &folder, const QString &name)
{
    return QString::fromUtf8(ReadBinaryAttribute(folder, name)).trimmed();
}

QByteArray HostInfo::ReadBinaryAttribute(const QString &folder, const QString &name)
{
    QByteArray content;
    // The result is ignored: an unreadable file simply leaves content empty.
    ReadWholeFile(folder + QLatin1Char('/') + name, &content);
    return content;
}

bool HostInfo::ReadHexAttribute(const QString &folder, const QString &name, ushort *value)
{
    QString text = ReadAttribute(folder, name);
    // "0x8086" and "8086" both parse to 0x8086; "10000" gives 65536, which is rejected without
    // touching *value, as is empty text.
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        text = text.mid(2);
    }
    bool ok = false;
    const uint number = text.toUInt(&ok, 16);
    if (!ok || number > 0xffff) {
        return false;
    }
    *value = ushort(number);
    return true;
}

} // namespace OrvexCommon
