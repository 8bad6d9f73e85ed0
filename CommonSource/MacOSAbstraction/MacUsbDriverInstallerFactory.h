#ifndef MACUSBDRIVERINSTALLERFACTORY_H
#define MACUSBDRIVERINSTALLERFACTORY_H

#include "UsbDriverInstallerFactory.h"

namespace OrvexCommon {

// Registers itself on construction; creates a new installer, owned by the caller, on every call.
class MacUsbDriverInstallerFactory : public UsbDriverInstallerFactory
{
public:
    MacUsbDriverInstallerFactory();

    // Throws OrvexException when the installer cannot obtain a logger.
    IUsbDriverInstaller *CreateUsbDriverInstaller() override;
};

} // namespace OrvexCommon

#endif // MACUSBDRIVERINSTALLERFACTORY_H
