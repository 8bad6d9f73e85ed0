#ifndef TILSOUIBUSYSTATE_H
#define TILSOUIBUSYSTATE_H

#include "ProgressPageState.h"

class TilsoUiBusyWidget;

// The dialog state of the busy page: each entry asks for a display of the page.
class TilsoUiBusyState : public ProgressPageState
{
    Q_OBJECT
public:
    TilsoUiBusyState(TilsoUiBusyWidget *page, QState *parent);
};

#endif // TILSOUIBUSYSTATE_H
