#include "WifiProfileController.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

WifiProfileController::WifiProfileController(QObject *parent)
    : QObject(parent),
      mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME, FAIL_SAFE_MS, true))
{
    connect(mFailSafeTimer, &QTimer::timeout, this, &WifiProfileController::failSafeTimeout);
}

void WifiProfileController::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    if (mWifiProfileModel) {
        disconnect(mWifiProfileModel.data(), nullptr, this, nullptr);
    }
    mWifiProfileModel = model;
    if (mWifiProfileModel) {
        connect(mWifiProfileModel.data(), &WifiProfileModel::sigWifiProfileAdded, this,
                &WifiProfileController::addWifiProfileComplete);
    }
}

void WifiProfileController::addWifiProfile(MerrivoWifiProfile &profile)
{
    if (!mWifiProfileModel) {
        qWarning() << "addWifiProfile"
                   << " called with null model!";
        return;
    }
    mWifiProfileModel->addWifiProfile(profile);
    mWifiProfileModel->sendSettingsToMerrivo();
    mFailSafeTimer->start();
}

void WifiProfileController::saveNetworkConfiguration(MerrivoNetworkConfiguration &config)
{
    if (!mWifiProfileModel) {
        qWarning() << "saveNetworkConfiguration"
                   << " called with null model!";
        return;
    }
    mWifiProfileModel->saveNetworkConfiguration(config);
}

void WifiProfileController::resetController()
{
    mFailSafeTimer->stop();
    if (!mWifiProfileModel) {
        qWarning() << "resetController"
                   << " called with null model!";
        return;
    }
    mWifiProfileModel->resetSend();
}

void WifiProfileController::addWifiProfileComplete(QString &ssid)
{
    emit sigAddWifiProfileComplete(ssid);
    mFailSafeTimer->stop();
}

void WifiProfileController::saveNetConfigComplete()
{
    emit sigSaveNetComfigComplete();
    mFailSafeTimer->stop();
}

void WifiProfileController::failSafeTimeout()
{
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "WifiProfileController fail-safe timer expired. lost contact with device while adding profile.");
    emit sigFailSafeTimerExpired();
}
