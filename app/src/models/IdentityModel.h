#ifndef IDENTITYMODEL_H
#define IDENTITYMODEL_H

#include "SingleRequestModel.h"

#include <QString>

// One fixed fact of the active speaker (serial number, MAC address, versions, product id): fetched once,
// on demand or when a new speaker becomes active, and kept until the speaker changes. Every ok answer is
// announced, changed or not.
class IdentityModel : public SingleRequestModel
{
    Q_OBJECT

public:
    // Value emptied, not valid, request dropped; emits nothing.
    void resetAll() override;

public slots:
    // Forgets the value and, for the facts that are wanted at once, asks the new speaker.
    void newActiveMerrivo() override;

protected:
    IdentityModel(bool fetchOnNewActiveMerrivo, QObject *parent);

    // The cached value; asks for it first when no valid value is cached.
    const QString &getValue();
    // out := getValue(); returns whether the value is valid.
    bool getValue(QString &out);

    // The response callback's work: caches and announces an ok value, applies the retry rule otherwise.
    void takeResponse(MerrivoResponseStatus status, const QString &value, const char *name);

    // Emits the model's own signal with the cached value.
    virtual void announceValue(QString &value) = 0;

private:
    const bool mFetchOnNewActiveMerrivo;
    bool mValid = false;
    QString mValue;
};

#endif // IDENTITYMODEL_H
