/*
 * Exposes the product id through IdentityModel. Both getters read the base's value, the answer
 * goes to takeResponse under its callback name, and announceValue emits the cached value to
 * listeners.
 */
#include "ProductIdModel.h"

#include "MerrivoProxy.h"

ProductIdModel::ProductIdModel(QObject *parent) : IdentityModel(false, parent) {}

const QString &ProductIdModel::getProductId()
{
    return getValue();
}

bool ProductIdModel::getProductId(QString &productId)
{
    return getValue(productId);
}

void ProductIdModel::getProductIdResponse(MerrivoResponseStatus status, QString &productId)
{
    takeResponse(status, productId, "getProductIdResponse");
}

MerrivoRequestStatus ProductIdModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getProductIdRequest(this);
}

void ProductIdModel::announceValue()
{
    emit sigNewProductId(cachedValue());
}
