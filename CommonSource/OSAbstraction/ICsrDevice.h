#ifndef ICSRDEVICE_H
#define ICSRDEVICE_H

#include <QByteArray>
#include <QMetaType>

namespace OrvexCommon {

// An open USB device around a CSR chip: its firmware-upgrade (DFU) interface and, when present, its
// Bluetooth host-controller (HCI) interface.
class ICsrDevice
{
public:
    virtual ~ICsrDevice() = default;
    virtual ushort GetVid() const = 0;
    virtual ushort GetPid() const = 0;
    virtual bool IsOpen() const = 0;
    virtual ushort GetMaxTransferSize() const = 0;
    virtual ushort GetDeviceId() const = 0;
    virtual uchar GetHciControlInterface() const = 0;
    virtual uchar GetDfuControlInterface() const = 0;
    virtual qint32 GetDfuAttributes() const = 0;
    virtual bool IsDfuDevice() const = 0;
    virtual bool Reset() = 0;
    virtual bool ControlReadTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                     ushort length, QByteArray *data) = 0;
    virtual bool ControlWriteTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                      const QByteArray &data) = 0;
    virtual bool GetHciEvent(unsigned long timeout, QByteArray *event) = 0;
};

} // namespace OrvexCommon

Q_DECLARE_METATYPE(OrvexCommon::ICsrDevice *)

#endif // ICSRDEVICE_H
