/*
 * Keeps its own active flag and emits sigActivateUpdateProgress only while its state is entered.
 * Deactivating does nothing.
 */
#include "UpdateProgressMainWidget.h"

UpdateProgressMainWidget::UpdateProgressMainWidget(QWidget *parent) : ConfirmedConnectionWidget(parent) {}

void UpdateProgressMainWidget::stateEntered()
{
    // The flag is set before activateWidget, so entering the state emits the request.
    mUpdateActive = true;
    activateWidget();
}

void UpdateProgressMainWidget::stateExited()
{
    deactivateWidget();
    mUpdateActive = false;
}

void UpdateProgressMainWidget::activateWidget()
{
    if (mUpdateActive) {
        emit sigActivateUpdateProgress();
    }
}

void UpdateProgressMainWidget::deactivateWidget() {}
