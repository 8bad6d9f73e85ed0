#ifndef CHECKINSTALLDRIVERSTATE_H
#define CHECKINSTALLDRIVERSTATE_H

#include <QState>

// The first state of the driver flow: each entry checks the drivers and announces the answer with
// exactly one of its signals before the entry returns.
class CheckInstallDriverState : public QState
{
    Q_OBJECT
public:
    explicit CheckInstallDriverState(QState *parent);
    CheckInstallDriverState(QState::ChildMode mode, QState *parent);

signals:
    void needToInstallDriver();
    void driverAlreadyInstalled();
    void testForDriverAlreadyInstalledFailed();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;
};

#endif // CHECKINSTALLDRIVERSTATE_H
