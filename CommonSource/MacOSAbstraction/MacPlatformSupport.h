#ifndef MACPLATFORMSUPPORT_H
#define MACPLATFORMSUPPORT_H

#include "IPlatformSupport.h"

namespace OrvexCommon {

// The platform's desktop services.
class MacPlatformSupport : public IPlatformSupport
{
public:
    // Opens the address with the user's default handler; failures are silent.
    void LaunchWebPage(const QString &url) override;
};

} // namespace OrvexCommon

#endif // MACPLATFORMSUPPORT_H
