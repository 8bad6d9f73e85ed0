/*
 * Starts the page's animation before the base entry handling and stops it before the base exit
 * handling, around each visit of the state.
 */
#include "ProgressPageState.h"

#include "ProgressMessagePage.h"

ProgressPageState::ProgressPageState(const char *name, ProgressMessagePage *page, QState *parent)
    : DialogState(name, page, parent), mPage(page)
{
}

void ProgressPageState::onEntry(QEvent *event)
{
    mPage->activate();
    DialogState::onEntry(event);
}

void ProgressPageState::onExit(QEvent *event)
{
    mPage->deactivate();
    DialogState::onExit(event);
}
