#ifndef RSSIMODEL_H
#define RSSIMODEL_H

#include "WifiDependentModel.h"

// The speaker's signal strength on the joined network; announced on every answer.
class RssiModel : public WifiDependentModel
{
    Q_OBJECT

public:
    explicit RssiModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent = nullptr);

    virtual const QString &getRssi();
    virtual bool getRssi(QString &rssi);

    void getRssiResponse(MerrivoResponseStatus status, QString &rssi) override;

signals:
    void sigNewRssi();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // RSSIMODEL_H
