#ifndef UPDATEDEVICEMODEL_H
#define UPDATEDEVICEMODEL_H

#include "MerrivoSoftwareUpdateStatus.h"
#include "MerrivoUpdateFailureCodes.h"
#include "QueuedRequestModel.h"

class QTimer;

// Runs the speaker's software update (GetRbtTm, then DoWifiUp), its restart (Reboot, with the console
// command "rrr" for a speaker that does not know that method) and reads the update status. A silence
// timer decides when a speaker that went away during its restart is lost.
class UpdateDeviceModel : public QueuedRequestModel
{
    Q_OBJECT

public:
    enum UpdateStatus
    {
        IDLE = 0,
        CHECKING = 1,
        NOUPDATE = 2,
        LOADING = 3,
        INSTALLING = 4,
        UPDATED = 5,
        UPDATEFAILED = 6
    };
    Q_ENUM(UpdateStatus)

    explicit UpdateDeviceModel(QObject *parent = nullptr);

    virtual void updateDevice();
    virtual void rebootDevice();
    virtual void forceRebootDevice();
    virtual void getUpdateDeviceStatus();
    void getUpdateFailureReason(MerrivoUpdateFailureCodes &code, unsigned &percent);

    void resetAll() override;

    void softwareUpdateDeviceResponse(MerrivoResponseStatus status) override;
    void rebootDeviceResponse(MerrivoResponseStatus status) override;
    void getUpdateStatusResponse(MerrivoResponseStatus status, MerrivoSoftwareUpdateStatus &reply) override;
    void getRebootTimeResponse(MerrivoResponseStatus status, uint seconds) override;

public slots:
    void merrivoAdded(MerrivoId id) override;
    void darkTimerExpired();

signals:
    void sigUpdateDeviceStarted();
    void sigRebootDeviceStarted();
    void sigUpdateStatus(UpdateDeviceModel::UpdateStatus status, uint percent);
    void sigRebootTimeUpdate(uint time);
    void sigUpdateLostMerrivo();

protected:
    enum Operation
    {
        GET_REBOOT_TIME_REQUEST,
        SOFTWARE_UPDATE_DEVICE_REQUEST,
        REBOOT_DEVICE_REQUEST,
        REBOOT_DEVICE_COMMAND,
        GET_UPDATE_STATUS_REQUEST
    };

    MerrivoRequestStatus performRequest(MerrivoProxy &proxy, QueuedRequest &request) override;
    AnswerAction answerAction(int operation, MerrivoResponseStatus status) const override;
    void noConnection() override;
    bool completesWhenWritten(int operation) const override;

private:
    bool mUpdateOutstanding = false;
    bool mStatusRequestOutstanding = false;
    bool mRebootOutstanding = false;
    QString mLastStatusText;
    unsigned mLastPercent = 0;
    QTimer *mSilenceTimer;
};

#endif // UPDATEDEVICEMODEL_H
