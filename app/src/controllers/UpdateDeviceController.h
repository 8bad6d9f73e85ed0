#ifndef UPDATEDEVICECONTROLLER_H
#define UPDATEDEVICECONTROLLER_H

#include "MerrivoStatusModel.h"
#include "UpdateDeviceModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Starts the speaker's software update as soon as it is joined to Wi-Fi, or its restart, and reports
// the speaker's acceptance under a fail-safe. An update start stays guarded until the speaker accepts it:
// a restart accepted meanwhile gives the speaker the fail-safe's full time again to come back and join.
class UpdateDeviceController : public QObject
{
    Q_OBJECT

public:
    explicit UpdateDeviceController(QObject *parent = nullptr);

    virtual void setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model);
    virtual void setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model);
    void softwareUpdate();
    void reboot();
    void resetController();
    // The update page was left: a start the speaker has not accepted is given up, so that it never runs
    // unwatched. The update model keeps what it knows (the reason of a failed update included).
    void abandonUpdate();

public slots:
    void updateDeviceStarted();
    void rebootDeviceStarted();
    void failSafeTimeout();
    void changeInWifiConnectionStatus(MerrivoWifiConnectedStatus wifiStatus);

signals:
    void sigUpdateDeviceStarted();
    void sigFailSafeTimerExpired();

private:
    QSharedPointer<UpdateDeviceModel> mUpdateDeviceModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QTimer *mFailSafeTimer;
    bool mUpdateWaitsForWifi = false;
    // Asked for and not accepted yet (waiting for Wi-Fi or for the acceptance).
    bool mUpdateStartPending = false;
};

#endif // UPDATEDEVICECONTROLLER_H
