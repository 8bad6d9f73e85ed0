/*
 * Declares the abstract USB watcher. Once RegisterDeviceDetection names a vendor and its product
 * ids, implementations report matching CSR devices through DeviceConnected and DeviceDisconnected,
 * and report failed driver installs through FailedInstall with an instance name and a reason.
 */
#ifndef ICSRUSBINTERFACE_H
#define ICSRUSBINTERFACE_H

#include "ICsrDevice.h"

#include <QList>
#include <QObject>
#include <QString>

namespace OrvexCommon {

// Watches the USB bus for CSR devices of one vendor and a list of product ids.
class ICsrUsbInterface : public QObject
{
    Q_OBJECT

public:
    enum FailedInstallReason
    {
        FAILED_INSTALL_UNKNOWN = 0,
        FAILED_INSTALL_DRIVER_NOT_FOUND = 1
    };
    // Q_ENUM lets the reason be printed by name through QMetaEnum and QDebug.
    Q_ENUM(FailedInstallReason)

    using QObject::QObject;
    ~ICsrUsbInterface() override = default;

    virtual void RegisterDeviceDetection(ushort vendorId, const QList<ushort> &productIds) = 0;
    virtual void StartFailedInstallMonitor() = 0;
    virtual void StopFailedInstallMonitor() = 0;
    virtual bool UninstallDevice(const QString &instance) = 0;

signals:
    void DeviceConnected(OrvexCommon::ICsrDevice *device);
    void DeviceDisconnected(OrvexCommon::ICsrDevice *device);
    // Parameter types are written with their namespace and class, so the signal's signature
    // matches in string-based and queued connections.
    void FailedInstall(QString instance, OrvexCommon::ICsrUsbInterface::FailedInstallReason reason);
};

} // namespace OrvexCommon

#endif // ICSRUSBINTERFACE_H
