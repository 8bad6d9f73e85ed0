/*
 * Value record of one USB device as read from the host: class code, name, speed, vendor and
 * product ids, revision and version text, and the devices below it as a nested list of the same
 * type.
 */
#ifndef USBDEVICE_H
#define USBDEVICE_H

#include <QList>
#include <QString>

namespace OrvexCommon {

// One USB device of the host computer with the devices attached below it.
class UsbDevice
{
public:
    // Numbered explicitly from 0 to 3, so code that stores or compares the speed as an integer
    // keeps its meaning.
    enum UsbDeviceSpeed
    {
        HIGH_SPEED = 0,
        FULL_SPEED = 1,
        LOW_SPEED = 2,
        UNKNOWN_SPEED = 3
    };

    short GetUsbClass() const { return m_usbClass; }
    void SetUsbClass(short usbClass) { m_usbClass = usbClass; }
    const QString &GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const QString &name) { m_deviceName = name; }
    UsbDeviceSpeed GetSpeed() const { return m_speed; }
    void SetSpeed(UsbDeviceSpeed speed) { m_speed = speed; }
    unsigned short GetVid() const { return m_vid; }
    void SetVid(unsigned short vid) { m_vid = vid; }
    unsigned short GetPid() const { return m_pid; }
    void SetPid(unsigned short pid) { m_pid = pid; }
    const QString &GetRevision() const { return m_revision; }
    void SetRevision(const QString &revision) { m_revision = revision; }
    const QString &GetVersion() const { return m_version; }
    void SetVersion(const QString &version) { m_version = version; }
    const QList<UsbDevice> &GetChildDevices() const { return m_childDevices; }
    // Replaces the whole child list; children are held by value, so each level holds its own copy
    // of the tree below it.
    void SetChildDevices(const QList<UsbDevice> &children) { m_childDevices = children; }

private:
    short m_usbClass = 0;
    QString m_deviceName;
    UsbDeviceSpeed m_speed = UNKNOWN_SPEED;
    unsigned short m_vid = 0;
    unsigned short m_pid = 0;
    QString m_revision;
    QString m_version;
    QList<UsbDevice> m_childDevices;
};

} // namespace OrvexCommon

#endif // USBDEVICE_H
