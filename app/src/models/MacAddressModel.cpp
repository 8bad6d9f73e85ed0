/*
 * Ties the identity model to the speaker's MAC address request. The address is fetched when a
 * speaker becomes active, and every ok answer is emitted together with the cached text.
 */
#include "MacAddressModel.h"

#include "MerrivoProxy.h"

MacAddressModel::MacAddressModel(QObject *parent) : IdentityModel(true, parent) {}

const QString &MacAddressModel::getMacAddress()
{
    return getValue();
}

bool MacAddressModel::getMacAddress(QString &macAddress)
{
    return getValue(macAddress);
}

void MacAddressModel::getMacAddressResponse(MerrivoResponseStatus status, QString &macAddress)
{
    takeResponse(status, macAddress, "getMacAddressResponse");
}

MerrivoRequestStatus MacAddressModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getMacAddressRequest(this);
}

void MacAddressModel::announceValue()
{
    emit sigNewMacAddress(cachedValue());
}
