/*
 * Replaces the registered installer factory while alive, hands out installers that answer from one
 * script, and reports install results through the newest one still alive.
 */
#include "FakeUsbDriverInstallerFactory.h"

#include <QMetaObject>

FakeUsbDriverInstallerFactory::FakeUsbDriverInstallerFactory() : mPrevious(s_pInstance)
{
    s_pInstance = this;
}

FakeUsbDriverInstallerFactory::~FakeUsbDriverInstallerFactory()
{
    s_pInstance = mPrevious;
}

void FakeUsbDriverInstallerFactory::setRegistered(bool registered)
{
    s_pInstance = registered ? this : nullptr;
}

OrvexCommon::IUsbDriverInstaller *FakeUsbDriverInstallerFactory::CreateUsbDriverInstaller()
{
    if (!mCreates) {
        return nullptr;
    }
    ++mCreated;
    auto *installer = new FakeUsbDriverInstaller(&mScript);
    // Only a guarded pointer is kept; it nulls itself when the installer is deleted, so complete()
    // skips installers already gone.
    mInstallers.append(installer);
    return installer;
}

void FakeUsbDriverInstallerFactory::complete(const QString &result)
{
    for (int i = mInstallers.size() - 1; i >= 0; --i) {
        FakeUsbDriverInstaller *installer = mInstallers.at(i);
        if (installer) {
            // Queued with the installer as context, so if it is deleted before the event loop runs
            // the call, no signal is emitted.
            QMetaObject::invokeMethod(
                installer, [installer, result] { emit installer->DriverInstallComplete(result); },
                Qt::QueuedConnection);
            return;
        }
    }
}
