#ifndef LIBUSBHANDLEOPENER_H
#define LIBUSBHANDLEOPENER_H

#include "UsbHandleOpener.h"

namespace OrvexCommon {

// Opens the real devices through libusb.
class LibusbHandleOpener : public UsbHandleOpener
{
public:
    HostUsb::ReturnCode Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle) override;
};

} // namespace OrvexCommon

#endif // LIBUSBHANDLEOPENER_H
