#ifndef MERRIVONOTREADYSTATE_H
#define MERRIVONOTREADYSTATE_H

#include "ProgressPageState.h"

class MerrivoNotReadyWidget;

// The dialog state of the not-ready page.
class MerrivoNotReadyState : public ProgressPageState
{
    Q_OBJECT
public:
    MerrivoNotReadyState(MerrivoNotReadyWidget *page, QState *parent);
};

#endif // MERRIVONOTREADYSTATE_H
