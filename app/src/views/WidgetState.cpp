/*
 * A machine state tied to one page. Entering it emits showWidget for the page and marks it active,
 * and leaving it clears that mark. showStateWidget shows the page again only while the state is
 * active.
 */
#include "WidgetState.h"

#include "StatePageCheck.h"

#include <QDebug>
#include <QWidget>

WidgetState::WidgetState(const char *name, QWidget *widget, QState *parent)
    : QState(checkedStateParent(widget, parent)), mWidget(widget)
{
    setObjectName(QString::fromLatin1(name));
}

WidgetState::WidgetState(QWidget *widget, QState::ChildMode mode, QState *parent)
    : QState(mode, checkedStateParent(widget, parent)), mWidget(widget)
{
}

void WidgetState::onEntry(QEvent *event)
{
    QState::onEntry(event);
    mActive = true;
    qDebug() << "Entering WidgetState" << objectName();
    // A null widget only logs, and nothing is shown.
    if (mWidget) {
        emit showWidget(mWidget);
    } else {
        qCritical() << "Null widget pointer.";
    }
}

void WidgetState::onExit(QEvent *event)
{
    QState::onExit(event);
    mActive = false;
    qDebug() << "Exiting WidgetState" << objectName();
}

void WidgetState::showStateWidget()
{
    if (mActive) {
        emit showWidget(mWidget);
    }
}
