#ifndef MACCSRUSBINTERFACE_H
#define MACCSRUSBINTERFACE_H

#include "ICsrUsbInterface.h"
#include "MacCsrUsbInterfaceThread.h"

#include <QMutex>

namespace OrvexCommon {

// The process-wide USB device detection.
class MacCsrUsbInterface : public ICsrUsbInterface
{
    Q_OBJECT

public:
    // The one interface, created on the first call; throws OrvexException when no logger can be obtained.
    static MacCsrUsbInterface *Instance();
    ~MacCsrUsbInterface() override;

    void RegisterDeviceDetection(ushort vendorId, const QList<ushort> &productIds) override;
    void StartFailedInstallMonitor() override;
    void StopFailedInstallMonitor() override;
    bool UninstallDevice(const QString &instance) override;

private:
    MacCsrUsbInterface();

    MacCsrUsbInterfaceThread m_thread;

    static MacCsrUsbInterface *s_pInstance;
    static QMutex s_mutex;
};

} // namespace OrvexCommon

#endif // MACCSRUSBINTERFACE_H
