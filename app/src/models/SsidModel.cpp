/*
 * Serves the name of the network the speaker has joined, over WifiDependentModel. The getters read
 * the cached value, answers go to takeResponse() tagged with the handler name, and announceValue()
 * emits a signal without the value.
 */
#include "SsidModel.h"

#include "MerrivoProxy.h"

SsidModel::SsidModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent)
    : WifiDependentModel(statusModel, false, parent)
{
}

const QString &SsidModel::getSsid()
{
    return getValue();
}

bool SsidModel::getSsid(QString &ssid)
{
    return getValue(ssid);
}

void SsidModel::getWifiSsidResponse(MerrivoResponseStatus status, QString &ssid)
{
    takeResponse(status, ssid, "getWifiSsidResponse");
}

MerrivoRequestStatus SsidModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getWifiSsidRequest(this);
}

void SsidModel::announceValue()
{
    emit sigNewSsid();
}
