#ifndef MACCSRDEVICE_H
#define MACCSRDEVICE_H

#include "HostUsb.h"
#include "ICsrDevice.h"
#include "UsbHandle.h"
#include "UsbHandleOpener.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <memory>

namespace OrvexCommon {

class ILogger;

// An opened CSR device. Its own thread runs one HCI event read at a time; a mutex serialises every
// operation on the device, the pending read included.
class MacCsrDevice : public ICsrDevice, public QThread
{
public:
    // Throws OrvexException when no logger can be obtained.
    MacCsrDevice(ushort vendorId, ushort productId);
    ~MacCsrDevice() override;

    // Opens the device node and reads its DFU and HCI interfaces; false when the device cannot be used.
    bool Open(UsbHandleOpener &opener, const QString &deviceNode);
    void Close();

    ushort GetVid() const override { return m_vendorId; }
    ushort GetPid() const override { return m_productId; }
    bool IsOpen() const override;
    ushort GetMaxTransferSize() const override { return m_maxTransferSize; }
    ushort GetDeviceId() const override { return m_deviceId; }
    uchar GetHciControlInterface() const override { return m_hciInterface; }
    uchar GetDfuControlInterface() const override { return m_dfuInterface; }
    qint32 GetDfuAttributes() const override { return m_dfuAttributes; }
    bool IsDfuDevice() const override;
    bool Reset() override;
    bool ControlReadTransfer(uchar requestType, uchar request, ushort value, ushort index, ushort length,
                             QByteArray *data) override;
    bool ControlWriteTransfer(uchar requestType, uchar request, ushort value, ushort index,
                              const QByteArray &data) override;
    bool GetHciEvent(unsigned long timeout, QByteArray *event) override;

protected:
    void run() override;

private:
    static const ushort DONT_CARE = 0xffff;
    static const uchar NONE = 255;

    bool ReadInformation();
    const UsbInterfaceInfo *OpenInterface(ushort interfaceClass, ushort subClass, ushort protocol);
    bool ReadDfuInformation(const UsbInterfaceInfo &interface);
    bool ReadHciInformation(const UsbInterfaceInfo &interface);
    bool ReadHciInterruptInPipe(const UsbInterfaceInfo &interface);
    bool GetInterface(ushort index) const;
    bool ControlTransfer(bool read, uchar requestType, uchar request, ushort value, ushort index,
                         QByteArray *data);

    ushort m_vendorId;
    ushort m_productId;
    std::unique_ptr<UsbHandle> m_device;
    ushort m_maxTransferSize = 0;
    ushort m_deviceId = 0;
    uchar m_hciInterface = NONE;
    uchar m_dfuInterface = NONE;
    qint32 m_dfuAttributes = 0;
    ILogger *m_logger;
    bool m_hciOpen = false;
    bool m_dfuOpen = false;
    uchar m_hciInterruptPipe = NONE;
    bool m_haveInterfaces = false;
    QList<UsbInterfaceInfo> m_interfaces;
    mutable QMutex m_mutex;
    QByteArray m_hciEvent;
    HostUsb::ReturnCode m_hciReadResult = HostUsb::SUCCESS;
};

} // namespace OrvexCommon

#endif // MACCSRDEVICE_H
