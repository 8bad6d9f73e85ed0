#ifndef ABOUTSCREENMANAGER_H
#define ABOUTSCREENMANAGER_H

#include "DeviceNameModel.h"
#include "IpAddressModel.h"
#include "MacAddressModel.h"
#include "MerrivoAccessPointInfo.h"
#include "MerrivoStatusModel.h"
#include "ProductIdModel.h"
#include "RssiModel.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"
#include "SsidListModel.h"
#include "SsidModel.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// The one reader of the speaker's data for the system information dialog: it reads the shared models
// (asking them to fetch what was not fetched yet), turns any of their changes into newInformation(), and
// works out the channel and quality of the joined network from the scan list.
class AboutScreenManager : public QObject
{
    Q_OBJECT

public:
    explicit AboutScreenManager(QObject *parent = nullptr);

    virtual void setModels(QSharedPointer<DeviceNameModel> deviceNameModel,
                           QSharedPointer<ProductIdModel> productIdModel,
                           QSharedPointer<SerialNumberModel> serialNumberModel,
                           QSharedPointer<MacAddressModel> macAddressModel,
                           QSharedPointer<SoftwareVersionModel> softwareVersionModel,
                           QSharedPointer<MerrivoStatusModel> merrivoStatusModel,
                           QSharedPointer<SsidListModel> ssidListModel, QSharedPointer<SsidModel> ssidModel,
                           QSharedPointer<IpAddressModel> ipAddressModel,
                           QSharedPointer<RssiModel> rssiModel);

    virtual QString getDeviceName();
    virtual QString getProductId();
    virtual QString getSerialNumber();
    virtual QString getMacAddress();
    virtual QString getSoftwareVersion();
    virtual bool getSsid(QString &out);
    virtual bool getIpAddress(QString &out);
    virtual bool getRssi(QString &out);
    virtual bool getChannelNumber(QString &out);
    virtual bool getSignalStrength(QString &out);
    virtual QList<MerrivoAccessPointInfo> getSsidList();
    virtual bool getInfoForConnectedAccessPoint(MerrivoAccessPointInfo &out);
    // True when every model but the MAC address model is set.
    virtual bool areModelsSet();

signals:
    void newInformation();

protected slots:
    virtual void getDeviceNameComplete(QString &name);
    virtual void newMerrivoData();

private:
    QSharedPointer<DeviceNameModel> mDeviceNameModel;
    QSharedPointer<ProductIdModel> mProductIdModel;
    QSharedPointer<SerialNumberModel> mSerialNumberModel;
    QSharedPointer<MacAddressModel> mMacAddressModel;
    QSharedPointer<SoftwareVersionModel> mSoftwareVersionModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QSharedPointer<SsidListModel> mSsidListModel;
    QSharedPointer<SsidModel> mSsidModel;
    QSharedPointer<IpAddressModel> mIpAddressModel;
    QSharedPointer<RssiModel> mRssiModel;
    QString mDeviceName;
    bool mInsideNameRequest = false;
};

#endif // ABOUTSCREENMANAGER_H
