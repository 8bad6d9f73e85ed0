/*
 * Ties a cached value to the speaker's Wi-Fi state as reported by the status model. Leaving the
 * network or a new speaker resets the value, and joining clears it and calls getValue().
 * mayAskMerrivo() vetoes every send while the speaker is not joined or an update runs.
 */
#include "WifiDependentModel.h"

WifiDependentModel::WifiDependentModel(QSharedPointer<MerrivoStatusModel> statusModel, bool announceEveryOk,
                                       QObject *parent)
    : CachedValueModel(announceEveryOk, parent), mMerrivoStatusModel(statusModel)
{
}

void WifiDependentModel::resetCache()
{
    if (clearValue()) {
        announceValue();
    }
}

void WifiDependentModel::resetAll()
{
    resetCache();
    CachedValueModel::resetAll();
}

void WifiDependentModel::merrivoWifiConnectedStatusChanged(MerrivoWifiConnectedStatus status)
{
    if (status != WIFI_STATUS_CONNECTED) {
        resetAll();
        return;
    }
    resetCache();
    getValue();
}

void WifiDependentModel::newActiveMerrivo()
{
    resetAll();
}

bool WifiDependentModel::mayAskMerrivo()
{
    if (mMerrivoStatusModel && mMerrivoStatusModel->isMerrivoDefinitelyConnectedToWifi() &&
        mMerrivoStatusModel->getMerrivoUpdatingStatus() == MERRIVO_NOT_UPDATING) {
        return true;
    }
    // A null status model counts as not joined.
    resetAll();
    return false;
}
