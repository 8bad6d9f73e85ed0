#ifndef MACPLATFORMSUPPORTFACTORY_H
#define MACPLATFORMSUPPORTFACTORY_H

#include "PlatformSupportFactory.h"

#include <memory>

namespace OrvexCommon {

class MacPlatformSupport;

// Registers itself on construction; creates one product on the first call and keeps it for its own life.
class MacPlatformSupportFactory : public PlatformSupportFactory
{
public:
    MacPlatformSupportFactory();
    ~MacPlatformSupportFactory() override;

    IPlatformSupport *CreatePlatformSupport() override;

private:
    std::unique_ptr<MacPlatformSupport> m_pPlatformSupport;
};

} // namespace OrvexCommon

#endif // MACPLATFORMSUPPORTFACTORY_H
