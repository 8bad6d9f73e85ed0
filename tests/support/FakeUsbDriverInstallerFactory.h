#ifndef FAKEUSBDRIVERINSTALLERFACTORY_H
#define FAKEUSBDRIVERINSTALLERFACTORY_H

#include "FakeUsbDriverInstaller.h"
#include "UsbDriverInstallerFactory.h"

#include <QList>
#include <QPointer>

// Stands in for the platform's installer factory while it lives (the factory registered before comes
// back afterwards). Its installers answer from one script.
class FakeUsbDriverInstallerFactory : public OrvexCommon::UsbDriverInstallerFactory
{
public:
    FakeUsbDriverInstallerFactory();
    ~FakeUsbDriverInstallerFactory() override;

    // Registered: UsbDriverInstallerFactory::Instance() is this factory; otherwise there is none.
    void setRegistered(bool registered);
    // Whether CreateUsbDriverInstaller gives an installer or none.
    void setCreatesInstallers(bool creates) { mCreates = creates; }

    OrvexCommon::IUsbDriverInstaller *CreateUsbDriverInstaller() override;

    FakeInstallerScript &script() { return mScript; }
    int created() const { return mCreated; }
    // Reports the result of an installation as the platform installer does: queued, on the GUI thread,
    // from the newest of its installers still alive.
    void complete(const QString &result);

private:
    FakeInstallerScript mScript;
    UsbDriverInstallerFactory *mPrevious;
    QList<QPointer<FakeUsbDriverInstaller>> mInstallers;
    bool mCreates = true;
    int mCreated = 0;
};

#endif // FAKEUSBDRIVERINSTALLERFACTORY_H
