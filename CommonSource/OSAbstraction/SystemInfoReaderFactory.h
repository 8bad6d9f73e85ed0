#ifndef SYSTEMINFOREADERFACTORY_H
#define SYSTEMINFOREADERFACTORY_H

#include "ISystemInfoReader.h"

namespace OrvexCommon {

// Abstract factory of the platform's ISystemInfoReader; a platform factory registers itself by being
// constructed.
class SystemInfoReaderFactory
{
public:
    // The registered platform factory, or null when none was constructed.
    static SystemInfoReaderFactory *Instance() { return s_pInstance; }

    virtual ISystemInfoReader *CreateSystemInfoReader();
    // A deleted factory is no longer the registered one.
    virtual ~SystemInfoReaderFactory();

protected:
    static SystemInfoReaderFactory *s_pInstance;
};

} // namespace OrvexCommon

#endif // SYSTEMINFOREADERFACTORY_H
