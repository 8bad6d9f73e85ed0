#ifndef USBDRIVERINSTALLERFACTORY_H
#define USBDRIVERINSTALLERFACTORY_H

#include "IUsbDriverInstaller.h"

namespace OrvexCommon {

// Abstract factory of the platform's IUsbDriverInstaller; a platform factory registers itself by being
// constructed.
class UsbDriverInstallerFactory
{
public:
    // The registered platform factory, or null when none was constructed.
    static UsbDriverInstallerFactory *Instance() { return s_pInstance; }

    virtual IUsbDriverInstaller *CreateUsbDriverInstaller();
    // A deleted factory is no longer the registered one.
    virtual ~UsbDriverInstallerFactory();

protected:
    static UsbDriverInstallerFactory *s_pInstance;
};

} // namespace OrvexCommon

#endif // USBDRIVERINSTALLERFACTORY_H
