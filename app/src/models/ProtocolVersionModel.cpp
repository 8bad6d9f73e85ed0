/*
 * Exposes the protocol version through IdentityModel. Both getters read the base's stored value,
 * the answer goes to takeResponse, and announceValue emits the cached value.
 */
#include "ProtocolVersionModel.h"

#include "MerrivoProxy.h"

ProtocolVersionModel::ProtocolVersionModel(QObject *parent) : IdentityModel(false, parent) {}

const QString &ProtocolVersionModel::getProtocolVersion()
{
    return getValue();
}

bool ProtocolVersionModel::getProtocolVersion(QString &protocolVersion)
{
    return getValue(protocolVersion);
}

void ProtocolVersionModel::getProtocolVersionResponse(MerrivoResponseStatus status, QString &protocolVersion)
{
    // The callback name passed here only labels the base's diagnostics for this answer.
    takeResponse(status, protocolVersion, "getProtocolVersionResponse");
}

MerrivoRequestStatus ProtocolVersionModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getProtocolVersionRequest(this);
}

void ProtocolVersionModel::announceValue()
{
    emit sigNewProtocolVersion(cachedValue());
}
