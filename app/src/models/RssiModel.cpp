/*
 * Serves the signal strength through WifiDependentModel, built on the shared status model. The
 * getters read the base's value, answers go to takeResponse, and announceValue emits sigNewRssi
 * without the value.
 */
#include "RssiModel.h"

#include "MerrivoProxy.h"

RssiModel::RssiModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent)
    : WifiDependentModel(statusModel, true, parent)
{
}

const QString &RssiModel::getRssi()
{
    return getValue();
}

bool RssiModel::getRssi(QString &rssi)
{
    return getValue(rssi);
}

void RssiModel::getRssiResponse(MerrivoResponseStatus status, QString &rssi)
{
    takeResponse(status, rssi, "getRssiResponse");
}

MerrivoRequestStatus RssiModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getRssiRequest(this);
}

void RssiModel::announceValue()
{
    // Listeners read the new value back through getRssi.
    emit sigNewRssi();
}
