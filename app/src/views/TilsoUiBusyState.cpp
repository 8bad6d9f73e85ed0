/*
 * Builds the busy page's ProgressPageState under the name TilsoUiBusyState.
 */
#include "TilsoUiBusyState.h"

#include "TilsoUiBusyWidget.h"

TilsoUiBusyState::TilsoUiBusyState(TilsoUiBusyWidget *page, QState *parent)
    : ProgressPageState("TilsoUiBusyState", page, parent)
{
}
