#ifndef MACSYSTEMINFOREADER_H
#define MACSYSTEMINFOREADER_H

#include "ISystemInfoReader.h"

#include <QByteArray>
#include <QMap>

namespace OrvexCommon {

// The platform's system information reader, on the kernel's procfs and sysfs.
class MacSystemInfoReader : public ISystemInfoReader
{
public:
    SystemInfo GetSystemInfo() override;
    // Memory, operating-system version, processor details and PCI devices; the USB tree is left out.
    SystemInfo GetSystemInfoQuickly() override;
    QString GetBundlePath() override;

    // A binary-coded-decimal USB version as "%1.%2": 0x0200 gives "2.00", 0x0A0B "a.0b".
    static QString BcdToString(unsigned short bcd);
    // Appends " Family F", " Model M" and " Stepping S" for the "machdep.cpu.*: " lines of the output, in
    // their order; unterminated pieces of 1023 bytes or less and unknown lines are ignored.
    static QString ParseProcessorDetails(const QByteArray &output, const QString &details);

private:
    static void FillDeviceNames();
    static void ReadMemory(SystemInfo *info);
    static void ReadOsVersion(SystemInfo *info);
    static void ReadProcessorDetails(SystemInfo *info);
    static void ReadPciDevices(SystemInfo *info);
    static void ReadUsbDevices(SystemInfo *info);
    static bool GetUsbDeviceInfo(const QString &deviceFolder, UsbDevice *device);

    static QMap<short, QString> s_devNames;
};

} // namespace OrvexCommon

#endif // MACSYSTEMINFOREADER_H
