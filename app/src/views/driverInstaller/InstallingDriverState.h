#ifndef INSTALLINGDRIVERSTATE_H
#define INSTALLINGDRIVERSTATE_H

#include "WidgetState.h"

#include <memory>

class InstallingDriverWidget;

namespace OrvexCommon {
class IUsbDriverInstaller;
}

// The driver flow's installing state: shows the installing page with its animation and, unless the test
// blackboard forced the page, starts an installation of the driver folder on each entry. The installer
// is obtained once and serves every installation of the run; the state owns it.
class InstallingDriverState : public WidgetState
{
    Q_OBJECT
public:
    InstallingDriverState(InstallingDriverWidget *page, QState *parent);
    InstallingDriverState(InstallingDriverWidget *page, QState::ChildMode mode, QState *parent);
    ~InstallingDriverState() override;

    // The next entry shows the page without installing.
    virtual void doNotInstallDriverOnEntry();
    // A new installer from the platform's factory, owned by the caller; null when none can be had.
    virtual OrvexCommon::IUsbDriverInstaller *getUsbDriverInstaller();
    virtual void initialize();

signals:
    void needsReboot();
    void installerFailed();
    void driverInstalled();

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

private slots:
    void driverInstallComplete(const QString &result);

private:
    InstallingDriverWidget *mPage;
    std::unique_ptr<OrvexCommon::IUsbDriverInstaller> mUsbDriverInstaller;
    bool mInstallOnEntry = true;
};

#endif // INSTALLINGDRIVERSTATE_H
