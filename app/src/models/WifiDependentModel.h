#ifndef WIFIDEPENDENTMODEL_H
#define WIFIDEPENDENTMODEL_H

#include "MerrivoStatusModel.h"
#include "SingleRequestModel.h"

#include <QSharedPointer>
#include <QString>

// A value that the speaker has only while it has joined a Wi-Fi network (network name, IP address,
// signal strength): asked only while the status model says the speaker is joined and no update runs,
// emptied when it leaves the network, fetched again when it joins.
class WifiDependentModel : public SingleRequestModel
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
    // announceEveryOk: the value is announced on every ok answer, not only when it changed.
    WifiDependentModel(QSharedPointer<MerrivoStatusModel> statusModel, bool announceEveryOk, QObject *parent);

    const QString &getValue();
    bool getValue(QString &out);
    void takeResponse(MerrivoResponseStatus status, const QString &value, const char *name);

    // While the speaker is not joined or an update runs, the model is reset and nothing is sent.
    bool mayAskMerrivo() override;

    // Emits the model's own signal.
    virtual void announceChange() = 0;

private:
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    const bool mAnnounceEveryOk;
    QString mValue;
    bool mValid = false;
};

#endif // WIFIDEPENDENTMODEL_H
