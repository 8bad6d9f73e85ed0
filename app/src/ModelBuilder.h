#ifndef MODELBUILDER_H
#define MODELBUILDER_H

#include <QSharedPointer>

class ByeModel;
class ConnectionStatusModel;
class DeviceNameModel;
class EchoModel;
class IpAddressModel;
class MacAddressModel;
class MerrivoManager;
class MerrivoStatusModel;
class NetSetupModel;
class ProductIdModel;
class ProtocolVersionModel;
class RssiModel;
class SerialNumberModel;
class SoftwareVersionModel;
class SsidListModel;
class SsidModel;
class UpdateDeviceModel;
class WifiProfileModel;

// Creates the seventeen device models once, wires the one dependency between them that travels by
// signal, hands the speaker registry to each and gives the models out. The member order is the creation
// order, the order in which the models get the registry (and so their turn on each ready()) and,
// reversed, the release order.
class ModelBuilder
{
public:
    ModelBuilder();
    ~ModelBuilder();

    // Creates the models; false when the creation failed. The models may be built once per process.
    bool buildModels();
    void setMerrivoManager(MerrivoManager *manager);

    QSharedPointer<EchoModel> getEchoModel() const;
    QSharedPointer<WifiProfileModel> getWifiProfileModel() const;
    QSharedPointer<DeviceNameModel> getDeviceNameModel() const;
    QSharedPointer<ProductIdModel> getProductIdModel() const;
    QSharedPointer<SerialNumberModel> getSerialNumberModel() const;
    QSharedPointer<MacAddressModel> getMacAddressModel() const;
    QSharedPointer<SoftwareVersionModel> getSoftwareVersionModel() const;
    QSharedPointer<ProtocolVersionModel> getProtocolVersionModel() const;
    QSharedPointer<MerrivoStatusModel> getMerrivoStatusModel() const;
    QSharedPointer<UpdateDeviceModel> getUpdateDeviceModel() const;
    QSharedPointer<ConnectionStatusModel> getConnectionStatusModel() const;
    QSharedPointer<SsidListModel> getSsidListModel() const;
    QSharedPointer<SsidModel> getSsidModel() const;
    QSharedPointer<IpAddressModel> getIpAddressModel() const;
    QSharedPointer<RssiModel> getRssiModel() const;
    QSharedPointer<ByeModel> getByeModel() const;
    QSharedPointer<NetSetupModel> getNetSetupModel() const;

private:
    Q_DISABLE_COPY(ModelBuilder)

    void createModels();
    void connectModels();

    QSharedPointer<EchoModel> mEchoModel;
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QSharedPointer<DeviceNameModel> mDeviceNameModel;
    QSharedPointer<ProductIdModel> mProductIdModel;
    QSharedPointer<SerialNumberModel> mSerialNumberModel;
    QSharedPointer<MacAddressModel> mMacAddressModel;
    QSharedPointer<SoftwareVersionModel> mSoftwareVersionModel;
    QSharedPointer<ProtocolVersionModel> mProtocolVersionModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QSharedPointer<UpdateDeviceModel> mUpdateDeviceModel;
    QSharedPointer<ConnectionStatusModel> mConnectionStatusModel;
    QSharedPointer<SsidListModel> mSsidListModel;
    QSharedPointer<SsidModel> mSsidModel;
    QSharedPointer<IpAddressModel> mIpAddressModel;
    QSharedPointer<RssiModel> mRssiModel;
    QSharedPointer<ByeModel> mByeModel;
    QSharedPointer<NetSetupModel> mNetSetupModel;
};

#endif // MODELBUILDER_H
