#ifndef CONNECTIONPROGRESSSTATE_H
#define CONNECTIONPROGRESSSTATE_H

#include "DialogState.h"

class ConnectionProgressWidget;

// The dialog machine's state of the connection progress page: entering it starts the attempt before the
// page is shown; leaving it ends the page's display-only mode before the page's own exit steps run.
class ConnectionProgressState : public DialogState
{
    Q_OBJECT
public:
    ConnectionProgressState(ConnectionProgressWidget *page, QState *parent);

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private:
    ConnectionProgressWidget *mPage;
};

#endif // CONNECTIONPROGRESSSTATE_H
