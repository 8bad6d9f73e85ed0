#include "IdentityModel.h"

IdentityModel::IdentityModel(bool fetchOnNewActiveMerrivo, QObject *parent)
    : SingleRequestModel(parent), mFetchOnNewActiveMerrivo(fetchOnNewActiveMerrivo)
{
}

void IdentityModel::resetAll()
{
    mValue.clear();
    mValid = false;
    SingleRequestModel::resetAll();
}

void IdentityModel::newActiveMerrivo()
{
    resetAll();
    if (mFetchOnNewActiveMerrivo) {
        getValue();
    }
}

const QString &IdentityModel::getValue()
{
    if (!mValid) {
        askMerrivo();
    }
    return mValue;
}

bool IdentityModel::getValue(QString &out)
{
    out = getValue();
    return mValid;
}

void IdentityModel::takeResponse(MerrivoResponseStatus status, const QString &value, const char *name)
{
    if (!acceptResponse()) {
        return;
    }
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, name);
        return;
    }
    mValue = value;
    mValid = true;
    announceValue(mValue);
}
