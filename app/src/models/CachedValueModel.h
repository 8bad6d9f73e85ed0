#ifndef CACHEDVALUEMODEL_H
#define CACHEDVALUEMODEL_H

#include "SingleRequestModel.h"

#include <QString>

// A single-request model that caches one text value of the speaker: asked for when a getter finds no
// valid value, stored from an ok answer and announced on every ok answer or only on a change.
class CachedValueModel : public SingleRequestModel
{
    Q_OBJECT

protected:
    // announceEveryOk: every ok answer is announced, not only one that changed the value.
    CachedValueModel(bool announceEveryOk, QObject *parent);

    // The cached value; asks for it first when no valid value is cached.
    const QString &getValue();
    // out := getValue(); returns whether the value is valid.
    bool getValue(QString &out);
    QString &cachedValue();

    // The response callback's work: caches and announces an ok value, applies the retry rule otherwise.
    void takeResponse(MerrivoResponseStatus status, const QString &value, const char *name);
    // Empties the value and makes it invalid; true when there was a valid or non-empty value.
    bool clearValue();

    // Emits the model's own signal.
    virtual void announceValue() = 0;

private:
    const bool mAnnounceEveryOk;
    bool mValid = false;
    QString mValue;
};

#endif // CACHEDVALUEMODEL_H
