#ifndef USBHANDLE_H
#define USBHANDLE_H

#include "HostUsb.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace OrvexCommon {

struct UsbEndpointInfo
{
    uchar address = 0;    // bit 7 set: in
    uchar attributes = 0; // bits 0-1: transfer type, 3 interrupt
};

// One alternate setting of an interface of the active configuration.
struct UsbInterfaceInfo
{
    uchar number = 0;
    uchar alternateSetting = 0;
    uchar interfaceClass = 0;
    uchar interfaceSubClass = 0;
    uchar interfaceProtocol = 0;
    QList<UsbEndpointInfo> endpoints;
    // The class-specific descriptors that follow the interface descriptor.
    QByteArray extra;
};

// An open USB device. It never detaches a kernel driver, resets the device or changes the configuration, so
// interfaces that the kernel serves (the speaker's serial port) stay as they are.
class UsbHandle
{
public:
    virtual ~UsbHandle() = default;

    virtual HostUsb::ReturnCode GetDeviceReleaseNumber(ushort *release) = 0;
    virtual HostUsb::ReturnCode GetActiveConfiguration(uchar *value, QList<UsbInterfaceInfo> *interfaces) = 0;
    virtual HostUsb::ReturnCode ClaimInterface(uchar number) = 0;
    virtual HostUsb::ReturnCode ReleaseInterface(uchar number) = 0;
    // A control transfer: data holds what is sent, or room for what is read; transferred the bytes moved.
    virtual HostUsb::ReturnCode ControlTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                                QByteArray *data, unsigned int timeoutMs,
                                                int *transferred) = 0;
    // Blocks until data arrives on the interrupt endpoint (timeout 0: no limit); data is cut to what came.
    virtual HostUsb::ReturnCode InterruptRead(uchar endpoint, QByteArray *data, unsigned int timeoutMs) = 0;
    virtual HostUsb::ReturnCode ClearHalt(uchar endpoint) = 0;
    // Asks for a re-enumeration; NO_DEVICE when the device came back as a new one. Real devices refuse it.
    virtual HostUsb::ReturnCode Reset() = 0;
};

} // namespace OrvexCommon

#endif // USBHANDLE_H
