/*
 * Checks that an address parses and is not empty, then hands its percent-encoded form to the
 * opener program without waiting for it.
 */
#include "HostUrl.h"

#include "HostConfiguration.h"

#include <QProcess>
#include <QUrl>

namespace OrvexCommon {

bool HostUrl::Open(const QString &url)
{
    const QUrl address(url);
    if (!address.isValid() || address.isEmpty()) {
        return false;
    }
    const QString encoded = QString::fromLatin1(address.toEncoded());
    return QProcess::startDetached(HostConfiguration::UrlOpener(), {encoded});
}

} // namespace OrvexCommon
