#ifndef MODELWIRING_H
#define MODELWIRING_H

class IpAddressModel;
class MerrivoStatusModel;
class RssiModel;
class SsidModel;

// Connects the status model's Wi-Fi state to the three Wi-Fi dependent models in the order the
// application connects them: network name, signal strength, IP address.
void wireWifiDependentModels(MerrivoStatusModel *status, SsidModel *ssid, RssiModel *rssi,
                             IpAddressModel *ip);

#endif // MODELWIRING_H
