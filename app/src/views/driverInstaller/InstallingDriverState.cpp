/*
 * Runs one driver installation per entry of the state and turns the installer's text result into
 * one of three outcome signals for the flow. The installer is fetched and connected once at
 * construction, the page's animation runs from entry to exit, and doNotInstallDriverOnEntry skips
 * a single entry's installation before onExit re-arms it.
 */
#include "InstallingDriverState.h"

#include "CheckDriverInstalled.h"
#include "ILogger.h"
#include "IUsbDriverInstaller.h"
#include "InstallingDriverWidget.h"
#include "LoggerFactory.h"

#include <QDebug>

using OrvexCommon::IUsbDriverInstaller;

InstallingDriverState::InstallingDriverState(InstallingDriverWidget *page, QState *parent)
    : WidgetState("InstallingDriverState", page, parent), mPage(page)
{
    // Virtual calls made during construction reach this class's initialize and
    // getUsbDriverInstaller, never a derived override.
    initialize();
}

InstallingDriverState::InstallingDriverState(InstallingDriverWidget *page, QState::ChildMode mode,
                                             QState *parent)
    : WidgetState(page, mode, parent), mPage(page)
{
    initialize();
}

InstallingDriverState::~InstallingDriverState() = default;

void InstallingDriverState::doNotInstallDriverOnEntry()
{
    mInstallOnEntry = false;
}

IUsbDriverInstaller *InstallingDriverState::getUsbDriverInstaller()
{
    return CheckDriverInstalled::getUsbDriverInstaller();
}

void InstallingDriverState::initialize()
{
    // The state takes ownership of the returned installer; a null result leaves it able to show
    // its page but never to install or finish.
    mUsbDriverInstaller.reset(getUsbDriverInstaller());
    if (mUsbDriverInstaller) {
        connect(mUsbDriverInstaller.get(), &IUsbDriverInstaller::DriverInstallComplete, this,
                &InstallingDriverState::driverInstallComplete);
    } else {
        OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
            QStringLiteral("Couldn't create a UsbDriverInstaller."));
    }
}

void InstallingDriverState::onEntry(QEvent *event)
{
    mPage->activateProgressBar();
    WidgetState::onEntry(event);
    // Without an installer the page and animation stay on and no outcome signal ever comes, so the
    // flow waits here.
    if (!mUsbDriverInstaller) {
        qDebug() << "InstallingDriverState::onEntry"
                 << "mUsbDriverInstaller is 0!";
        return;
    }
    if (!mInstallOnEntry) {
        return;
    }
    mUsbDriverInstaller->StartDriverInstall(CheckDriverInstalled::getDriverFolder());
}

void InstallingDriverState::onExit(QEvent *event)
{
    mPage->deactivateProgressBar();
    mInstallOnEntry = true;
    WidgetState::onExit(event);
}

void InstallingDriverState::driverInstallComplete(const QString &result)
{
    // Any text but the success and reboot codes, an empty one included, counts as failure and is
    // logged with that text.
    if (result == IUsbDriverInstaller::USB_DRIVER_INSTALL_SUCCESSFUL) {
        emit driverInstalled();
    } else if (result == IUsbDriverInstaller::USB_DRIVER_INSTALL_NEEDS_REBOOT) {
        emit needsReboot();
    } else {
        OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
            QStringLiteral("Driver installation failed: ") + result);
        emit installerFailed();
    }
}
