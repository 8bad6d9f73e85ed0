/*
 * Adds a Wi-Fi profile through the shared profile model, asks the model to send it to the speaker
 * and guards the answer with the inherited fail-safe. An acceptance relays the SSID, and a refusal
 * while the fail-safe runs is reported as such rather than as lost contact. setWifiProfileModel
 * has to run first, because every request needs the model.
 */
#include "WifiProfileController.h"

#include <QDebug>
#include <QTimer>

WifiProfileController::WifiProfileController(QObject *parent) : WifiProfileModelController(parent) {}

void WifiProfileController::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    storeModel(model);
    if (mWifiProfileModel) {
        connect(mWifiProfileModel.data(), &WifiProfileModel::sigWifiProfileAdded, this,
                &WifiProfileController::addWifiProfileComplete);
        connect(mWifiProfileModel.data(), &WifiProfileModel::sigWifiProfileSetParametersFailed, this,
                &WifiProfileController::addWifiProfileFailed);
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
    // Saving the network configuration starts no fail-safe.
    mWifiProfileModel->saveNetworkConfiguration(config);
}

void WifiProfileController::addWifiProfileComplete(QString &ssid)
{
    emit sigAddWifiProfileComplete(ssid);
    // Stopped after the relay. An acceptance that this controller did not ask for is relayed too.
    mFailSafeTimer->stop();
}

void WifiProfileController::saveNetConfigComplete()
{
    emit sigSaveNetComfigComplete();
    mFailSafeTimer->stop();
}

void WifiProfileController::addWifiProfileFailed()
{
    if (!mFailSafeTimer->isActive()) {
        return; // not this controller's send
    }
    mFailSafeTimer->stop();
    emit sigWifiProfileRefused();
}

const char *WifiProfileController::failSafeLine() const
{
    // Returned through the failSafeLine override as this controller's text for an expired
    // fail-safe.
    return "WifiProfileController fail-safe timer expired. lost contact with device while adding profile.";
}
