/*
 * Fetches the speaker's network configuration through the shared profile model, guarding each
 * fetch with the fail-safe timer it inherits from WifiProfileModelController. setWifiProfileModel
 * has to run first: it keeps the model and connects the model's completion signal. Without a
 * model, getNetworkConfiguration only warns. Each completion is relayed to the screen, and then
 * the fail-safe stops.
 */
#include "NetworkConfigurationController.h"

#include <QDebug>
#include <QTimer>

NetworkConfigurationController::NetworkConfigurationController(QObject *parent)
    : WifiProfileModelController(parent)
{
}

void NetworkConfigurationController::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    // The base class keeps the model, and the completion is connected only when a model was
    // actually given.
    storeModel(model);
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

void NetworkConfigurationController::getNetConfigComplete(MerrivoNetworkConfiguration &netConfig)
{
    emit sigGetNetConfigComplete(netConfig);
    // Stopped after the relay. A completion that no fetch here asked for is relayed as well, and
    // stopping an inactive QTimer does nothing.
    mFailSafeTimer->stop();
}

const char *NetworkConfigurationController::failSafeLine() const
{
    return "NetworkConfigurationController fail-safe timer expired. lost contact with device while fetching "
           "net "
           "data.";
}
