/*
 * Creates the device models in a fixed order and connects the status model's Wi-Fi-connected
 * signal to the three models built with that status model. It then passes the manager to every
 * model that exists. A file-level flag makes a second build abort the process through qFatal, even
 * after a first build that failed. The destructor releases the models in reverse creation order,
 * so the status model goes after the three models that were given it.
 */
#include "ModelBuilder.h"

#include "ByeModel.h"
#include "ConnectionStatusModel.h"
#include "DeviceNameModel.h"
#include "EchoModel.h"
#include "IpAddressModel.h"
#include "MacAddressModel.h"
#include "MerrivoStatusModel.h"
#include "NetSetupModel.h"
#include "ProductIdModel.h"
#include "ProtocolVersionModel.h"
#include "RssiModel.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"
#include "SsidListModel.h"
#include "SsidModel.h"
#include "UpdateDeviceModel.h"
#include "WifiProfileModel.h"

#include <QtGlobal>

#include <exception>

namespace {
// At file scope, so the build-once rule covers every ModelBuilder instance, not just one.
bool sModelsHaveBeenBuilt = false;
}

// Every member starts as a null pointer; no model exists until buildModels runs.
ModelBuilder::ModelBuilder() = default;

ModelBuilder::~ModelBuilder()
{
    // Last member first.
    mNetSetupModel.reset();
    mByeModel.reset();
    mRssiModel.reset();
    mIpAddressModel.reset();
    mSsidModel.reset();
    mSsidListModel.reset();
    mConnectionStatusModel.reset();
    mUpdateDeviceModel.reset();
    // Released only after SsidModel, IpAddressModel and RssiModel, which were each constructed
    // with it.
    mMerrivoStatusModel.reset();
    mProtocolVersionModel.reset();
    mSoftwareVersionModel.reset();
    mMacAddressModel.reset();
    mSerialNumberModel.reset();
    mProductIdModel.reset();
    mDeviceNameModel.reset();
    mWifiProfileModel.reset();
    mEchoModel.reset();
}

bool ModelBuilder::buildModels()
{
    // The flag is checked and set before anything is created, so a build that throws still counts,
    // and a retry stops the process instead of making a second set of models.
    if (sModelsHaveBeenBuilt) {
        qFatal("ModelBuilder::buildModels called more than once.");
    }
    sModelsHaveBeenBuilt = true;
    // Any exception from creation or wiring becomes false. Models created before the throw stay in
    // their members, and the rest stay null.
    try {
        createModels();
        connectModels();
    } catch (const std::exception &) {
        return false;
    } catch (...) {
        return false;
    }
    return true;
}

void ModelBuilder::createModels()
{
    // The order matters: SsidModel, IpAddressModel and RssiModel take mMerrivoStatusModel, so it
    // must already exist when they are created.
    mEchoModel.reset(new EchoModel());
    mWifiProfileModel.reset(new WifiProfileModel());
    mDeviceNameModel.reset(new DeviceNameModel());
    mProductIdModel.reset(new ProductIdModel());
    mSerialNumberModel.reset(new SerialNumberModel());
    mMacAddressModel.reset(new MacAddressModel());
    mSoftwareVersionModel.reset(new SoftwareVersionModel());
    mProtocolVersionModel.reset(new ProtocolVersionModel());
    mMerrivoStatusModel.reset(new MerrivoStatusModel());
    mUpdateDeviceModel.reset(new UpdateDeviceModel());
    mConnectionStatusModel.reset(new ConnectionStatusModel());
    mSsidListModel.reset(new SsidListModel());
    mSsidModel.reset(new SsidModel(mMerrivoStatusModel));
    mIpAddressModel.reset(new IpAddressModel(mMerrivoStatusModel));
    mRssiModel.reset(new RssiModel(mMerrivoStatusModel));
    mByeModel.reset(new ByeModel());
    mNetSetupModel.reset(new NetSetupModel());
}

void ModelBuilder::connectModels()
{
    // Direct connections run the three slots at once in the emitting thread, in the order they
    // were connected: SsidModel, then RssiModel, then IpAddressModel.
    MerrivoStatusModel *status = mMerrivoStatusModel.data();
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, mSsidModel.data(),
                     &SsidModel::merrivoWifiConnectedStatusChanged, Qt::DirectConnection);
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, mRssiModel.data(),
                     &RssiModel::merrivoWifiConnectedStatusChanged, Qt::DirectConnection);
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged,
                     mIpAddressModel.data(), &IpAddressModel::merrivoWifiConnectedStatusChanged,
                     Qt::DirectConnection);
}

void ModelBuilder::setMerrivoManager(MerrivoManager *manager)
{
    // In member order. A model that was not built (no build yet, or a build that failed) is skipped.
    TilsoModel *const models[] = {mEchoModel.data(),
                                  mWifiProfileModel.data(),
                                  mDeviceNameModel.data(),
                                  mProductIdModel.data(),
                                  mSerialNumberModel.data(),
                                  mMacAddressModel.data(),
                                  mSoftwareVersionModel.data(),
                                  mProtocolVersionModel.data(),
                                  mMerrivoStatusModel.data(),
                                  mUpdateDeviceModel.data(),
                                  mConnectionStatusModel.data(),
                                  mSsidListModel.data(),
                                  mSsidModel.data(),
                                  mIpAddressModel.data(),
                                  mRssiModel.data(),
                                  mByeModel.data(),
                                  mNetSetupModel.data()};
    for (TilsoModel *model : models) {
        if (model) {
            model->setMerrivoManager(manager);
        }
    }
}

// Each getter returns a shared copy, so a caller's copy keeps its model alive after the
// destructor's resets. Before a build, or after one that failed, the pointer may be null.
QSharedPointer<EchoModel> ModelBuilder::getEchoModel() const
{
    return mEchoModel;
}

QSharedPointer<WifiProfileModel> ModelBuilder::getWifiProfileModel() const
{
    return mWifiProfileModel;
}

QSharedPointer<DeviceNameModel> ModelBuilder::getDeviceNameModel() const
{
    return mDeviceNameModel;
}

QSharedPointer<ProductIdModel> ModelBuilder::getProductIdModel() const
{
    return mProductIdModel;
}

QSharedPointer<SerialNumberModel> ModelBuilder::getSerialNumberModel() const
{
    return mSerialNumberModel;
}

QSharedPointer<MacAddressModel> ModelBuilder::getMacAddressModel() const
{
    return mMacAddressModel;
}

QSharedPointer<SoftwareVersionModel> ModelBuilder::getSoftwareVersionModel() const
{
    return mSoftwareVersionModel;
}

QSharedPointer<ProtocolVersionModel> ModelBuilder::getProtocolVersionModel() const
{
    return mProtocolVersionModel;
}

QSharedPointer<MerrivoStatusModel> ModelBuilder::getMerrivoStatusModel() const
{
    return mMerrivoStatusModel;
}

QSharedPointer<UpdateDeviceModel> ModelBuilder::getUpdateDeviceModel() const
{
    return mUpdateDeviceModel;
}

QSharedPointer<ConnectionStatusModel> ModelBuilder::getConnectionStatusModel() const
{
    return mConnectionStatusModel;
}

QSharedPointer<SsidListModel> ModelBuilder::getSsidListModel() const
{
    return mSsidListModel;
}

QSharedPointer<SsidModel> ModelBuilder::getSsidModel() const
{
    return mSsidModel;
}

QSharedPointer<IpAddressModel> ModelBuilder::getIpAddressModel() const
{
    return mIpAddressModel;
}

QSharedPointer<RssiModel> ModelBuilder::getRssiModel() const
{
    return mRssiModel;
}

QSharedPointer<ByeModel> ModelBuilder::getByeModel() const
{
    return mByeModel;
}

QSharedPointer<NetSetupModel> ModelBuilder::getNetSetupModel() const
{
    return mNetSetupModel;
}
