/*
 * Its constructor stores this object in the base's instance pointer, and each request allocates a
 * separate installer, with nothing cached.
 */
#include "MacUsbDriverInstallerFactory.h"

#include "MacUsbDriverInstaller.h"

namespace OrvexCommon {

MacUsbDriverInstallerFactory::MacUsbDriverInstallerFactory()
{
    s_pInstance = this;
}

IUsbDriverInstaller *MacUsbDriverInstallerFactory::CreateUsbDriverInstaller()
{
    return new MacUsbDriverInstaller();
}

} // namespace OrvexCommon
