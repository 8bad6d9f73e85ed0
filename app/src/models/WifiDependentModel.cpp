#include "WifiDependentModel.h"

WifiDependentModel::WifiDependentModel(QSharedPointer<MerrivoStatusModel> statusModel, bool announceEveryOk,
                                       QObject *parent)
    : SingleRequestModel(parent), mMerrivoStatusModel(statusModel), mAnnounceEveryOk(announceEveryOk)
{
}

void WifiDependentModel::resetCache()
{
    if (!mValid && mValue.isEmpty()) {
        return;
    }
    mValue.clear();
    mValid = false;
    announceChange();
}

void WifiDependentModel::resetAll()
{
    resetCache();
    SingleRequestModel::resetAll();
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

const QString &WifiDependentModel::getValue()
{
    if (!mValid) {
        askMerrivo();
    }
    return mValue;
}

bool WifiDependentModel::getValue(QString &out)
{
    out = getValue();
    return mValid;
}

void WifiDependentModel::takeResponse(MerrivoResponseStatus status, const QString &value, const char *name)
{
    if (!acceptResponse()) {
        return;
    }
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, name);
        return;
    }
    const bool changed = value != mValue;
    mValue = value;
    mValid = true;
    if (changed || mAnnounceEveryOk) {
        announceChange();
    }
}

bool WifiDependentModel::mayAskMerrivo()
{
    if (mMerrivoStatusModel && mMerrivoStatusModel->isMerrivoDefinitelyConnectedToWifi() &&
        mMerrivoStatusModel->getMerrivoUpdatingStatus() == MERRIVO_NOT_UPDATING) {
        return true;
    }
    resetAll();
    return false;
}
