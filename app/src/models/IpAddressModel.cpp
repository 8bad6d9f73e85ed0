/*
 * Ties the cached-value machinery to the speaker's IP address request. The proxy call sends it,
 * the response feeds takeResponse, and an announced value emits sigNewIpAddress.
 */
#include "IpAddressModel.h"

#include "MerrivoProxy.h"

IpAddressModel::IpAddressModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent)
    : WifiDependentModel(statusModel, false, parent)
{
}

const QString &IpAddressModel::getIpAddress()
{
    return getValue();
}

bool IpAddressModel::getIpAddress(QString &ipAddress)
{
    return getValue(ipAddress);
}

void IpAddressModel::getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress)
{
    takeResponse(status, ipAddress, "getIpAddressResponse");
}

MerrivoRequestStatus IpAddressModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getIpAddressRequest(this);
}

void IpAddressModel::announceValue()
{
    // The signal carries no value; receivers read the address back with getIpAddress.
    emit sigNewIpAddress();
}
