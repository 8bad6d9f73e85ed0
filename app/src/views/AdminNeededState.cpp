/*
 * A screen-machine state that skips the administrator page when the user has administrator rights
 * or the drivers check as installed, by emitting next at once. Otherwise it enters like any
 * WidgetState.
 */
#include "AdminNeededState.h"

#include "CheckDriverInstalled.h"
#include "ILogger.h"
#include "IUsbDriverInstaller.h"
#include "LoggerFactory.h"
#include "UsbDriverInstallerFactory.h"

#include <memory>

namespace {
void logInfo(const QString &text)
{
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(text);
}
} // namespace

AdminNeededState::AdminNeededState(QWidget *widget, QState *parent)
    : WidgetState("AdminNeededState", widget, parent)
{
}

AdminNeededState::AdminNeededState(QWidget *widget, QState::ChildMode mode, QState *parent)
    : WidgetState(widget, mode, parent)
{
}

void AdminNeededState::onEntry(QEvent *event)
{
    // The rights check runs first; the driver check runs only for a user without rights.
    if (isInAdminRole() ||
        CheckDriverInstalled::isDriverInstalled() == CheckDriverInstalled::DRIVERS_INSTALLED) {
        // Returning before the base onEntry means the skipped page is never entered.
        emit next();
        return;
    }
    WidgetState::onEntry(event);
}

bool AdminNeededState::isInAdminRole()
{
    OrvexCommon::UsbDriverInstallerFactory *factory = OrvexCommon::UsbDriverInstallerFactory::Instance();
    if (!factory) {
        logInfo(QStringLiteral("Couldn't create a UsbDriverInstallerFactory."));
        return false;
    }
    // The installer is owned here and deleted on every return path.
    const std::unique_ptr<OrvexCommon::IUsbDriverInstaller> installer(
        CheckDriverInstalled::createUsbDriverInstaller(*factory));
    if (!installer) {
        logInfo(QStringLiteral("Couldn't create a UsbDriverInstaller."));
        return false;
    }
    return installer->IsInAdminRole();
}
