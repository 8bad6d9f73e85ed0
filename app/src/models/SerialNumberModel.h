#ifndef SERIALNUMBERMODEL_H
#define SERIALNUMBERMODEL_H

#include "IdentityModel.h"

// The active speaker's serial number, fetched at once when it becomes active.
class SerialNumberModel : public IdentityModel
{
    Q_OBJECT

public:
    explicit SerialNumberModel(QObject *parent = nullptr);

    virtual const QString &getSerialNumber();
    virtual bool getSerialNumber(QString &serialNumber);

    void getSerialNumberResponse(MerrivoResponseStatus status, QString &serialNumber) override;

signals:
    void sigNewSerialNumber(QString &serialNumber);

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // SERIALNUMBERMODEL_H
