/*
 * Hands web addresses to the host's URL opener.
 */
#include "MacPlatformSupport.h"

#include "HostUrl.h"

namespace OrvexCommon {

void MacPlatformSupport::LaunchWebPage(const QString &url)
{
    HostUrl::Open(url);
}

} // namespace OrvexCommon
