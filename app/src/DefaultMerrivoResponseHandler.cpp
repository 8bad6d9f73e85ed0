/*
 * Base behaviour for every response callback: each ignores its status and values and reports
 * through logNoFuncImpl that it was called without an implementation. A handler derived from it
 * overrides only the answers it expects, and any other answer that reaches it shows in the log
 * instead of vanishing. No state is kept, and values passed by reference are neither read nor
 * changed.
 */
#include "DefaultMerrivoResponseHandler.h"

#include <QDebug>

// Defaulted constructor and destructor: there are no members to set up or release.
DefaultMerrivoResponseHandler::DefaultMerrivoResponseHandler() = default;

DefaultMerrivoResponseHandler::~DefaultMerrivoResponseHandler() = default;

// QDebug prints a C string without quotes and spaces its items, so echoResponse logs: echoResponse
// interface called but not implemented. The name must not be null.
void DefaultMerrivoResponseHandler::logNoFuncImpl(const char *name)
{
    qWarning() << name << "interface called but not implemented";
}

// Each callback passes its own name as a literal, so a renamed callback needs its literal renamed
// too, or the log points at the wrong one.
void DefaultMerrivoResponseHandler::echoResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("echoResponse");
}

// A MAC address answer is discarded; the string stays as the caller filled it.
void DefaultMerrivoResponseHandler::getMacAddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getMacAddressResponse");
}

void DefaultMerrivoResponseHandler::getModeResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getModeResponse");
}

// The profile is left as received; a handler that needs it must override this.
void DefaultMerrivoResponseHandler::getWifiProfileResponse(MerrivoResponseStatus, MerrivoWifiProfile &)
{
    logNoFuncImpl("getWifiProfileResponse");
}

// dhcpOn is dropped unread, whatever the status.
void DefaultMerrivoResponseHandler::getDhcpSettingResponse(MerrivoResponseStatus, bool)
{
    logNoFuncImpl("getDhcpSettingResponse");
}

void DefaultMerrivoResponseHandler::getIpAddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getIpAddressResponse");
}

void DefaultMerrivoResponseHandler::getIpNetMaskResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getIpNetMaskResponse");
}

void DefaultMerrivoResponseHandler::getGatewayAddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getGatewayAddressResponse");
}

void DefaultMerrivoResponseHandler::getDns1AddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getDns1AddressResponse");
}

void DefaultMerrivoResponseHandler::getDns2AddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getDns2AddressResponse");
}

void DefaultMerrivoResponseHandler::getProxyServerAddressResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getProxyServerAddressResponse");
}

// The port number is dropped; no range is checked here.
void DefaultMerrivoResponseHandler::getProxyServerPortResponse(MerrivoResponseStatus, uint)
{
    logNoFuncImpl("getProxyServerPortResponse");
}

// The set callbacks carry only a status, so the warning cannot tell whether the speaker accepted
// the change.
void DefaultMerrivoResponseHandler::setDhcpSettingResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setDhcpSettingResponse");
}

void DefaultMerrivoResponseHandler::setIpAddressResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setIpAddressResponse");
}

void DefaultMerrivoResponseHandler::setIpNetMaskResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setIpNetMaskResponse");
}

void DefaultMerrivoResponseHandler::setGatewayAddressResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setGatewayAddressResponse");
}

void DefaultMerrivoResponseHandler::setDns1AddressResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setDns1AddressResponse");
}

void DefaultMerrivoResponseHandler::setDns2AddressResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setDns2AddressResponse");
}

void DefaultMerrivoResponseHandler::setProxyServerAddressResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setProxyServerAddressResponse");
}

void DefaultMerrivoResponseHandler::setProxyServerPortResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setProxyServerPortResponse");
}

void DefaultMerrivoResponseHandler::setWifiSsidResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setWifiSsidResponse");
}

void DefaultMerrivoResponseHandler::setWifiSecurityTypeResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setWifiSecurityTypeResponse");
}

void DefaultMerrivoResponseHandler::setWifiWpaCipherResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setWifiWpaCipherResponse");
}

void DefaultMerrivoResponseHandler::setWifiWepKeyResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setWifiWepKeyResponse");
}

void DefaultMerrivoResponseHandler::setWifiWpaPassphraseResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setWifiWpaPassphraseResponse");
}

// Profile add, activate and cancel answers are logged the same way as the setters.
void DefaultMerrivoResponseHandler::addWifiProfileResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("addWifiProfileResponse");
}

void DefaultMerrivoResponseHandler::activateWifiProfileResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("activateWifiProfileResponse");
}

void DefaultMerrivoResponseHandler::cancelWifiProfileResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("cancelWifiProfileResponse");
}

void DefaultMerrivoResponseHandler::getDeviceNameResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getDeviceNameResponse");
}

void DefaultMerrivoResponseHandler::setDeviceNameResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("setDeviceNameResponse");
}

void DefaultMerrivoResponseHandler::getProductIdResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getProductIdResponse");
}

// The version text is neither parsed nor compared here.
void DefaultMerrivoResponseHandler::getSoftwareVersionResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getSoftwareVersionResponse");
}

void DefaultMerrivoResponseHandler::getSerialNumberResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getSerialNumberResponse");
}

// The RSSI text is dropped as received, not parsed.
void DefaultMerrivoResponseHandler::getRssiResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getRssiResponse");
}

void DefaultMerrivoResponseHandler::getProtocolVersionResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getProtocolVersionResponse");
}

// All four flags are dropped; battery, update, Wi-Fi and readiness state reach a handler only
// through an override.
void DefaultMerrivoResponseHandler::getMerrivoStatusResponse(MerrivoResponseStatus, bool, bool, bool, bool)
{
    logNoFuncImpl("getMerrivoStatusResponse");
}

void DefaultMerrivoResponseHandler::getWifiSsidResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getWifiSsidResponse");
}

void DefaultMerrivoResponseHandler::getWifiConnectionStatusResponse(MerrivoResponseStatus, QString &)
{
    logNoFuncImpl("getWifiConnectionStatusResponse");
}

// The access point list is neither read nor cleared.
void DefaultMerrivoResponseHandler::getSsidListResponse(MerrivoResponseStatus,
                                                        QList<MerrivoAccessPointInfo> &)
{
    logNoFuncImpl("getSsidListResponse");
}

void DefaultMerrivoResponseHandler::getSsidInfoResponse(MerrivoResponseStatus, MerrivoAccessPointInfo &)
{
    logNoFuncImpl("getSsidInfoResponse");
}

// Logged only: the default never reacts to a software update being started.
void DefaultMerrivoResponseHandler::softwareUpdateDeviceResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("softwareUpdateDeviceResponse");
}

// The update status object is left untouched, so following update progress needs an override of
// this callback.
void DefaultMerrivoResponseHandler::getUpdateStatusResponse(MerrivoResponseStatus,
                                                            MerrivoSoftwareUpdateStatus &)
{
    logNoFuncImpl("getUpdateStatusResponse");
}

// The seconds value is dropped.
void DefaultMerrivoResponseHandler::getRebootTimeResponse(MerrivoResponseStatus, uint)
{
    logNoFuncImpl("getRebootTimeResponse");
}

void DefaultMerrivoResponseHandler::byeResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("byeResponse");
}

void DefaultMerrivoResponseHandler::netSetupResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("netSetupResponse");
}

// The reboot answer, like bye and net setup, carries only a status.
void DefaultMerrivoResponseHandler::rebootDeviceResponse(MerrivoResponseStatus)
{
    logNoFuncImpl("rebootDeviceResponse");
}
