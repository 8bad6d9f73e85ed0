/*
 * Exposes the serial number through IdentityModel. The getters read the base's value, and the
 * answer goes to takeResponse under its callback name. announceValue emits the cached serial
 * number to listeners.
 */
#include "SerialNumberModel.h"

#include "MerrivoProxy.h"

SerialNumberModel::SerialNumberModel(QObject *parent) : IdentityModel(true, parent) {}

const QString &SerialNumberModel::getSerialNumber()
{
    return getValue();
}

bool SerialNumberModel::getSerialNumber(QString &serialNumber)
{
    return getValue(serialNumber);
}

void SerialNumberModel::getSerialNumberResponse(MerrivoResponseStatus status, QString &serialNumber)
{
    takeResponse(status, serialNumber, "getSerialNumberResponse");
}

MerrivoRequestStatus SerialNumberModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getSerialNumberRequest(this);
}

void SerialNumberModel::announceValue()
{
    emit sigNewSerialNumber(cachedValue());
}
