/*
 * Caches one text value behind a validity flag. The speaker is asked through askMerrivo whenever a
 * getter finds the value invalid, and the value is filled from ok answers passed to takeResponse.
 */
#include "CachedValueModel.h"

CachedValueModel::CachedValueModel(bool announceEveryOk, QObject *parent)
    : SingleRequestModel(parent), mAnnounceEveryOk(announceEveryOk)
{
}

const QString &CachedValueModel::getValue()
{
    // The answer arrives later; this call returns the text held now.
    if (!mValid) {
        askMerrivo();
    }
    return mValue;
}

bool CachedValueModel::getValue(QString &out)
{
    out = getValue();
    return mValid;
}

QString &CachedValueModel::cachedValue()
{
    return mValue;
}

void CachedValueModel::takeResponse(MerrivoResponseStatus status, const QString &value, const char *name)
{
    if (!acceptResponse()) {
        return;
    }
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, name);
        return;
    }
    // For example, with announceEveryOk false, a repeated ok answer with the same text is stored
    // but emits nothing.
    const bool changed = value != mValue;
    mValue = value;
    mValid = true;
    if (changed || mAnnounceEveryOk) {
        announceValue();
    }
}

bool CachedValueModel::clearValue()
{
    const bool hadValue = mValid || !mValue.isEmpty();
    mValue.clear();
    mValid = false;
    return hadValue;
}
