#ifndef SWOOSHENTRYSTATE_H
#define SWOOSHENTRYSTATE_H

#include "WidgetState.h"

// The entry state of the setup area. Its entry announces which road into the setup area applies.
class SwooshEntryState : public WidgetState
{
    Q_OBJECT
public:
    SwooshEntryState(QWidget *widget, QState *parent);
    SwooshEntryState(QWidget *widget, QState::ChildMode mode, QState *parent);

protected:
    void onEntry(QEvent *event) override;
    virtual bool isFirstRun();
    virtual bool isZeroMerrivosSetup();
    virtual bool isUsbFactoryDefaultConnected();

signals:
    void firstRun();
    void zeroMerrivosSetup();
    void usbFactoryDefaultConnected();
    void notFirstRunNorUsbFactoryDefaultConnected();
};

#endif // SWOOSHENTRYSTATE_H
