/*
 * Opens a USB device from its device node, wraps the open descriptor in libusb, and then forwards
 * each UsbHandle call to the matching libusb call, turning its result into a HostUsb return code.
 * Each object owns one libusb context, one device handle and the descriptor. Open builds them in
 * that order and undoes whatever it has made when a step fails. The destructor releases them in
 * the reverse order. Reset is the one call that never reaches libusb.
 */
#include "LibusbHandle.h"

#include <QFile>

#include <libusb.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace OrvexCommon {

LibusbHandle::LibusbHandle(libusb_context *context, libusb_device_handle *handle, int fd)
    : m_context(context), m_handle(handle), m_fd(fd)
{
}

LibusbHandle::~LibusbHandle()
{
    // The handle is closed before its context exits, and the descriptor only after both, since
    // libusb works on it until then and does not close a wrapped descriptor itself.
    libusb_close(m_handle);
    libusb_exit(m_context);
    ::close(m_fd);
}

HostUsb::ReturnCode LibusbHandle::Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle)
{
    // O_CLOEXEC keeps the descriptor out of any program started later.
    const int fd = ::open(QFile::encodeName(deviceNode).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return HostUsb::FromErrno(errno);
    }
    // The device is given by its node: libusb need not scan the bus.
    libusb_set_option(nullptr, LIBUSB_OPTION_NO_DEVICE_DISCOVERY);
    libusb_context *context = nullptr;
    int result = libusb_init(&context);
    if (result != LIBUSB_SUCCESS) {
        ::close(fd);
        return HostUsb::FromLibusb(result);
    }
    libusb_device_handle *deviceHandle = nullptr;
    // libusb uses the already open descriptor rather than opening the device itself; on failure
    // the context and then the descriptor are released here.
    result = libusb_wrap_sys_device(context, intptr_t(fd), &deviceHandle);
    if (result != LIBUSB_SUCCESS) {
        libusb_exit(context);
        ::close(fd);
        return HostUsb::FromLibusb(result);
    }
    // Only now is the output set, so on any failure *handle is left untouched; from here the new
    // object owns the context, the device handle and the descriptor.
    handle->reset(new LibusbHandle(context, deviceHandle, fd));
    return HostUsb::SUCCESS;
}

HostUsb::ReturnCode LibusbHandle::GetDeviceReleaseNumber(ushort *release)
{
    libusb_device_descriptor descriptor;
    // bcdDevice is coded in BCD: release 1.23 reads 0x0123. *release is written only on success.
    const int result = libusb_get_device_descriptor(libusb_get_device(m_handle), &descriptor);
    if (result == LIBUSB_SUCCESS) {
        *release = descriptor.bcdDevice;
    }
    return HostUsb::FromLibusb(result);
}

HostUsb::ReturnCode LibusbHandle::GetActiveConfiguration(uchar *value, QList<UsbInterfaceInfo> *interfaces)
{
    libusb_config_descriptor *config = nullptr;
    // On failure both value and interfaces are left as they were.
    const int result = libusb_get_active_config_descriptor(libusb_get_device(m_handle), &config);
    if (result != LIBUSB_SUCCESS) {
        return HostUsb::FromLibusb(result);
    }
    *value = config->bConfigurationValue;
    interfaces->clear();
    // There is one entry per alternate setting, so an interface with two settings appears twice
    // with the same number.
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface &interface = config->interface[i];
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor &setting = interface.altsetting[a];
            UsbInterfaceInfo info;
            info.number = setting.bInterfaceNumber;
            info.alternateSetting = setting.bAlternateSetting;
            info.interfaceClass = setting.bInterfaceClass;
            info.interfaceSubClass = setting.bInterfaceSubClass;
            info.interfaceProtocol = setting.bInterfaceProtocol;
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                info.endpoints.append(
                    {setting.endpoint[e].bEndpointAddress, setting.endpoint[e].bmAttributes});
            }
            // The extra bytes are copied before the descriptor is freed below, so the list keeps
            // no pointer into it.
            info.extra = QByteArray(reinterpret_cast<const char *>(setting.extra), setting.extra_length);
            interfaces->append(info);
        }
    }
    libusb_free_config_descriptor(config);
    return HostUsb::SUCCESS;
}

HostUsb::ReturnCode LibusbHandle::ClaimInterface(uchar number)
{
    return HostUsb::FromLibusb(libusb_claim_interface(m_handle, number));
}

HostUsb::ReturnCode LibusbHandle::ReleaseInterface(uchar number)
{
    return HostUsb::FromLibusb(libusb_release_interface(m_handle, number));
}

HostUsb::ReturnCode LibusbHandle::ControlTransfer(uchar requestType, uchar request, ushort value,
                                                  ushort index, QByteArray *data, unsigned int timeoutMs,
                                                  int *transferred)
{
    *transferred = 0;
    // A negative result is an error, anything else is the byte count. Direction comes from bit 7
    // of requestType: for a read, data must already hold room for the answer and keeps its size,
    // so only transferred tells how much came, and it stays 0 on failure.
    const int result = libusb_control_transfer(m_handle, requestType, request, value, index,
                                               reinterpret_cast<unsigned char *>(data->data()),
                                               ushort(data->size()), timeoutMs);
    if (result < 0) {
        return HostUsb::FromLibusb(result);
    }
    *transferred = result;
    return HostUsb::SUCCESS;
}

HostUsb::ReturnCode LibusbHandle::InterruptRead(uchar endpoint, QByteArray *data, unsigned int timeoutMs)
{
    int transferred = 0;
    // The current size of data is the most that is read; a timeout of 0 makes libusb wait without
    // limit.
    const int result =
        libusb_interrupt_transfer(m_handle, endpoint, reinterpret_cast<unsigned char *>(data->data()),
                                  data->size(), &transferred, timeoutMs);
    if (result != LIBUSB_SUCCESS) {
        return HostUsb::FromLibusb(result);
    }
    // Shrinks data to what actually came: a 64-byte buffer holding an 8-byte report becomes 8
    // bytes. On failure data keeps its size.
    data->resize(transferred);
    return HostUsb::SUCCESS;
}

HostUsb::ReturnCode LibusbHandle::ClearHalt(uchar endpoint)
{
    return HostUsb::FromLibusb(libusb_clear_halt(m_handle, endpoint));
}

// A bus reset would make the kernel drop and rebind the device's interfaces, the speaker's serial port
// among them: it is refused.
HostUsb::ReturnCode LibusbHandle::Reset()
{
    // Always ERROR_BASE | ENOTSUP and never NO_DEVICE, so a caller never sees the device come back
    // as a new one.
    return HostUsb::FromErrno(ENOTSUP);
}

} // namespace OrvexCommon
