#ifndef CSRUSBINTERFACEFACTORY_H
#define CSRUSBINTERFACEFACTORY_H

#include "ICsrUsbInterface.h"

namespace OrvexCommon {

// Abstract factory of the platform's ICsrUsbInterface; a platform factory registers itself by being
// constructed.
class CsrUsbInterfaceFactory
{
public:
    // The registered platform factory, or null when none was constructed.
    static CsrUsbInterfaceFactory *Instance() { return s_pInstance; }

    virtual ICsrUsbInterface *CreateCsrUsbInterface();
    // A deleted factory is no longer the registered one.
    virtual ~CsrUsbInterfaceFactory();

protected:
    static CsrUsbInterfaceFactory *s_pInstance;
};

} // namespace OrvexCommon

#endif // CSRUSBINTERFACEFACTORY_H
