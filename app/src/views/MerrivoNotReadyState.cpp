/*
 * Wraps the not-ready page in a ProgressPageState named after this state.
 */
#include "MerrivoNotReadyState.h"

#include "MerrivoNotReadyWidget.h"

MerrivoNotReadyState::MerrivoNotReadyState(MerrivoNotReadyWidget *page, QState *parent)
    : ProgressPageState("MerrivoNotReadyState", page, parent)
{
}
