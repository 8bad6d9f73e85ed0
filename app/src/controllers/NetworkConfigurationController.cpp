#include "NetworkConfigurationController.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

NetworkConfigurationController::NetworkConfigurationController(QObject *parent)
    : QObject(parent),
      mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME, FAIL_SAFE_MS, true))
{
    connect(mFailSafeTimer, &QTimer::timeout, this, &NetworkConfigurationController::failSafeTimeout);
}

void NetworkConfigurationController::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    if (mWifiProfileModel) {
        disconnect(mWifiProfileModel.data(), nullptr, this, nullptr);
    }
    mWifiProfileModel = model;
    if (mWifiProfileModel) {
        connect(mWifiProfileModel.data(), &WifiProfileModel::sigGetNetConfigComplete, this,
                &NetworkConfigurationController::getNetConfigComplete);
    }
}

void NetworkConfigurationController::getNetworkConfiguration()
{
    if (!mWifiProfileModel) {
        qWarning() << "getNetworkConfiguration"
                   << " called with null model!";
        return;
    }
    // Started first: a configuration the model holds comes back inside the call and stops it again.
    mFailSafeTimer->start();
    mWifiProfileModel->getNetworkConfiguration();
}

void NetworkConfigurationController::resetController()
{
    mFailSafeTimer->stop();
    if (!mWifiProfileModel) {
        qWarning() << "resetController"
                   << " called with null model!";
        return;
    }
    mWifiProfileModel->resetSend();
}

void NetworkConfigurationController::getNetConfigComplete(MerrivoNetworkConfiguration &netConfig)
{
    emit sigGetNetConfigComplete(netConfig);
    mFailSafeTimer->stop();
}

void NetworkConfigurationController::failSafeTimeout()
{
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(
        "NetworkConfigurationController fail-safe timer expired. lost contact with device while fetching net "
        "data.");
    emit sigFailSafeTimerExpired();
}
