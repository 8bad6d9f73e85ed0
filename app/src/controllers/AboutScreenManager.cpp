/*
 * Gathers the speaker's details for an information screen from ten shared models and reports any
 * of their changes through a single newInformation() signal. setModels must run first: it stores
 * the models and connects each non-null one. The name's completion goes to getDeviceNameComplete,
 * which caches the name, and every other change goes to newMerrivoData. The identity getters need
 * only their own model, while the network getters need every model checked by areModelsSet. The
 * joined network's channel and quality are found by matching the joined SSID against the scan
 * list.
 */
#include "AboutScreenManager.h"

AboutScreenManager::AboutScreenManager(QObject *parent) : QObject(parent) {}

void AboutScreenManager::setModels(
    QSharedPointer<DeviceNameModel> deviceNameModel, QSharedPointer<ProductIdModel> productIdModel,
    QSharedPointer<SerialNumberModel> serialNumberModel, QSharedPointer<MacAddressModel> macAddressModel,
    QSharedPointer<SoftwareVersionModel> softwareVersionModel,
    QSharedPointer<MerrivoStatusModel> merrivoStatusModel, QSharedPointer<SsidListModel> ssidListModel,
    QSharedPointer<SsidModel> ssidModel, QSharedPointer<IpAddressModel> ipAddressModel,
    QSharedPointer<RssiModel> rssiModel)
{
    mDeviceNameModel = deviceNameModel;
    mProductIdModel = productIdModel;
    mSerialNumberModel = serialNumberModel;
    mMacAddressModel = macAddressModel;
    mSoftwareVersionModel = softwareVersionModel;
    mMerrivoStatusModel = merrivoStatusModel;
    mSsidListModel = ssidListModel;
    mSsidModel = ssidModel;
    mIpAddressModel = ipAddressModel;
    mRssiModel = rssiModel;

    // Any model may be null. A null model is simply left unconnected here, and the getters check
    // for it.
    if (mDeviceNameModel) {
        connect(mDeviceNameModel.data(), &DeviceNameModel::sigGetDeviceNameComplete, this,
                &AboutScreenManager::getDeviceNameComplete);
    }
    if (mProductIdModel) {
        connect(mProductIdModel.data(), &ProductIdModel::sigNewProductId, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mSerialNumberModel) {
        connect(mSerialNumberModel.data(), &SerialNumberModel::sigNewSerialNumber, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mMacAddressModel) {
        connect(mMacAddressModel.data(), &MacAddressModel::sigNewMacAddress, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mSoftwareVersionModel) {
        connect(mSoftwareVersionModel.data(), &SoftwareVersionModel::sigNewSoftwareVersion, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mMerrivoStatusModel) {
        connect(mMerrivoStatusModel.data(), &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mSsidListModel) {
        connect(mSsidListModel.data(), &SsidListModel::sigSsidListChanged, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mSsidModel) {
        connect(mSsidModel.data(), &SsidModel::sigNewSsid, this, &AboutScreenManager::newMerrivoData);
    }
    if (mIpAddressModel) {
        connect(mIpAddressModel.data(), &IpAddressModel::sigNewIpAddress, this,
                &AboutScreenManager::newMerrivoData);
    }
    if (mRssiModel) {
        connect(mRssiModel.data(), &RssiModel::sigNewRssi, this, &AboutScreenManager::newMerrivoData);
    }
}

QString AboutScreenManager::getDeviceName()
{
    // A cached name arrives during this call and is returned without a signal.
    mInsideNameRequest = true;
    if (mDeviceNameModel) {
        mDeviceNameModel->getDeviceName();
    }
    mInsideNameRequest = false;
    // When the model does not answer during the call, this returns the previous name, which is
    // empty before any answer. The later answer comes through getDeviceNameComplete, which signals
    // only if the name changed, so the caller must read again then.
    return mDeviceName;
}

QString AboutScreenManager::getProductId()
{
    // Returns an empty string when this one model is unset. No other model is required, unlike the
    // network getters.
    return mProductIdModel ? mProductIdModel->getProductId() : QString();
}

QString AboutScreenManager::getSerialNumber()
{
    return mSerialNumberModel ? mSerialNumberModel->getSerialNumber() : QString();
}

QString AboutScreenManager::getMacAddress()
{
    return mMacAddressModel ? mMacAddressModel->getMacAddress() : QString();
}

QString AboutScreenManager::getSoftwareVersion()
{
    return mSoftwareVersionModel ? mSoftwareVersionModel->getSoftwareVersion() : QString();
}

bool AboutScreenManager::getSsid(QString &out)
{
    // With any required model missing, this returns false and leaves out untouched. Otherwise the
    // model's own result and value pass through.
    if (!areModelsSet()) {
        return false;
    }
    return mSsidModel->getSsid(out);
}

bool AboutScreenManager::getIpAddress(QString &out)
{
    if (!areModelsSet()) {
        return false;
    }
    return mIpAddressModel->getIpAddress(out);
}

bool AboutScreenManager::getRssi(QString &out)
{
    if (!areModelsSet()) {
        return false;
    }
    return mRssiModel->getRssi(out);
}

bool AboutScreenManager::getChannelNumber(QString &out)
{
    // out is cleared first, so a false result always leaves it empty.
    out.clear();
    MerrivoAccessPointInfo info;
    if (!getInfoForConnectedAccessPoint(info)) {
        return false;
    }
    out = info.channel;
    return true;
}

bool AboutScreenManager::getSignalStrength(QString &out)
{
    out.clear();
    MerrivoAccessPointInfo info;
    if (!getInfoForConnectedAccessPoint(info)) {
        return false;
    }
    // The quality is written as decimal text, so 73 becomes "73".
    out = QString::number(info.quality);
    return true;
}

QList<MerrivoAccessPointInfo> AboutScreenManager::getSsidList()
{
    if (!areModelsSet()) {
        return QList<MerrivoAccessPointInfo>();
    }
    return mSsidListModel->getSsidList();
}

bool AboutScreenManager::getInfoForConnectedAccessPoint(MerrivoAccessPointInfo &out)
{
    // The fields are reset first, so every false return leaves an empty record with quality -1.
    out.ssid.clear();
    out.securityType.clear();
    out.channel.clear();
    out.quality = -1;
    if (!areModelsSet()) {
        return false;
    }
    // Only a status that is definitely connected goes on to the lookup.
    if (!mMerrivoStatusModel->isMerrivoDefinitelyConnectedToWifi()) {
        return false;
    }
    QString joined;
    if (!mSsidModel->getSsid(joined)) {
        return false;
    }
    const QList<MerrivoAccessPointInfo> list = mSsidListModel->getSsidList();
    // The first entry whose SSID equals the joined one exactly wins when several access points
    // share a name. A joined network absent from the scan list gives false.
    for (const MerrivoAccessPointInfo &entry : list) {
        if (entry.ssid == joined) {
            out = entry;
            return true;
        }
    }
    return false;
}

bool AboutScreenManager::areModelsSet()
{
    return mDeviceNameModel && mProductIdModel && mSerialNumberModel && mSoftwareVersionModel &&
           mMerrivoStatusModel && mSsidListModel && mSsidModel && mIpAddressModel && mRssiModel;
}

void AboutScreenManager::getDeviceNameComplete(QString &name)
{
    // The name is compared before it is stored, so a repeated answer with the same name emits
    // nothing.
    const bool changed = name != mDeviceName;
    mDeviceName = name;
    if (changed && !mInsideNameRequest) {
        emit newInformation();
    }
}

void AboutScreenManager::newMerrivoData()
{
    // Every model change emits, whether or not the screen's values differ.
    emit newInformation();
}
