/*
 * Checks the drivers on every entry, after the base entry has run, and emits one of three signals
 * so that the machine can take the matching transition.
 */
#include "CheckInstallDriverState.h"

#include "CheckDriverInstalled.h"

CheckInstallDriverState::CheckInstallDriverState(QState *parent) : QState(parent) {}

CheckInstallDriverState::CheckInstallDriverState(QState::ChildMode mode, QState *parent)
    : QState(mode, parent)
{
}

void CheckInstallDriverState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    switch (CheckDriverInstalled::isDriverInstalled()) {
    case CheckDriverInstalled::DRIVER_NEEDS_INSTALLING:
        emit needToInstallDriver();
        break;
    case CheckDriverInstalled::DRIVERS_INSTALLED:
        emit driverAlreadyInstalled();
        break;
    // Any result other than the two above counts as a failed check.
    default:
        emit testForDriverAlreadyInstalledFailed();
        break;
    }
}

void CheckInstallDriverState::onExit(QEvent *event)
{
    QState::onExit(event);
}
