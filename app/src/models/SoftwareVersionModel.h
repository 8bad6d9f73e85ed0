/*
 * Declares the version model: two getters, one returning the cached string and one filling a
 * caller's string and reporting success. It also declares the proxy's answer callback, the
 * announcing signal, and the two overridden hooks that send the request and announce the value.
 */
#ifndef SOFTWAREVERSIONMODEL_H
#define SOFTWAREVERSIONMODEL_H

#include "IdentityModel.h"

// The active speaker's software version, fetched at once when it becomes active.
class SoftwareVersionModel : public IdentityModel
{
    Q_OBJECT

public:
    explicit SoftwareVersionModel(QObject *parent = nullptr);

    virtual const QString &getSoftwareVersion();
    virtual bool getSoftwareVersion(QString &softwareVersion);

    void getSoftwareVersionResponse(MerrivoResponseStatus status, QString &softwareVersion) override;

signals:
    void sigNewSoftwareVersion(QString &softwareVersion);

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;
    void announceValue() override;
};

#endif // SOFTWAREVERSIONMODEL_H
