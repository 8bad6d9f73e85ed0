#ifndef ADMINNEEDEDSTATE_H
#define ADMINNEEDEDSTATE_H

#include "WidgetState.h"

// The screen machine's stop between the language and the licence: a user with administrator rights, or
// one whose drivers are all installed and current, goes straight on (next()); any other user sees the
// administrator page. Without a driver installer the user counts as one without rights.
class AdminNeededState : public WidgetState
{
    Q_OBJECT
public:
    AdminNeededState(QWidget *widget, QState *parent);
    AdminNeededState(QWidget *widget, QState::ChildMode mode, QState *parent);

signals:
    void next();

protected:
    void onEntry(QEvent *event) override;

private:
    // Asks a new installer of the platform, deleted again at once.
    static bool isInAdminRole();
};

#endif // ADMINNEEDEDSTATE_H
