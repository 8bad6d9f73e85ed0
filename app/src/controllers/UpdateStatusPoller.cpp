/*
 * Follows an update by asking for its status on each tick of a repeating poll timer. Each reply
 * stops the I/O fail-safe, and a changed reply restarts the long fail-safe and becomes one
 * transition signal. startPolling pauses the status model's heartbeat and marks the speaker as
 * updating. stopPolling, reached on NOUPDATE, UPDATEFAILED, completion or reset, restarts the
 * heartbeat and stops all three timers. Either fail-safe, or the model's lost-speaker signal,
 * leads to resetController and sigFailSafeTimerExpired.
 */
#include "UpdateStatusPoller.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "NamedTimer.h"

#include <QDebug>

#include <algorithm>

UpdateStatusPoller::UpdateStatusPoller(QObject *parent)
    : QObject(parent), mPollTimer(new NamedTimer(this, ModelTimings::POLL_TIMER_NAME,
                                                 ModelTimings::UPDATE_STATUS_POLL_INTERVAL_MS, false)),
      mLongFailSafeTimer(new NamedTimer(this, ModelTimings::LONG_FAIL_SAFE_TIMER_NAME,
                                        ModelTimings::UPDATE_LONG_FAIL_SAFE_MS, true)),
      mIoFailSafeTimer(new NamedTimer(this, ModelTimings::IO_FAIL_SAFE_TIMER_NAME,
                                      ModelTimings::UPDATE_IO_FAIL_SAFE_MS, true))
{
    connect(mPollTimer, &QTimer::timeout, this, &UpdateStatusPoller::pollUpdateStatus);
    connect(mLongFailSafeTimer, &QTimer::timeout, this, &UpdateStatusPoller::longFailSafeTimeout);
    connect(mIoFailSafeTimer, &QTimer::timeout, this, &UpdateStatusPoller::failSafeTimeout);
}

UpdateStatusPoller::~UpdateStatusPoller()
{
    // Stopped here so that no timeout reaches a poller that is being destroyed.
    mPollTimer->stop();
    mLongFailSafeTimer->stop();
    mIoFailSafeTimer->stop();
}

void UpdateStatusPoller::setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model)
{
    if (mUpdateDeviceModel) {
        disconnect(mUpdateDeviceModel.data(), nullptr, this, nullptr);
    }
    mUpdateDeviceModel = model;
    if (!mUpdateDeviceModel) {
        return;
    }
    connect(mUpdateDeviceModel.data(), &UpdateDeviceModel::sigRebootTimeUpdate, this,
            &UpdateStatusPoller::updateFailSafeTimeout);
    connect(mUpdateDeviceModel.data(), &UpdateDeviceModel::sigUpdateStatus, this,
            &UpdateStatusPoller::updateStatus);
    // A speaker reported lost is handled the same way as an expired I/O fail-safe.
    connect(mUpdateDeviceModel.data(), &UpdateDeviceModel::sigUpdateLostMerrivo, this,
            &UpdateStatusPoller::failSafeTimeout);
}

void UpdateStatusPoller::setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model)
{
    mMerrivoStatusModel = model;
}

void UpdateStatusPoller::startPolling()
{
    if (mMerrivoStatusModel) {
        mMerrivoStatusModel->stopHeartbeat();
    }
    setUpdating(MERRIVO_UPDATING);
    // The last status resets only when polling really starts. A repeated startPolling keeps it, so
    // an unchanged reply emits nothing again.
    if (!mPollTimer->isActive()) {
        mPollTimer->start();
        mLastStatus = NO_STATUS;
    }
    // Back to the default interval, whatever late interval the last installation set.
    mIoFailSafeTimer->setInterval(ModelTimings::UPDATE_IO_FAIL_SAFE_MS);
    mIoFailSafeTimer->start();
    mLongFailSafeTimer->start();
}

void UpdateStatusPoller::stopPolling()
{
    if (mMerrivoStatusModel) {
        mMerrivoStatusModel->restartHeartbeatTimer();
    }
    mPollTimer->stop();
    mIoFailSafeTimer->stop();
    mLongFailSafeTimer->stop();
}

void UpdateStatusPoller::pollUpdateStatus()
{
    // A tick already queued when polling stopped is ignored.
    if (!mPollTimer->isActive()) {
        return;
    }
    if (mUpdateDeviceModel) {
        mUpdateDeviceModel->getUpdateDeviceStatus();
    }
    // Not restarted on each poll, so a silent speaker is timed from the first unanswered request.
    if (!mIoFailSafeTimer->isActive()) {
        mIoFailSafeTimer->start();
    }
}

void UpdateStatusPoller::updateFailSafeTimeout(uint time)
{
    // A reboot time of 0 is no reboot time: the default stays. Computed wide and bounded.
    if (time == 0) {
        return;
    }
    // Seconds become milliseconds plus a margin, computed in 64 bits so that a large uint cannot
    // overflow an int, and capped at the maximum. For example, 120 gives 120000 plus the margin,
    // unless that exceeds the cap.
    const qint64 interval = static_cast<qint64>(time) * 1000 + ModelTimings::UPDATE_LATE_IO_MARGIN_MS;
    mLateIoInterval =
        static_cast<int>(std::min<qint64>(interval, ModelTimings::MAX_UPDATE_LATE_IO_FAIL_SAFE_MS));
}

void UpdateStatusPoller::setUpdating(MerrivoUpdatingStatus status)
{
    if (mMerrivoStatusModel) {
        mMerrivoStatusModel->setMerrivoUpdatingStatus(status);
    }
}

void UpdateStatusPoller::updateStatus(UpdateDeviceModel::UpdateStatus updateStatus, uint percent)
{
    // Replies that arrive after polling stopped are ignored.
    if (!mPollTimer->isActive()) {
        return;
    }
    mIoFailSafeTimer->stop();
    // An unchanged reply does not restart the long fail-safe, so that timer measures how long the
    // status stays the same.
    if (updateStatus == mLastStatus && percent == mLastPercent) {
        return;
    }
    mLongFailSafeTimer->start();
    uint storedPercent = percent;
    switch (updateStatus) {
    case UpdateDeviceModel::CHECKING:
        emit sigTransitionToCheckng();
        break;
    case UpdateDeviceModel::NOUPDATE:
        setUpdating(MERRIVO_NOT_UPDATING);
        stopPolling();
        emit sigTransitionToNoUpdate();
        break;
    case UpdateDeviceModel::LOADING:
        // Loading shows at most 99, and 100 is emitted only when installing begins: a reported 100
        // is shown and stored as 99.
        storedPercent = std::min(percent, 99u);
        emit sigTransitionToLoading(storedPercent);
        break;
    case UpdateDeviceModel::INSTALLING:
        // Loading is completed at 100 before the installation's first percentage.
        if (mLastStatus == UpdateDeviceModel::LOADING) {
            emit sigTransitionToLoading(100);
            emit sigTransitionToInstallng(percent);
        } else if (percent >= 100) {
            // Held at 99 until the speaker reports IDLE or UPDATED.
            storedPercent = 99;
            emit sigTransitionToInstallng(storedPercent);
        } else {
            // The I/O fail-safe was stopped above, so the late interval takes effect when
            // pollUpdateStatus next starts it.
            if (percent >= 75) {
                // The speaker restarts near the end of the installation and is silent meanwhile.
                mIoFailSafeTimer->setInterval(mLateIoInterval);
            }
            emit sigTransitionToInstallng(percent);
        }
        break;
    case UpdateDeviceModel::UPDATEFAILED:
        setUpdating(MERRIVO_NOT_UPDATING);
        stopPolling();
        emit sigTransitionToUpdateFailed();
        break;
    case UpdateDeviceModel::IDLE:
    case UpdateDeviceModel::UPDATED:
        setUpdating(MERRIVO_NOT_UPDATING);
        // Only after installing does IDLE or UPDATED end the update. Otherwise idle is reported
        // and polling goes on.
        if (mLastStatus == UpdateDeviceModel::INSTALLING) {
            stopPolling();
            emit sigTransitionToInstallng(100);
            emit sigTransitionToUpdated();
        } else {
            emit sigTransitionToIdle();
        }
        break;
    default:
        // An unknown status is only logged, and it is still stored as the last one.
        qDebug() << "UpdateStatusPoller::"
                 << "updateStatus"
                 << " called with UNKNOWN update status.";
        break;
    }
    mLastStatus = updateStatus;
    mLastPercent = storedPercent;
}

void UpdateStatusPoller::resetController()
{
    // stopPolling also restarts the status model's heartbeat.
    stopPolling();
    if (mUpdateDeviceModel) {
        mUpdateDeviceModel->resetAll();
    } else {
        qWarning() << "resetController"
                   << " called with null model!";
    }
    // Contact was lost: whether the speaker still updates is unknown until its next status reply, so
    // the updating mark set while polling is not announced again as if the speaker had reported it.
    setUpdating(UPDATING_UNKNOWN);
}

// Both fail-safes take the same path and differ only in the line they log.
void UpdateStatusPoller::failSafeTimeout()
{
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "UpdateStatusPoller I/O fail-safe timer expired. lost contact with device during update.");
    emit sigFailSafeTimerExpired();
}

void UpdateStatusPoller::longFailSafeTimeout()
{
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "UpdateStatusPoller update fail-safe timer expired. lost contact with device during update.");
    emit sigFailSafeTimerExpired();
}
