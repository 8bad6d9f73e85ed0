/*
 * Base of the dialog machine's states: each one shows its page and raises the dialog window on
 * entry, and logs its entry and exit.
 */
#include "DialogState.h"

#include "StatePageCheck.h"

#include <QDebug>
#include <QWidget>

DialogState::DialogState(const char *name, QWidget *widget, QState *parent)
    : QState(checkedStateParent(widget, parent)), mWidget(widget)
{
    // The name identifies the state in the entry and exit logs; the second constructor leaves it
    // unset.
    setObjectName(QString::fromLatin1(name));
}

DialogState::DialogState(QWidget *widget, QState::ChildMode mode, QState *parent)
    : QState(mode, checkedStateParent(widget, parent)), mWidget(widget)
{
}

void DialogState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    qDebug() << "Entering DialogState" << objectName();
    if (mWidget) {
        qDebug() << "showing dialog widget" << mWidget->objectName();
        emit showWidget(mWidget);
    } else {
        qDebug() << "Null widget pointer.";
    }
    // Emitted even with a null page, so the window is raised with whatever page is current.
    emit activateDialog();
}

void DialogState::onExit(QEvent *event)
{
    QState::onExit(event);
    // Leaving never hides the window: that happens when the closing fade ends.
    qDebug() << "Exiting DialogState" << objectName();
}
