#ifndef IDENTITYMODEL_H
#define IDENTITYMODEL_H

#include "CachedValueModel.h"

// One fixed fact of the active speaker (serial number, MAC address, versions, product id): fetched once,
// on demand or when a new speaker becomes active, and kept until the speaker changes. Every ok answer is
// announced, changed or not.
class IdentityModel : public CachedValueModel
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

private:
    const bool mFetchOnNewActiveMerrivo;
};

#endif // IDENTITYMODEL_H
