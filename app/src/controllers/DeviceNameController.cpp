/*
 * Wraps reads and renames of the speaker's name with one shared fail-safe timer. Each request sets
 * its own awaiting flag and starts the timer. The model's completion signals clear the flag and
 * are passed on, and the timer stops only once neither kind of request is outstanding. When the
 * timer fires, the controller clears both flags, resets the model and reports the expiry.
 */
#include "DeviceNameController.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"

#include "NamedTimer.h"
#include <QDebug>

DeviceNameController::DeviceNameController(QObject *parent)
    : QObject(parent), mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME,
                                                     ModelTimings::DEVICE_NAME_FAIL_SAFE_MS, true))
{
    connect(mFailSafeTimer, &QTimer::timeout, this, &DeviceNameController::failSafeTimeout);
}

void DeviceNameController::setDeviceNameModel(QSharedPointer<DeviceNameModel> model)
{
    // The old model is disconnected so its completions no longer clear this object's flags.
    if (mDeviceNameModel) {
        disconnect(mDeviceNameModel.data(), nullptr, this, nullptr);
    }
    mDeviceNameModel = model;
    if (!mDeviceNameModel) {
        return;
    }
    connect(mDeviceNameModel.data(), &DeviceNameModel::sigGetDeviceNameComplete, this,
            &DeviceNameController::getDeviceNameComplete);
    connect(mDeviceNameModel.data(), &DeviceNameModel::sigSetDeviceNameComplete, this,
            &DeviceNameController::setDeviceNameComplete);
}

void DeviceNameController::getDeviceName()
{
    if (!mDeviceNameModel) {
        qWarning() << "getDeviceName"
                   << " called with null model!";
        return;
    }
    // Started first, so that a completion given at once from the cache stops it again.
    mAwaitingGet = true;
    mFailSafeTimer->start();
    mDeviceNameModel->getDeviceName();
}

void DeviceNameController::setDeviceName(QString &name)
{
    if (!mDeviceNameModel) {
        qWarning() << "setDeviceName"
                   << " called with null model!";
        return;
    }
    mAwaitingSet = true;
    // The timer is shared, so restarting it here also gives an outstanding read a full new period.
    mFailSafeTimer->start();
    mDeviceNameModel->setDeviceName(name);
}

// Lets a caller drop a rename without waiting for its acknowledgement. The timer keeps running
// while a read is still outstanding.
void DeviceNameController::stopAwaitingSet()
{
    mAwaitingSet = false;
    stopFailSafeWhenAnswered();
}

void DeviceNameController::resetController()
{
    // The flags are cleared and the timer stopped even when no model is set.
    mAwaitingGet = false;
    mAwaitingSet = false;
    mFailSafeTimer->stop();
    if (!mDeviceNameModel) {
        qWarning() << "resetController"
                   << " called with null model!";
        return;
    }
    mDeviceNameModel->resetAll();
}

void DeviceNameController::getDeviceNameComplete(QString &name)
{
    mAwaitingGet = false;
    stopFailSafeWhenAnswered();
    // The name is passed on by the same reference the model gave.
    emit sigGetDeviceNameComplete(name);
}

void DeviceNameController::setDeviceNameComplete()
{
    mAwaitingSet = false;
    stopFailSafeWhenAnswered();
    emit sigSetDeviceNameComplete();
}

void DeviceNameController::stopFailSafeWhenAnswered()
{
    // A read is not answered by a rename's acknowledgement, nor a rename by a read: a request of the
    // other kind may still fail, and only the fail-safe would report it.
    if (!mAwaitingGet && !mAwaitingSet) {
        mFailSafeTimer->stop();
    }
}

void DeviceNameController::failSafeTimeout()
{
    // The reset clears both flags and stops the timer before the error is logged and expiry is
    // signalled.
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "DeviceNameController fail-safe timer expired. lost contact with device while getting/setting name.");
    emit sigFailSafeTimerExpired();
}
