/*
 * Clears the cached value on reset and, when constructed to do so, fetches it again as soon as a
 * new speaker becomes active.
 */
#include "IdentityModel.h"

IdentityModel::IdentityModel(bool fetchOnNewActiveMerrivo, QObject *parent)
    : CachedValueModel(true, parent), mFetchOnNewActiveMerrivo(fetchOnNewActiveMerrivo)
{
}

void IdentityModel::resetAll()
{
    clearValue();
    CachedValueModel::resetAll();
}

void IdentityModel::newActiveMerrivo()
{
    resetAll();
    if (mFetchOnNewActiveMerrivo) {
        getValue();
    }
}
