#ifndef HOSTURL_H
#define HOSTURL_H

#include <QString>

namespace OrvexCommon {

// Opens web addresses with the desktop's default handler.
class HostUrl
{
public:
    // Starts the opener program (HostConfiguration::UrlOpener) with the percent-encoded address as its
    // only argument, without a shell; false when the address is not valid or the program cannot start.
    static bool Open(const QString &url);
};

} // namespace OrvexCommon

#endif // HOSTURL_H
