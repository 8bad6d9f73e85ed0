#ifndef PROTOCOLVERSIONMODEL_H
#define PROTOCOLVERSIONMODEL_H

#include "IdentityModel.h"

// The active speaker's method-call protocol version, fetched when its getter is first called for that
// speaker.
class ProtocolVersionModel : public IdentityModel
{
    Q_OBJECT

public:
    explicit ProtocolVersionModel(QObject *parent = nullptr);

    virtual const QString &getProtocolVersion();
    virtual bool getProtocolVersion(QString &protocolVersion);

    void getProtocolVersionResponse(MerrivoResponseStatus status, QString &protocolVersion) override;

signals:
    void sigNewProtocolVersion(QString &protocolVersion);

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // PROTOCOLVERSIONMODEL_H
