#ifndef UPDATESTATUSPOLLER_H
#define UPDATESTATUSPOLLER_H

#include "MerrivoStatusModel.h"
#include "ModelTimings.h"
#include "UpdateDeviceModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Follows a software update: asks the update status every poll interval, turns each change into one
// transition signal, marks the speaker as updating with its heartbeat paused, and gives up when a status
// request stays unanswered (the I/O fail-safe, longer late in the installation, when the speaker
// restarts) or when the status has not changed for the long fail-safe's time.
class UpdateStatusPoller : public QObject
{
    Q_OBJECT

public:
    // No status reported since polling started.
    static constexpr int NO_STATUS = 7;

    explicit UpdateStatusPoller(QObject *parent = nullptr);
    ~UpdateStatusPoller() override;

    virtual void setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model);
    virtual void setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model);

public slots:
    virtual void startPolling();
    virtual void stopPolling();
    virtual void pollUpdateStatus();
    void updateStatus(UpdateDeviceModel::UpdateStatus updateStatus, uint percent);
    void failSafeTimeout();
    void longFailSafeTimeout();
    void updateFailSafeTimeout(uint time);

signals:
    void sigTransitionToCheckng();
    void sigTransitionToNoUpdate();
    void sigTransitionToLoading(uint percent);
    void sigTransitionToInstallng(uint percent);
    void sigTransitionToUpdated();
    void sigTransitionToUpdateFailed();
    void sigTransitionToIdle();
    void sigFailSafeTimerExpired();

private:
    void resetController();
    void setUpdating(MerrivoUpdatingStatus status);

    QSharedPointer<UpdateDeviceModel> mUpdateDeviceModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QTimer *mPollTimer;
    QTimer *mLongFailSafeTimer;
    QTimer *mIoFailSafeTimer;
    int mLateIoInterval = ModelTimings::UPDATE_LATE_IO_FAIL_SAFE_MS;
    int mLastStatus = NO_STATUS;
    uint mLastPercent = 0;
};

#endif // UPDATESTATUSPOLLER_H
