/*
 * Opens a URL through the platform support object when the factory provides one, and falls back to
 * QDesktopServices when either lookup yields null.
 */
#include "DesktopLinks.h"

#include "IPlatformSupport.h"
#include "PlatformSupportFactory.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopLinks::open(const QUrl &url)
{
    if (OrvexCommon::PlatformSupportFactory *factory = OrvexCommon::PlatformSupportFactory::Instance()) {
        if (OrvexCommon::IPlatformSupport *platform = factory->CreatePlatformSupport()) {
            platform->LaunchWebPage(url.toString(QUrl::FullyEncoded));
            return;
        }
    }
    QDesktopServices::openUrl(url);
}
