/*
 * Declares the logging default for the speaker's response callbacks. Every pure callback of
 * IMerrivoResponseHandler is overridden, so the class is concrete and can be derived from without
 * implementing anything. Because each declaration carries override, a changed signature in the
 * interface becomes a compile error here rather than a silently separate function. logNoFuncImpl
 * is the one helper, open to derived handlers.
 */
#ifndef DEFAULTMERRIVORESPONSEHANDLER_H
#define DEFAULTMERRIVORESPONSEHANDLER_H

#include "IMerrivoResponseHandler.h"

// Implements every callback with a warning, so that a handler overrides only the answers it expects.
class DefaultMerrivoResponseHandler : public IMerrivoResponseHandler
{
public:
    // Declared here and defined out of line as defaults; the class holds no members.
    DefaultMerrivoResponseHandler();
    ~DefaultMerrivoResponseHandler() override;

    // Text and structured answers come by non-const reference and may be changed by an override;
    // flags and numbers come as copies.
    void echoResponse(MerrivoResponseStatus status, QString &text) override;
    void getMacAddressResponse(MerrivoResponseStatus status, QString &macAddress) override;
    void getModeResponse(MerrivoResponseStatus status, QString &mode) override;
    void getWifiProfileResponse(MerrivoResponseStatus status, MerrivoWifiProfile &profile) override;
    // dhcpOn is a copy, so an override cannot report a value back through it.
    void getDhcpSettingResponse(MerrivoResponseStatus status, bool dhcpOn) override;
    void getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress) override;
    void getIpNetMaskResponse(MerrivoResponseStatus status, QString &netMask) override;
    void getGatewayAddressResponse(MerrivoResponseStatus status, QString &gatewayAddress) override;
    void getDns1AddressResponse(MerrivoResponseStatus status, QString &dns1Address) override;
    void getDns2AddressResponse(MerrivoResponseStatus status, QString &dns2Address) override;
    void getProxyServerAddressResponse(MerrivoResponseStatus status, QString &proxyServerAddress) override;
    void getProxyServerPortResponse(MerrivoResponseStatus status, uint port) override;
    // From here the setters report only a status, with no value.
    void setDhcpSettingResponse(MerrivoResponseStatus status) override;
    void setIpAddressResponse(MerrivoResponseStatus status) override;
    void setIpNetMaskResponse(MerrivoResponseStatus status) override;
    void setGatewayAddressResponse(MerrivoResponseStatus status) override;
    void setDns1AddressResponse(MerrivoResponseStatus status) override;
    void setDns2AddressResponse(MerrivoResponseStatus status) override;
    void setProxyServerAddressResponse(MerrivoResponseStatus status) override;
    void setProxyServerPortResponse(MerrivoResponseStatus status) override;
    void setWifiSsidResponse(MerrivoResponseStatus status) override;
    void setWifiSecurityTypeResponse(MerrivoResponseStatus status) override;
    void setWifiWpaCipherResponse(MerrivoResponseStatus status) override;
    void setWifiWepKeyResponse(MerrivoResponseStatus status) override;
    void setWifiWpaPassphraseResponse(MerrivoResponseStatus status) override;
    void addWifiProfileResponse(MerrivoResponseStatus status) override;
    void activateWifiProfileResponse(MerrivoResponseStatus status) override;
    void cancelWifiProfileResponse(MerrivoResponseStatus status) override;
    void getDeviceNameResponse(MerrivoResponseStatus status, QString &deviceName) override;
    void setDeviceNameResponse(MerrivoResponseStatus status) override;
    void getProductIdResponse(MerrivoResponseStatus status, QString &productId) override;
    void getSoftwareVersionResponse(MerrivoResponseStatus status, QString &softwareVersion) override;
    void getSerialNumberResponse(MerrivoResponseStatus status, QString &serialNumber) override;
    void getRssiResponse(MerrivoResponseStatus status, QString &rssi) override;
    void getProtocolVersionResponse(MerrivoResponseStatus status, QString &protocolVersion) override;
    // Four flags by value: batteryLow, updating, wifiConnected and bridgecoReady, in that order;
    // swapping them in an override compiles but reads the wrong flag.
    void getMerrivoStatusResponse(MerrivoResponseStatus status, bool batteryLow, bool updating,
                                  bool wifiConnected, bool bridgecoReady) override;
    void getWifiSsidResponse(MerrivoResponseStatus status, QString &ssid) override;
    void getWifiConnectionStatusResponse(MerrivoResponseStatus status, QString &connectionStatus) override;
    // The access points arrive as a list that the default leaves untouched.
    void getSsidListResponse(MerrivoResponseStatus status,
                             QList<MerrivoAccessPointInfo> &accessPoints) override;
    void getSsidInfoResponse(MerrivoResponseStatus status, MerrivoAccessPointInfo &accessPoint) override;
    void softwareUpdateDeviceResponse(MerrivoResponseStatus status) override;
    // Unlike most callbacks this one carries a structured value; the default neither reads nor
    // changes it.
    void getUpdateStatusResponse(MerrivoResponseStatus status,
                                 MerrivoSoftwareUpdateStatus &updateStatus) override;
    // The time comes as an unsigned count named seconds.
    void getRebootTimeResponse(MerrivoResponseStatus status, uint seconds) override;
    void byeResponse(MerrivoResponseStatus status) override;
    void netSetupResponse(MerrivoResponseStatus status) override;
    void rebootDeviceResponse(MerrivoResponseStatus status) override;

protected:
    // Protected, so a derived handler can log its own unhandled cases the same way; name must be a
    // non-null C string.
    void logNoFuncImpl(const char *name);
};

#endif // DEFAULTMERRIVORESPONSEHANDLER_H
