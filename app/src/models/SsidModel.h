#ifndef SSIDMODEL_H
#define SSIDMODEL_H

#include "WifiDependentModel.h"

// The name of the network the speaker has joined; announced when it changes.
class SsidModel : public WifiDependentModel
{
    Q_OBJECT

public:
    explicit SsidModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent = nullptr);

    virtual const QString &getSsid();
    virtual bool getSsid(QString &ssid);

    void getWifiSsidResponse(MerrivoResponseStatus status, QString &ssid) override;

signals:
    void sigNewSsid();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // SSIDMODEL_H
