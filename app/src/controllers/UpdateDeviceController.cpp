/*
 * Asks the update model to start a software update or a restart, and guards the speaker's
 * acceptance with one fail-safe. An update is pending from softwareUpdate until
 * updateDeviceStarted. While the speaker is not on Wi-Fi, the request is held and sent from
 * changeInWifiConnectionStatus. An expired fail-safe resets the controller and the update model,
 * logs the loss and signals it.
 */
#include "UpdateDeviceController.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

UpdateDeviceController::UpdateDeviceController(QObject *parent)
    : QObject(parent), mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME,
                                                     ModelTimings::UPDATE_CONTROLLER_FAIL_SAFE_MS, true))
{
    connect(mFailSafeTimer, &QTimer::timeout, this, &UpdateDeviceController::failSafeTimeout);
}

void UpdateDeviceController::setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model)
{
    // The old model's signals are cut first, so a replaced model no longer reaches these slots.
    if (mUpdateDeviceModel) {
        disconnect(mUpdateDeviceModel.data(), nullptr, this, nullptr);
    }
    mUpdateDeviceModel = model;
    if (!mUpdateDeviceModel) {
        return;
    }
    connect(mUpdateDeviceModel.data(), &UpdateDeviceModel::sigUpdateDeviceStarted, this,
            &UpdateDeviceController::updateDeviceStarted);
    connect(mUpdateDeviceModel.data(), &UpdateDeviceModel::sigRebootDeviceStarted, this,
            &UpdateDeviceController::rebootDeviceStarted);
}

void UpdateDeviceController::setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model)
{
    if (mMerrivoStatusModel) {
        disconnect(mMerrivoStatusModel.data(), nullptr, this, nullptr);
    }
    mMerrivoStatusModel = model;
    if (mMerrivoStatusModel) {
        connect(mMerrivoStatusModel.data(), &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, this,
                &UpdateDeviceController::changeInWifiConnectionStatus);
    }
}

void UpdateDeviceController::softwareUpdate()
{
    if (!mUpdateDeviceModel || !mMerrivoStatusModel) {
        qWarning() << "softwareUpdate"
                   << " called with null model!";
        return;
    }
    mUpdateStartPending = true;
    if (mMerrivoStatusModel->getMerrivoWifiConnectedStatus() == WIFI_STATUS_CONNECTED) {
        mUpdateWaitsForWifi = false;
        mUpdateDeviceModel->updateDevice();
    } else {
        // Held until changeInWifiConnectionStatus reports a connection.
        mUpdateWaitsForWifi = true;
    }
    // Started in both branches, so the wait for Wi-Fi is bounded by the fail-safe as well.
    mFailSafeTimer->start();
}

void UpdateDeviceController::reboot()
{
    if (!mUpdateDeviceModel || !mMerrivoStatusModel) {
        qWarning() << "reboot"
                   << " called with null model!";
        return;
    }
    // The known status is cleared and requested again before the restart is asked for.
    mMerrivoStatusModel->resetAll();
    mMerrivoStatusModel->updateMerrivoStatus();
    mUpdateDeviceModel->rebootDevice();
    mFailSafeTimer->start();
}

void UpdateDeviceController::resetController()
{
    mFailSafeTimer->stop();
    // An update that was waiting for Wi-Fi is abandoned with the attempt, not started later unwatched.
    mUpdateWaitsForWifi = false;
    mUpdateStartPending = false;
    if (!mUpdateDeviceModel) {
        qWarning() << "resetController"
                   << " called with null model!";
        return;
    }
    mUpdateDeviceModel->resetAll();
}

void UpdateDeviceController::abandonUpdate()
{
    if (!mUpdateStartPending) {
        return;
    }
    mUpdateStartPending = false;
    mUpdateWaitsForWifi = false;
    mFailSafeTimer->stop();
}

void UpdateDeviceController::changeInWifiConnectionStatus(MerrivoWifiConnectedStatus wifiStatus)
{
    // Acts only when an update is held. The flag is cleared before the call, so one connection
    // starts one update.
    if (wifiStatus == WIFI_STATUS_CONNECTED && mUpdateWaitsForWifi && mUpdateDeviceModel) {
        mUpdateWaitsForWifi = false;
        mUpdateDeviceModel->updateDevice();
    }
}

void UpdateDeviceController::updateDeviceStarted()
{
    mUpdateStartPending = false;
    emit sigUpdateDeviceStarted();
    mFailSafeTimer->stop();
}

void UpdateDeviceController::rebootDeviceStarted()
{
    if (mUpdateStartPending) {
        // The update asked for after the restart still has to be accepted: the speaker restarts, then
        // joins Wi-Fi, all within the fail-safe's time from now.
        mFailSafeTimer->start();
        return;
    }
    // A plain restart ends its guard once the speaker accepts it.
    mFailSafeTimer->stop();
}

void UpdateDeviceController::failSafeTimeout()
{
    // Stops the timer, clears both flags and resets the update model before the loss is logged and
    // signalled.
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "UpdateDeviceController fail-safe timer expired. lost contact with device during update.");
    emit sigFailSafeTimerExpired();
}
