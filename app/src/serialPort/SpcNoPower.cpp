/*
 * Waits out a power error: entry starts the response timer and the one-shot reprobe timer, a
 * single probe goes out 500 ms after each entry, and exit cancels any probe still pending.
 */
#include "SpcNoPower.h"

SpcNoPower::SpcNoPower(QSharedPointer<SerialPortAdapter> port, QSharedPointer<QByteArray> inputBuffer,
                       QTimer *responseTimer, QSharedPointer<SpcSignalEmitter> emitter)
    : SpcBase(MerrivoConnection::NO_POWER, port, inputBuffer, responseTimer, emitter), mReprobeTimer(this)
{
    mReprobeTimer.setObjectName(QStringLiteral("noPowerReprobeTimer"));
    // Single-shot and never restarted by timeout(), so each entry into this state sends one
    // reprobe.
    mReprobeTimer.setSingleShot(true);
    mReprobeTimer.setInterval(REPROBE_INTERVAL_MS);
    connect(&mReprobeTimer, &QTimer::timeout, this, &SpcNoPower::timeout);
}

void SpcNoPower::timeout()
{
    sendGetModeMessage();
}

void SpcNoPower::onEntry(QEvent *)
{
    clearInputBuffer();
    startResponseTimer();
    mReprobeTimer.start();
}

void SpcNoPower::onExit(QEvent *)
{
    // Stopping the timer on exit keeps a late timeout from probing while the link is in another
    // state.
    mReprobeTimer.stop();
}
