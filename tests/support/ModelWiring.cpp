/*
 * Ties the Wi-Fi connected signal of a status model to the matching slot of three dependent
 * models.
 */
#include "ModelWiring.h"

#include "IpAddressModel.h"
#include "MerrivoStatusModel.h"
#include "RssiModel.h"
#include "SsidModel.h"

void wireWifiDependentModels(MerrivoStatusModel *status, SsidModel *ssid, RssiModel *rssi, IpAddressModel *ip)
{
    // Qt runs the slots of one signal in connection order, so each change reaches the name, then
    // the signal strength, then the IP address model.
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, ssid,
                     &SsidModel::merrivoWifiConnectedStatusChanged);
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, rssi,
                     &RssiModel::merrivoWifiConnectedStatusChanged);
    QObject::connect(status, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, ip,
                     &IpAddressModel::merrivoWifiConnectedStatusChanged);
}
