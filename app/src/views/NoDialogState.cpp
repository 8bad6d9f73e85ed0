/*
 * On entry the base QState handling runs first, then deactivateDialog and updateConnectionState in
 * that order; exit adds nothing to QState's own.
 */
#include "NoDialogState.h"

#include "StatePageCheck.h"

#include <QDialog>

NoDialogState::NoDialogState(const char *name, QDialog *dialog, QState *parent)
    : QState(checkedStateParent(dialog, parent)), mDialog(dialog)
{
    setObjectName(QString::fromLatin1(name));
}

void NoDialogState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    emit deactivateDialog();
    emit updateConnectionState();
}

void NoDialogState::onExit(QEvent *event)
{
    QState::onExit(event);
}
