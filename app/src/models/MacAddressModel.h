#ifndef MACADDRESSMODEL_H
#define MACADDRESSMODEL_H

#include "IdentityModel.h"

// The active speaker's Wi-Fi MAC address, fetched at once when it becomes active.
class MacAddressModel : public IdentityModel
{
    Q_OBJECT

public:
    explicit MacAddressModel(QObject *parent = nullptr);

    virtual const QString &getMacAddress();
    virtual bool getMacAddress(QString &macAddress);

    void getMacAddressResponse(MerrivoResponseStatus status, QString &macAddress) override;

signals:
    void sigNewMacAddress(QString &macAddress);

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // MACADDRESSMODEL_H
