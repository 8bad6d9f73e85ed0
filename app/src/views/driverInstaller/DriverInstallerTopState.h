#ifndef DRIVERINSTALLERTOPSTATE_H
#define DRIVERINSTALLERTOPSTATE_H

#include <QState>

class CheckInstallDriverState;
class InstallingDriverState;
class QAbstractAnimation;
class QParallelAnimationGroup;
class QStackedWidget;
class WidgetState;

// The driver flow of the dialog machine, run once the licence is accepted: a sub-machine that checks the
// driver and either ends at once, or opens the dialog window on the installing page and installs it. A
// successful installation fades the window out; any other outcome ends on the restart or the failed page,
// whose buttons end the application. The flow builds its three pages into the dialog's page stack.
class DriverInstallerTopState : public QState
{
    Q_OBJECT
public:
    DriverInstallerTopState(QStackedWidget *dialogStack, QParallelAnimationGroup *activationGroup,
                            QParallelAnimationGroup *deactivationGroup, QState *parent);

signals:
    void userRequestedQuitProgram();
    void userRequestedReboot();
    void activateDialog();
    void deactivateDialog();
    void goToInstallingDriverState();
    void goToDriverInstalledNeedRebootState();
    void goToDriverInstallationFailedState();

public slots:
    // The test blackboard's ways onto a page; a forced installing page installs nothing.
    void forceInstallingDriverState();
    void forceDriverInstalledNeedRebootWidget();
    void forceDriverInstallationFailedState();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private slots:
    void revealDialog();
    void hideDialog();

private:
    CheckInstallDriverState *mCheckInstallDriverState = nullptr;
    InstallingDriverState *mInstallingDriverState = nullptr;
    WidgetState *mDriverInstalledNeedRebootState = nullptr;
    WidgetState *mDriverInstallationFailedState = nullptr;
};

#endif // DRIVERINSTALLERTOPSTATE_H
