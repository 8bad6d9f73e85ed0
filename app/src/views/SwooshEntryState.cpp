/*
 * Each entry runs the widget state's entry, then emits one signal for each road that its
 * overridable checks report, for the state machine's transitions to follow.
 */
#include "SwooshEntryState.h"

SwooshEntryState::SwooshEntryState(QWidget *widget, QState *parent)
    : WidgetState("SwooshEntryState", widget, parent)
{
}

SwooshEntryState::SwooshEntryState(QWidget *widget, QState::ChildMode mode, QState *parent)
    : WidgetState(widget, mode, parent)
{
}

void SwooshEntryState::onEntry(QEvent *event)
{
    WidgetState::onEntry(event);
    if (isFirstRun()) {
        emit firstRun();
    }
    if (isZeroMerrivosSetup()) {
        emit zeroMerrivosSetup();
    }
    if (isUsbFactoryDefaultConnected()) {
        emit usbFactoryDefaultConnected();
    }
    // This signal is emitted only when neither first run nor a factory-default USB connection
    // holds; the zero-setup check does not affect it.
    if (!isFirstRun() && !isUsbFactoryDefaultConnected()) {
        emit notFirstRunNorUsbFactoryDefaultConnected();
    }
}

bool SwooshEntryState::isFirstRun()
{
    return true;
}

bool SwooshEntryState::isZeroMerrivosSetup()
{
    return true;
}

bool SwooshEntryState::isUsbFactoryDefaultConnected()
{
    return true;
}
