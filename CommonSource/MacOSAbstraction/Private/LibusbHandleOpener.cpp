/*
 * Passes each open request straight to LibusbHandle::Open, with the same output and return code.
 */
#include "LibusbHandleOpener.h"

#include "LibusbHandle.h"

namespace OrvexCommon {

HostUsb::ReturnCode LibusbHandleOpener::Open(const QString &deviceNode, std::unique_ptr<UsbHandle> *handle)
{
    return LibusbHandle::Open(deviceNode, handle);
}

} // namespace OrvexCommon
