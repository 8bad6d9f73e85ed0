/*
 * Follows the speaker's connection status while it joins a network and turns the reported statuses
 * into transition signals. The constructor wires a poll timer and a fail-safe timer with intervals
 * from ModelTimings. startPolling starts both timers and asks at once. Each answer returns through
 * the model's sigConnectionStatus to connectionStatus, and a terminal status or the fail-safe
 * stops both timers. An active poll timer serves as the polling flag, so answers arriving after a
 * stop are ignored.
 */
#include "ConnectionStatusPoller.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

ConnectionStatusPoller::ConnectionStatusPoller(QObject *parent)
    : QObject(parent), mPollTimer(new NamedTimer(this, ModelTimings::POLL_TIMER_NAME,
                                                 ModelTimings::CONNECTION_STATUS_POLL_INTERVAL_MS, false)),
      mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME,
                                    ModelTimings::CONNECTION_STATUS_FAIL_SAFE_MS, true))
{
    connect(mPollTimer, &QTimer::timeout, this, &ConnectionStatusPoller::pollConnectionStatus);
    connect(mFailSafeTimer, &QTimer::timeout, this, &ConnectionStatusPoller::failSafeTimeout);
}

ConnectionStatusPoller::~ConnectionStatusPoller()
{
    mPollTimer->stop();
    mFailSafeTimer->stop();
}

void ConnectionStatusPoller::setConnectionStatusModel(QSharedPointer<ConnectionStatusModel> model)
{
    // The old model is disconnected so that its statuses stop reaching this object.
    if (mConnectionStatusModel) {
        disconnect(mConnectionStatusModel.data(), nullptr, this, nullptr);
    }
    mConnectionStatusModel = model;
    if (mConnectionStatusModel) {
        connect(mConnectionStatusModel.data(), &ConnectionStatusModel::sigConnectionStatus, this,
                &ConnectionStatusPoller::connectionStatus);
    }
}

void ConnectionStatusPoller::startPolling()
{
    // A restart while already polling keeps mLastStatus, so a status equal to the last one still
    // emits nothing. A fresh start resets it, so the first status always signals.
    if (!mPollTimer->isActive()) {
        mPollTimer->start();
        mLastStatus = NO_STATUS;
    }
    // The fail-safe restarts on every call, which gives the whole attempt a new full period.
    mFailSafeTimer->start();
    pollConnectionStatus();
}

void ConnectionStatusPoller::stopPolling()
{
    mPollTimer->stop();
    mFailSafeTimer->stop();
}

void ConnectionStatusPoller::pollConnectionStatus()
{
    // Calls made after stopPolling do nothing, including a timeout already queued.
    if (!mPollTimer->isActive()) {
        return;
    }
    if (!mConnectionStatusModel) {
        qWarning() << "pollConnectionStatus"
                   << " called with null model!";
        return;
    }
    mConnectionStatusModel->getWifiConnectionStatus();
}

void ConnectionStatusPoller::connectionStatus(ConnectionStatusModel::ConnectionStatus status)
{
    // Only changes signal: CONNECTING, CONNECTING, CONNECTED yields two signals.
    if (!mPollTimer->isActive() || status == mLastStatus) {
        return;
    }
    mLastStatus = status;
    switch (status) {
    case ConnectionStatusModel::RECONNECTING:
        emit sigTransitionToReconnecting();
        break;
    case ConnectionStatusModel::CONNECTING:
        emit sigTransitionToConnecting();
        break;
    case ConnectionStatusModel::CONNECTED:
        emit sigTransitionToConnected();
        stopPolling();
        break;
    case ConnectionStatusModel::CANCELING:
        // Cancelling restarts the fail-safe, allowing a full period for the next status.
        mFailSafeTimer->start();
        emit sigTransitionToCanceling();
        break;
    case ConnectionStatusModel::DISCONNECTING:
        // Disconnecting restarts the fail-safe but sends no transition signal.
        mFailSafeTimer->start();
        break;
    case ConnectionStatusModel::DISCONNECTED:
        emit sigTransitionToDisconnected();
        stopPolling();
        break;
    default:
        qDebug() << "ConnectionStatusPoller::"
                 << "connectionStatus"
                 << " called with UNKNOWN connection status.";
        break;
    }
}

void ConnectionStatusPoller::failSafeTimeout()
{
    // Polling stops before the reset, so a status arriving afterwards is ignored.
    stopPolling();
    if (mConnectionStatusModel) {
        mConnectionStatusModel->reset();
    } else {
        qWarning() << "resetController"
                   << " called with null model!";
    }
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "ConnectionStatusPoller fail-safe timer expired. lost contact with device during connection.");
    emit sigFailSafeTimerExpired();
}
