#ifndef PLATFORMSUPPORTFACTORY_H
#define PLATFORMSUPPORTFACTORY_H

#include "IPlatformSupport.h"

namespace OrvexCommon {

// Abstract factory of the platform's IPlatformSupport; a platform factory registers itself by being
// constructed.
class PlatformSupportFactory
{
public:
    // The registered platform factory, or null when none was constructed.
    static PlatformSupportFactory *Instance() { return s_pInstance; }

    virtual IPlatformSupport *CreatePlatformSupport() = 0;
    // A deleted factory is no longer the registered one.
    virtual ~PlatformSupportFactory();

protected:
    static PlatformSupportFactory *s_pInstance;
};

} // namespace OrvexCommon

#endif // PLATFORMSUPPORTFACTORY_H
