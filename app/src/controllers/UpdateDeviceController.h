#ifndef UPDATEDEVICECONTROLLER_H
#define UPDATEDEVICECONTROLLER_H

#include "MerrivoStatusModel.h"
#include "UpdateDeviceModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Starts the speaker's software update as soon as it is joined to Wi-Fi, or its restart, and reports
// the speaker's acceptance under a fail-safe.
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
};

#endif // UPDATEDEVICECONTROLLER_H
