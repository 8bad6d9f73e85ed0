/*
 * Declares the callbacks through which a speaker's answers reach their requester, one per request
 * kind. Each takes the MerrivoResponseStatus first. Queries add the answered value after it, while
 * setters, profile actions, update, bye, net setup and reboot carry only the status. Text answers
 * come as non-const QString references, and structured ones as references to a MerrivoWifiProfile,
 * a MerrivoAccessPointInfo, a list of those or a MerrivoSoftwareUpdateStatus. Flags and numbers
 * come by value.
 */
#ifndef IMERRIVORESPONSEHANDLER_H
#define IMERRIVORESPONSEHANDLER_H

#include "MerrivoAccessPointInfo.h"
#include "MerrivoResponseStatus.h"
#include "MerrivoSoftwareUpdateStatus.h"
#include "MerrivoWifiProfile.h"

#include <QList>
#include <QString>

// Receiver of the speaker's answers: the proxy calls exactly one callback per accepted request, from the
// event loop, after it has forgotten the request. Value arguments are meaningful only with RESPONSE_OK
// (GetStatus excepted, whose status already says whether its values passed the check).
class IMerrivoResponseHandler
{
public:
    // Pure virtual throughout, so an implementation must define every callback;
    // DefaultMerrivoResponseHandler supplies logging defaults for that.
    virtual void echoResponse(MerrivoResponseStatus status, QString &text) = 0;
    virtual void getMacAddressResponse(MerrivoResponseStatus status, QString &macAddress) = 0;
    virtual void getModeResponse(MerrivoResponseStatus status, QString &mode) = 0;
    virtual void getWifiProfileResponse(MerrivoResponseStatus status, MerrivoWifiProfile &profile) = 0;
    virtual void getDhcpSettingResponse(MerrivoResponseStatus status, bool dhcpOn) = 0;
    virtual void getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress) = 0;
    virtual void getIpNetMaskResponse(MerrivoResponseStatus status, QString &netMask) = 0;
    virtual void getGatewayAddressResponse(MerrivoResponseStatus status, QString &gatewayAddress) = 0;
    virtual void getDns1AddressResponse(MerrivoResponseStatus status, QString &dns1Address) = 0;
    virtual void getDns2AddressResponse(MerrivoResponseStatus status, QString &dns2Address) = 0;
    virtual void getProxyServerAddressResponse(MerrivoResponseStatus status, QString &proxyServerAddress) = 0;
    // The port is unsigned, so a negative value cannot arrive through it.
    virtual void getProxyServerPortResponse(MerrivoResponseStatus status, uint port) = 0;
    // The setter answers start here; each carries only the status of its request.
    virtual void setDhcpSettingResponse(MerrivoResponseStatus status) = 0;
    virtual void setIpAddressResponse(MerrivoResponseStatus status) = 0;
    virtual void setIpNetMaskResponse(MerrivoResponseStatus status) = 0;
    virtual void setGatewayAddressResponse(MerrivoResponseStatus status) = 0;
    virtual void setDns1AddressResponse(MerrivoResponseStatus status) = 0;
    virtual void setDns2AddressResponse(MerrivoResponseStatus status) = 0;
    virtual void setProxyServerAddressResponse(MerrivoResponseStatus status) = 0;
    virtual void setProxyServerPortResponse(MerrivoResponseStatus status) = 0;
    virtual void setWifiSsidResponse(MerrivoResponseStatus status) = 0;
    virtual void setWifiSecurityTypeResponse(MerrivoResponseStatus status) = 0;
    virtual void setWifiWpaCipherResponse(MerrivoResponseStatus status) = 0;
    virtual void setWifiWepKeyResponse(MerrivoResponseStatus status) = 0;
    virtual void setWifiWpaPassphraseResponse(MerrivoResponseStatus status) = 0;
    virtual void addWifiProfileResponse(MerrivoResponseStatus status) = 0;
    virtual void activateWifiProfileResponse(MerrivoResponseStatus status) = 0;
    virtual void cancelWifiProfileResponse(MerrivoResponseStatus status) = 0;
    // Device name has both a query answer and a setter answer, the query with the name as text.
    virtual void getDeviceNameResponse(MerrivoResponseStatus status, QString &deviceName) = 0;
    virtual void setDeviceNameResponse(MerrivoResponseStatus status) = 0;
    virtual void getProductIdResponse(MerrivoResponseStatus status, QString &productId) = 0;
    virtual void getSoftwareVersionResponse(MerrivoResponseStatus status, QString &softwareVersion) = 0;
    virtual void getSerialNumberResponse(MerrivoResponseStatus status, QString &serialNumber) = 0;
    virtual void getRssiResponse(MerrivoResponseStatus status, QString &rssi) = 0;
    virtual void getProtocolVersionResponse(MerrivoResponseStatus status, QString &protocolVersion) = 0;
    // The four flags are positional bools, so their order in an implementation must match
    // batteryLow, updating, wifiConnected, bridgecoReady.
    virtual void getMerrivoStatusResponse(MerrivoResponseStatus status, bool batteryLow, bool updating,
                                          bool wifiConnected, bool bridgecoReady) = 0;
    virtual void getWifiSsidResponse(MerrivoResponseStatus status, QString &ssid) = 0;
    virtual void getWifiConnectionStatusResponse(MerrivoResponseStatus status, QString &connectionStatus) = 0;
    // Non-const list reference: an implementation may take or reorder the entries it is given.
    virtual void getSsidListResponse(MerrivoResponseStatus status,
                                     QList<MerrivoAccessPointInfo> &accessPoints) = 0;
    virtual void getSsidInfoResponse(MerrivoResponseStatus status, MerrivoAccessPointInfo &accessPoint) = 0;
    virtual void softwareUpdateDeviceResponse(MerrivoResponseStatus status) = 0;
    // The update status is passed by reference, so an implementation reads the caller's object
    // rather than a copy.
    virtual void getUpdateStatusResponse(MerrivoResponseStatus status,
                                         MerrivoSoftwareUpdateStatus &updateStatus) = 0;
    // The time comes as an unsigned count whose unit the parameter name gives as seconds.
    virtual void getRebootTimeResponse(MerrivoResponseStatus status, uint seconds) = 0;
    virtual void byeResponse(MerrivoResponseStatus status) = 0;
    virtual void netSetupResponse(MerrivoResponseStatus status) = 0;
    virtual void rebootDeviceResponse(MerrivoResponseStatus status) = 0;

    // Virtual and defaulted, so deleting an implementation through this interface runs its own
    // destructor.
    virtual ~IMerrivoResponseHandler() = default;
};

#endif // IMERRIVORESPONSEHANDLER_H
