#ifndef MACCSRUSBINTERFACETHREAD_H
#define MACCSRUSBINTERFACETHREAD_H

#include "ICsrDevice.h"
#include "UsbHandle.h"
#include "UsbHandleOpener.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QThread>

#include <functional>
#include <memory>

struct udev_device;

namespace OrvexCommon {

class ILogger;
class MacCsrDevice;

// The USB device detection: watches udev for USB devices of the registered vendor and product ids,
// opens each one that appears and announces it, and announces its removal. Runs until stopped.
class MacCsrUsbInterfaceThread : public QThread
{
    Q_OBJECT

public:
    struct DeviceInfo
    {
        MacCsrDevice *device = nullptr;
        // The udev path whose removal ends the device.
        QString notification;
        MacCsrUsbInterfaceThread *thread = nullptr;
        // Nobody received the announcement, so the detection deletes the device after its removal.
        bool ownedByThread = false;
    };

    // Throws OrvexException when no logger can be obtained.
    MacCsrUsbInterfaceThread();
    ~MacCsrUsbInterfaceThread() override;

    // Stores the ids and starts the detection; later calls store the ids but change nothing.
    void RegisterDeviceDetection(ushort vendorId, const QList<ushort> &productIds);

    // How matching devices are opened; before the detection starts.
    void SetHandleOpener(std::unique_ptr<UsbHandleOpener> opener);
    // Tells whether anybody receives the announcements (by default: this object's own signal).
    void SetReceiversCheck(std::function<bool()> check);
    // Ends the detection and waits for the thread.
    void Stop();

signals:
    void DeviceConnected(OrvexCommon::ICsrDevice *device);
    void DeviceDisconnected(OrvexCommon::ICsrDevice *device);

protected:
    void run() override;

private:
    void DeviceAdded(udev_device *device);
    bool ReadDeviceVidAndPid(udev_device *device, ushort *vendorId, ushort *productId);
    void OpenDevice(const QString &sysPath, const QString &deviceNode, ushort vendorId, ushort productId);
    void RemoveDevice(const QString &sysPath);
    bool HasReceivers() const;

    ILogger *m_logger;
    int m_wakeUp;
    QMutex m_registrationMutex;
    ushort m_vendorId = 0;
    QList<ushort> m_productIds;
    std::unique_ptr<UsbHandleOpener> m_opener;
    std::function<bool()> m_receiversCheck;
    QHash<QString, DeviceInfo> m_devices;
};

} // namespace OrvexCommon

#endif // MACCSRUSBINTERFACETHREAD_H
