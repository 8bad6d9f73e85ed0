#ifndef IPADDRESSMODEL_H
#define IPADDRESSMODEL_H

#include "WifiDependentModel.h"

// The speaker's IP address on the joined network; announced when it changes.
class IpAddressModel : public WifiDependentModel
{
    Q_OBJECT

public:
    explicit IpAddressModel(QSharedPointer<MerrivoStatusModel> statusModel, QObject *parent = nullptr);

    virtual const QString &getIpAddress();
    virtual bool getIpAddress(QString &ipAddress);

    void getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress) override;

signals:
    void sigNewIpAddress();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // IPADDRESSMODEL_H
