#ifndef IPLATFORMSUPPORT_H
#define IPLATFORMSUPPORT_H

#include <QString>

namespace OrvexCommon {

// Small services of the desktop: opening a web page with the user's default handler.
class IPlatformSupport
{
public:
    virtual void LaunchWebPage(const QString &url) = 0;
    virtual ~IPlatformSupport() = default;
};

} // namespace OrvexCommon

#endif // IPLATFORMSUPPORT_H
