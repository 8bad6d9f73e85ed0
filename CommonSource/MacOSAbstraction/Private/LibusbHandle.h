/*
 * Declares the libusb-backed UsbHandle. The constructor is private, so the static Open is the only
 * way to create one, and it hands the object out through a UsbHandle pointer. Copying is disabled
 * because each object owns its context, device handle and descriptor, and releases them once when
 * it is destroyed.
 */
#ifndef LIBUSBHANDLE_H
#define LIBUSBHANDLE_H

#include "UsbHandle.h"

#include <memory>

// Forward declarations keep libusb.h out of this header.
struct libusb_context;
struct libusb_device_handle;

namespace OrvexCommon {

// A USB device opened through its device node and driven by libusb.
class LibusbHandle : public UsbHandle
{
public:
    ~LibusbHandle() override;

    static HostUsb::ReturnCode Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle);

    HostUsb::ReturnCode GetDeviceReleaseNumber(ushort *release) override;
    HostUsb::ReturnCode GetActiveConfiguration(uchar *value, QList<UsbInterfaceInfo> *interfaces) override;
    HostUsb::ReturnCode ClaimInterface(uchar number) override;
    HostUsb::ReturnCode ReleaseInterface(uchar number) override;
    HostUsb::ReturnCode ControlTransfer(uchar requestType, uchar request, ushort value, ushort index,
                                        QByteArray *data, unsigned int timeoutMs, int *transferred) override;
    HostUsb::ReturnCode InterruptRead(uchar endpoint, QByteArray *data, unsigned int timeoutMs) override;
    HostUsb::ReturnCode ClearHalt(uchar endpoint) override;
    HostUsb::ReturnCode Reset() override;

private:
    LibusbHandle(libusb_context *context, libusb_device_handle *handle, int fd);
    Q_DISABLE_COPY(LibusbHandle)

    libusb_context *m_context;
    libusb_device_handle *m_handle;
    // The device node's descriptor, opened by Open and closed by the destructor after libusb is
    // done with it.
    int m_fd;
};

} // namespace OrvexCommon

#endif // LIBUSBHANDLE_H
