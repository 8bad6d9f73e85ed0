#ifndef USBHANDLEOPENER_H
#define USBHANDLEOPENER_H

#include "UsbHandle.h"

#include <QString>

#include <memory>

namespace OrvexCommon {

// Opens devices by their device node.
class UsbHandleOpener
{
public:
    virtual ~UsbHandleOpener() = default;
    virtual HostUsb::ReturnCode Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle) = 0;
};

} // namespace OrvexCommon

#endif // USBHANDLEOPENER_H
