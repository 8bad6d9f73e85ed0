/*
 * Keeps the shared Wi-Fi profile model and a fail-safe timer parented to this object, whose
 * timeout runs failSafeTimeout. When the timer expires, the controller stops it, empties the
 * model's send queue, logs the subclass's failSafeLine text as an error and only then emits
 * sigFailSafeTimerExpired, so receivers find a model that is already reset.
 */
#include "WifiProfileModelController.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

WifiProfileModelController::WifiProfileModelController(QObject *parent)
    : QObject(parent), mFailSafeTimer(new NamedTimer(this, ModelTimings::FAIL_SAFE_TIMER_NAME,
                                                     ModelTimings::WIFI_PROFILE_FAIL_SAFE_MS, true))
{
    connect(mFailSafeTimer, &QTimer::timeout, this, &WifiProfileModelController::failSafeTimeout);
}

void WifiProfileModelController::storeModel(QSharedPointer<WifiProfileModel> model)
{
    // Cuts only the old model's connections to this controller.
    if (mWifiProfileModel) {
        disconnect(mWifiProfileModel.data(), nullptr, this, nullptr);
    }
    mWifiProfileModel = model;
}

void WifiProfileModelController::resetController()
{
    mFailSafeTimer->stop();
    if (!mWifiProfileModel) {
        qWarning() << "resetController"
                   << " called with null model!";
        return;
    }
    mWifiProfileModel->resetSend();
}

void WifiProfileModelController::failSafeTimeout()
{
    resetController();
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(QString::fromLatin1(failSafeLine()));
    emit sigFailSafeTimerExpired();
}
