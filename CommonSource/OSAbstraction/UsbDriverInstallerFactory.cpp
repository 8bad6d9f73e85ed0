#include "UsbDriverInstallerFactory.h"

namespace OrvexCommon {

UsbDriverInstallerFactory *UsbDriverInstallerFactory::s_pInstance = nullptr;

IUsbDriverInstaller *UsbDriverInstallerFactory::CreateUsbDriverInstaller()
{
    return nullptr;
}

} // namespace OrvexCommon
