/*
 * Serves the active speaker's software version over the identity-model base. Both getters read its
 * cached value, and the proxy's answer goes to takeResponse() tagged with the handler's name.
 * sendRequest() issues the proxy's query, and announceValue() emits the cached string.
 */
#include "SoftwareVersionModel.h"

#include "MerrivoProxy.h"

SoftwareVersionModel::SoftwareVersionModel(QObject *parent) : IdentityModel(true, parent) {}

const QString &SoftwareVersionModel::getSoftwareVersion()
{
    return getValue();
}

bool SoftwareVersionModel::getSoftwareVersion(QString &softwareVersion)
{
    return getValue(softwareVersion);
}

void SoftwareVersionModel::getSoftwareVersionResponse(MerrivoResponseStatus status, QString &softwareVersion)
{
    takeResponse(status, softwareVersion, "getSoftwareVersionResponse");
}

MerrivoRequestStatus SoftwareVersionModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getSoftwareVersionRequest(this);
}

void SoftwareVersionModel::announceValue()
{
    emit sigNewSoftwareVersion(cachedValue());
}
