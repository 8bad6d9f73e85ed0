/*
 * Builds the driver flow as a sub-machine whose entry always starts at the check state unless a
 * force slot changed that. The outcome signals of the check, the installing state and the two
 * result pages drive transitions between them and to a final state, some running the activation or
 * deactivation animation group. Each page state announces its widget so the shared dialog stack
 * switches to it. The top state re-emits selected outcomes and button presses as its own signals.
 * The force slots jump to a page by changing the initial state and emitting a go-to signal, and
 * onExit restores the check as the start.
 */
#include "DriverInstallerTopState.h"

#include "AnimatedSignalTransition.h"
#include "CheckInstallDriverState.h"
#include "DriverInstallationFailedWidget.h"
#include "DriverInstalledNeedRebootWidget.h"
#include "InstallingDriverState.h"
#include "InstallingDriverWidget.h"
#include "WidgetState.h"

#include <QFinalState>
#include <QParallelAnimationGroup>
#include <QStackedWidget>

namespace {
// A transition of the flow; with an animation group, the group runs each time it is taken.
template <typename Sender, typename Signal>
void addMove(QState *source, const Sender *sender, Signal signal, QAbstractState *target,
             QAbstractAnimation *animation = nullptr)
{
    auto *transition = new AnimatedSignalTransition(sender, signal, animation, source);
    transition->setTargetState(target);
}
} // namespace

DriverInstallerTopState::DriverInstallerTopState(QStackedWidget *dialogStack,
                                                 QParallelAnimationGroup *activationGroup,
                                                 QParallelAnimationGroup *deactivationGroup, QState *parent)
    : QState(parent)
{
    setObjectName(QString::fromLatin1(metaObject()->className()));
    // Without a stack no pages or child states are made, the four state pointers stay null so the
    // force slots return early, and the state has no children at all.
    if (!dialogStack) {
        qCritical("DriverInstallerTopState constructor called with null QStackedWidget!");
        return;
    }

    // The pages are children of the stack, which owns and deletes them; adding them lets
    // setCurrentWidget select each one.
    auto *installingPage = new InstallingDriverWidget(dialogStack);
    auto *restartPage = new DriverInstalledNeedRebootWidget(dialogStack);
    auto *failedPage = new DriverInstallationFailedWidget(dialogStack);
    dialogStack->addWidget(installingPage);
    dialogStack->addWidget(restartPage);
    dialogStack->addWidget(failedPage);

    // All child states are parented to this state; the check state has no page, so the dialog
    // keeps whatever it shows while the check runs.
    mCheckInstallDriverState = new CheckInstallDriverState(this);
    mInstallingDriverState = new InstallingDriverState(installingPage, this);
    mDriverInstalledNeedRebootState = new WidgetState("DriverInstalledNeedRebootState", restartPage, this);
    mDriverInstallationFailedState = new WidgetState("DriverInstallationFailedState", failedPage, this);
    // Entering this final state makes the top state emit QState's finished signal, which is how
    // the flow reports it is done.
    auto *finalState = new QFinalState(this);
    setInitialState(mCheckInstallDriverState);

    CheckInstallDriverState *check = mCheckInstallDriverState;
    InstallingDriverState *installing = mInstallingDriverState;
    WidgetState *restart = mDriverInstalledNeedRebootState;
    WidgetState *failed = mDriverInstallationFailedState;
    // A failed check goes straight to the failed page and a missing driver to the installing page,
    // both through the activation group; an installed driver ends the flow with no animation.
    addMove(check, check, &CheckInstallDriverState::testForDriverAlreadyInstalledFailed, failed,
            activationGroup);
    addMove(check, check, &CheckInstallDriverState::needToInstallDriver, installing, activationGroup);
    addMove(check, check, &CheckInstallDriverState::driverAlreadyInstalled, finalState);
    // From installing, a reboot need or a failure opens its page with the activation group; only
    // success leaves through the deactivation group as the flow finishes.
    addMove(installing, installing, &InstallingDriverState::needsReboot, restart, activationGroup);
    addMove(installing, installing, &InstallingDriverState::installerFailed, failed, activationGroup);
    addMove(installing, installing, &InstallingDriverState::driverInstalled, finalState, deactivationGroup);
    // The result pages' buttons end the flow directly from the widgets' signals, with no
    // animation; the same signals also feed the connections below.
    addMove(restart, restartPage, &DriverInstalledNeedRebootWidget::rebootComputer, finalState);
    addMove(restart, restartPage, &DriverInstalledNeedRebootWidget::quitProgram, finalState);
    addMove(failed, failedPage, &DriverInstallationFailedWidget::quitProgram, finalState);

    // The cast gives the braced list one element type; each page state's showWidget then makes its
    // own page current in the stack.
    for (WidgetState *state : {static_cast<WidgetState *>(installing), restart, failed}) {
        connect(state, &WidgetState::showWidget, dialogStack, &QStackedWidget::setCurrentWidget);
    }
    // Made before the sub-machine registers its transitions on the same signals, so a button first
    // reports the user's request, then hides the dialog, and only then moves the flow on.
    connect(restartPage, &DriverInstalledNeedRebootWidget::quitProgram, this,
            &DriverInstallerTopState::userRequestedQuitProgram);
    connect(restartPage, &DriverInstalledNeedRebootWidget::rebootComputer, this,
            &DriverInstallerTopState::userRequestedReboot);
    connect(failedPage, &DriverInstallationFailedWidget::quitProgram, this,
            &DriverInstallerTopState::userRequestedReboot);
    // Only the two check outcomes that lead to a page ask for the dialog; driverAlreadyInstalled
    // has no such connection, so an installed driver never shows it.
    connect(check, &CheckInstallDriverState::needToInstallDriver, this,
            &DriverInstallerTopState::revealDialog);
    connect(check, &CheckInstallDriverState::testForDriverAlreadyInstalledFailed, this,
            &DriverInstallerTopState::revealDialog);
    // Each button that ends the flow also asks, through hideDialog, for the dialog to go away.
    connect(restartPage, &DriverInstalledNeedRebootWidget::quitProgram, this,
            &DriverInstallerTopState::hideDialog);
    connect(restartPage, &DriverInstalledNeedRebootWidget::rebootComputer, this,
            &DriverInstallerTopState::hideDialog);
    connect(failedPage, &DriverInstallationFailedWidget::quitProgram, this,
            &DriverInstallerTopState::hideDialog);

    // Every page state gets one transition per go-to signal, so a force slot reaches any page from
    // any page, the current one included; the check and final states get none, so emitting while
    // the flow is there moves nothing within it.
    for (QState *state :
         {static_cast<QState *>(installing), static_cast<QState *>(restart), static_cast<QState *>(failed)}) {
        addMove(state, this, &DriverInstallerTopState::goToInstallingDriverState, installing);
        addMove(state, this, &DriverInstallerTopState::goToDriverInstalledNeedRebootState, restart);
        addMove(state, this, &DriverInstallerTopState::goToDriverInstallationFailedState, failed);
    }
}

// Turning installation off first means an entry from another page or a fresh start shows only the
// animation; InstallingDriverState's onExit re-arms it. The initial state covers a flow not yet on
// a page: its next entry starts at installing, not the check.
void DriverInstallerTopState::forceInstallingDriverState()
{
    if (!mInstallingDriverState) {
        return; // built without a dialog stack
    }
    mInstallingDriverState->doNotInstallDriverOnEntry();
    setInitialState(mInstallingDriverState);
    emit goToInstallingDriverState();
}

// Same route without the installing switch: the go-to signal moves an active flow that is on a
// page, and the initial state sends a later entry straight to the restart page.
void DriverInstallerTopState::forceDriverInstalledNeedRebootWidget()
{
    if (!mDriverInstalledNeedRebootState) {
        return; // built without a dialog stack
    }
    setInitialState(mDriverInstalledNeedRebootState);
    emit goToDriverInstalledNeedRebootState();
}

void DriverInstallerTopState::forceDriverInstallationFailedState()
{
    if (!mDriverInstallationFailedState) {
        return; // built without a dialog stack
    }
    setInitialState(mDriverInstallationFailedState);
    emit goToDriverInstallationFailedState();
}

// Adds nothing to QState's entry; the initial state chosen earlier decides which child is entered.
void DriverInstallerTopState::onEntry(QEvent *event)
{
    QState::onEntry(event);
}

void DriverInstallerTopState::onExit(QEvent *event)
{
    QState::onExit(event);
    // Restoring the check undoes any force slot for later runs. Example:
    // forceDriverInstallationFailedState, then a quit press ends the flow; a fresh entry starts at
    // the check, not at the failed page.
    setInitialState(mCheckInstallDriverState);
}

// Turns a check outcome into this state's own activateDialog, so listeners need only this state's
// signal.
void DriverInstallerTopState::revealDialog()
{
    emit activateDialog();
}

void DriverInstallerTopState::hideDialog()
{
    emit deactivateDialog();
}
