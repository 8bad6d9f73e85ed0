/*
 * Declares a copyable record of host facts that a reader fills through setters and callers read
 * through getters. Strings come back as copies, while the three device lists come back by const
 * reference into the object, so they live only as long as it does. Only the two memory setters do
 * more than store a value: they clamp it.
 */
#ifndef SYSTEMINFO_H
#define SYSTEMINFO_H

#include "PciDevice.h"
#include "UsbDevice.h"
#include "UsbDriver.h"

#include <QList>
#include <QString>

namespace OrvexCommon {

// Facts about the host computer. Memory figures are in megabytes; -1 means not available.
class SystemInfo
{
public:
    QString GetOSVersion() const { return m_osVersion; }
    void SetOSVersion(const QString &version) { m_osVersion = version; }
    QString GetOSServicePack() const { return m_osServicePack; }
    void SetOSServicePack(const QString &servicePack) { m_osServicePack = servicePack; }
    const QList<PciDevice> &GetPciDevices() const { return m_pciDevices; }
    void SetPciDevices(const QList<PciDevice> &devices) { m_pciDevices = devices; }
    const QList<UsbDevice> &GetUsbDevices() const { return m_usbDevices; }
    void SetUsbDevices(const QList<UsbDevice> &devices) { m_usbDevices = devices; }
    const QList<UsbDriver> &GetUsbDrivers() const { return m_usbDrivers; }
    void SetUsbDrivers(const QList<UsbDriver> &drivers) { m_usbDrivers = drivers; }
    long GetTotalPhysicalMemory() const { return m_totalPhysicalMemory; }
    // Any value below -1 is stored as -1: -7 becomes -1, while -1, 0 and 2048 are kept.
    void SetTotalPhysicalMemory(long megabytes);
    long GetAvailablePhysicalMemory() const { return m_availablePhysicalMemory; }
    void SetAvailablePhysicalMemory(long megabytes);
    QString GetProcessorDescription() const { return m_processorDescription; }
    void SetProcessorDescription(QString description) { m_processorDescription = description; }
    QString GetProcessorDetails() const { return m_processorDetails; }
    void SetProcessorDetails(QString details) { m_processorDetails = details; }

private:
    QString m_osVersion;
    QString m_osServicePack;
    QList<PciDevice> m_pciDevices;
    QList<UsbDevice> m_usbDevices;
    QList<UsbDriver> m_usbDrivers;
    // Both memory figures start at -1, not available, until a setter runs; a 0 that is set stays
    // 0.
    long m_totalPhysicalMemory = -1;
    long m_availablePhysicalMemory = -1;
    QString m_processorDescription;
    QString m_processorDetails;
};

} // namespace OrvexCommon

#endif // SYSTEMINFO_H
