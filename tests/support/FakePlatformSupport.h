#ifndef FAKEPLATFORMSUPPORT_H
#define FAKEPLATFORMSUPPORT_H

#include "IPlatformSupport.h"
#include "PlatformSupportFactory.h"

#include <QStringList>

// Stands in for the platform's desktop services while it lives: the registered platform support factory
// hands out this object, which records the web pages it is asked to open instead of opening them.
class FakePlatformSupport : public OrvexCommon::PlatformSupportFactory, public OrvexCommon::IPlatformSupport
{
public:
    FakePlatformSupport();
    ~FakePlatformSupport() override;
    FakePlatformSupport(const FakePlatformSupport &) = delete;
    FakePlatformSupport &operator=(const FakePlatformSupport &) = delete;

    OrvexCommon::IPlatformSupport *CreatePlatformSupport() override { return this; }
    void LaunchWebPage(const QString &url) override { launched << url; }

    QStringList launched;

private:
    OrvexCommon::PlatformSupportFactory *mPrevious;
};

#endif // FAKEPLATFORMSUPPORT_H
