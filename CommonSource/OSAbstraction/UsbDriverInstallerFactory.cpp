/*
 * Base driver-installer factory: by default CreateUsbDriverInstaller gives null, and deleting the
 * registered factory clears the registration.
 */
#include "UsbDriverInstallerFactory.h"

namespace OrvexCommon {

UsbDriverInstallerFactory *UsbDriverInstallerFactory::s_pInstance = nullptr;

IUsbDriverInstaller *UsbDriverInstallerFactory::CreateUsbDriverInstaller()
{
    return nullptr;
}

UsbDriverInstallerFactory::~UsbDriverInstallerFactory()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

} // namespace OrvexCommon
