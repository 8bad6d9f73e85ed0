/*
 * Binds the connection progress page to its dialog state, calling the page's hooks around
 * DialogState's own entry and exit steps.
 */
#include "ConnectionProgressState.h"

#include "ConnectionProgressWidget.h"

ConnectionProgressState::ConnectionProgressState(ConnectionProgressWidget *page, QState *parent)
    : DialogState("ConnectionProgressState", page, parent), mPage(page)
{
}

void ConnectionProgressState::onEntry(QEvent *event)
{
    mPage->activate();
    DialogState::onEntry(event);
}

void ConnectionProgressState::onExit(QEvent *event)
{
    mPage->enableConnectionToDevice();
    DialogState::onExit(event);
}
