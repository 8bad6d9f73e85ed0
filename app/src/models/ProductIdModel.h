#ifndef PRODUCTIDMODEL_H
#define PRODUCTIDMODEL_H

#include "IdentityModel.h"

// The active speaker's product id, fetched when its getter is first called for that speaker.
class ProductIdModel : public IdentityModel
{
    Q_OBJECT

public:
    explicit ProductIdModel(QObject *parent = nullptr);

    virtual const QString &getProductId();
    virtual bool getProductId(QString &productId);

    void getProductIdResponse(MerrivoResponseStatus status, QString &productId) override;

signals:
    void sigNewProductId(QString &productId);

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // PRODUCTIDMODEL_H
