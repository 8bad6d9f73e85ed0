/*
 * A plain value holder for one PCI device's name and vendor and product ids. It copies freely and
 * makes no checks, so any value set is kept as given.
 */
#ifndef PCIDEVICE_H
#define PCIDEVICE_H

#include <QString>

namespace OrvexCommon {

// One PCI device of the host computer.
class PciDevice
{
public:
    const QString &GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString &name) { m_deviceName = name; }
    unsigned short GetVid() const { return m_vid; }
    void SetVid(unsigned short vid) { m_vid = vid; }
    unsigned short GetPid() const { return m_pid; }
    void SetPid(unsigned short pid) { m_pid = pid; }

private:
    QString m_deviceName;
    // Both ids stay 0 until they are set.
    unsigned short m_vid = 0;
    unsigned short m_pid = 0;
};

} // namespace OrvexCommon

#endif // PCIDEVICE_H
