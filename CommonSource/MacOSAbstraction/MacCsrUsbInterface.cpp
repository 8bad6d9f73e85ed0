/*
 * Exposes one process-wide USB detection: the singleton owns a MacCsrUsbInterfaceThread and
 * re-emits that thread's connect and disconnect signals as its own.
 */
#include "MacCsrUsbInterface.h"

#include <QMetaMethod>
#include <QMutexLocker>

namespace OrvexCommon {

MacCsrUsbInterface *MacCsrUsbInterface::s_pInstance = nullptr;
QMutex MacCsrUsbInterface::s_mutex;

MacCsrUsbInterface *MacCsrUsbInterface::Instance()
{
    QMutexLocker locker(&s_mutex);
    if (s_pInstance == nullptr) {
        s_pInstance = new MacCsrUsbInterface();
    }
    return s_pInstance;
}

MacCsrUsbInterface::MacCsrUsbInterface()
{
    // Registered so ICsrDevice pointers can travel through queued connections that receivers make.
    qRegisterMetaType<OrvexCommon::ICsrDevice *>();
    // Direct connections emit the interface's signals on the detection thread, inside the thread's
    // own emit.
    connect(&m_thread, &MacCsrUsbInterfaceThread::DeviceConnected, this, &ICsrUsbInterface::DeviceConnected,
            Qt::DirectConnection);
    connect(&m_thread, &MacCsrUsbInterfaceThread::DeviceDisconnected, this,
            &ICsrUsbInterface::DeviceDisconnected, Qt::DirectConnection);
    // The thread's own signal is always connected to this forwarding, so ownership is judged by
    // whether anybody listens to the interface's signal.
    m_thread.SetReceiversCheck(
        [this]() { return isSignalConnected(QMetaMethod::fromSignal(&ICsrUsbInterface::DeviceConnected)); });
}

MacCsrUsbInterface::~MacCsrUsbInterface()
{
    m_thread.Stop();
    // Cleared so a later Instance() builds a fresh interface.
    s_pInstance = nullptr;
}

void MacCsrUsbInterface::RegisterDeviceDetection(ushort vendorId, const QList<ushort> &productIds)
{
    m_thread.RegisterDeviceDetection(vendorId, productIds);
}

// Failed installations are not reported on this platform.
void MacCsrUsbInterface::StartFailedInstallMonitor() {}

void MacCsrUsbInterface::StopFailedInstallMonitor() {}

bool MacCsrUsbInterface::UninstallDevice(const QString &instance)
{
    Q_UNUSED(instance)
    return false;
}

} // namespace OrvexCommon
