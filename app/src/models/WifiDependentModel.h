#ifndef WIFIDEPENDENTMODEL_H
#define WIFIDEPENDENTMODEL_H

#include "CachedValueModel.h"
#include "MerrivoStatusModel.h"

#include <QSharedPointer>

// A value that the speaker has only while it has joined a Wi-Fi network (network name, IP address,
// signal strength): asked only while the status model says the speaker is joined and no update runs,
// emptied when it leaves the network, fetched again when it joins.
class WifiDependentModel : public CachedValueModel
{
    Q_OBJECT

public:
    // Empties the value; announces it when there was a value to empty.
    virtual void resetCache();
    // resetCache(), then the request is dropped.
    void resetAll() override;

public slots:
    void merrivoWifiConnectedStatusChanged(MerrivoWifiConnectedStatus status);
    // Forgets the value; nothing is fetched until the speaker reports that it joined a network.
    void newActiveMerrivo() override;

protected:
    WifiDependentModel(QSharedPointer<MerrivoStatusModel> statusModel, bool announceEveryOk, QObject *parent);

    // While the speaker is not joined or an update runs, the model is reset and nothing is sent.
    bool mayAskMerrivo() override;

private:
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
};

#endif // WIFIDEPENDENTMODEL_H
