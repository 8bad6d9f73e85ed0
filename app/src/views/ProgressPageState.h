#ifndef PROGRESSPAGESTATE_H
#define PROGRESSPAGESTATE_H

#include "DialogState.h"

class ProgressMessagePage;

// The dialog state of a waiting page: entering starts the page before it is shown, leaving stops it.
// The page is kept, not owned.
class ProgressPageState : public DialogState
{
    Q_OBJECT
protected:
    ProgressPageState(const char *name, ProgressMessagePage *page, QState *parent);

    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    ProgressMessagePage *mPage;
};

#endif // PROGRESSPAGESTATE_H
