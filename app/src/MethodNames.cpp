/*
 * Defines the method names that go into each message's name element. A reply counts as RESPONSE_OK
 * only when it answers the awaited method, so every string must match the speaker's spelling
 * exactly, including case. These are namespace-scope QStrings built at static initialisation, so
 * code running in another file's static initialiser must not read them.
 */
#include "MethodNames.h"

namespace MethodNames {

const QString ECHOB = QStringLiteral("Echo");
const QString GET_MAC_ADDRESS = QStringLiteral("GetMacAddr");
const QString GET_MODE = QStringLiteral("GetMode");
const QString GET_DHCP_SETTING = QStringLiteral("GetDHCP");
// None of the GET_STATIC_ or SET_STATIC_ wire names contain "Static"; the wire names are much
// shorter than the constant names.
const QString GET_STATIC_IP_ADDRESS = QStringLiteral("GetIPAddr");
const QString GET_STATIC_IP_NETMASK = QStringLiteral("GetIPMask");
const QString GET_STATIC_GATEWAY_ADDRESS = QStringLiteral("GetGateway");
const QString GET_STATIC_DNS1_ADDRESS = QStringLiteral("GetDNS1");
const QString GET_STATIC_DNS2_ADDRESS = QStringLiteral("GetDNS2");
const QString GET_STATIC_PROXY_SERVER_ADDRESS = QStringLiteral("GetProxy");
const QString GET_STATIC_PROXY_PORT = QStringLiteral("GetProxyPort");
const QString SET_DHCP_SETTING = QStringLiteral("SetDHCP");
const QString SET_STATIC_IP_ADDRESS = QStringLiteral("SetIPAddr");
const QString SET_STATIC_IP_NETMASK = QStringLiteral("SetIPMask");
const QString SET_STATIC_GATEWAY_ADDRESS = QStringLiteral("SetGateway");
const QString SET_STATIC_DNS1_ADDRESS = QStringLiteral("SetDNS1");
const QString SET_STATIC_DNS2_ADDRESS = QStringLiteral("SetDNS2");
const QString SET_STATIC_PROXY_SERVER_ADDRESS = QStringLiteral("SetProxy");
const QString SET_STATIC_PROXY_PORT = QStringLiteral("SetProxyPort");
const QString SET_WIFI_SSID = QStringLiteral("SetSSID");
const QString GET_WIFI_SSID = QStringLiteral("GetSSID");
const QString SET_WIFI_SECURITYTYPE = QStringLiteral("SetSecurity");
const QString SET_WIFI_WEP_KEY = QStringLiteral("SetKey");
const QString SET_WIFI_WPA_CIPHER = QStringLiteral("SetCipher");
const QString SET_WIFI_WPA_PASSPHRASE = QStringLiteral("SetPassphrase");
// The constant name and the wire text differ here and for CANCEL_WIFI_PROFILE ("NetCfgStop"), so
// search by constant, not by the text on the wire.
const QString ADD_WIFI_PROFILE_COMPLETE = QStringLiteral("NetCfgFin");
const QString ACTIVATE_WIFI_PROFILE = QStringLiteral("ActWifiProf");
const QString CANCEL_WIFI_PROFILE = QStringLiteral("NetCfgStop");
const QString GET_DEVICE_NAME = QStringLiteral("GetDevName");
const QString GET_PRODUCT_ID = QStringLiteral("GetProdId");
const QString GET_SERIAL_NUMBER = QStringLiteral("GetSerNum");
const QString GET_RSSI = QStringLiteral("GetRSSI");
const QString GET_SOFTWARE_VERSION = QStringLiteral("GetSwVer");
const QString GET_PROTOCOL_VERSION = QStringLiteral("GetProtVer");
// The reply to GetStatus is the one that gets the extra content check reported as
// RESPONSE_BAD_ARGUMENT.
const QString GET_MERRIVO_STATUS = QStringLiteral("GetStatus");
const QString SET_DEVICE_NAME = QStringLiteral("SetDevName");
const QString GET_WIFI_STATUS = QStringLiteral("GetWifiSts");
const QString GET_SSID_LIST = QStringLiteral("GetAPs");
const QString GET_SSID_INFO = QStringLiteral("GetAP");
const QString SOFTWARE_UPDATE = QStringLiteral("DoWifiUp");
// Its reply is the one held in MerrivoSoftwareUpdateStatus.
const QString SOFTWARE_UPDATE_STATUS = QStringLiteral("GetUpSts");
const QString GET_REBOOT_TIME = QStringLiteral("GetRbtTm");
const QString BYE = QStringLiteral("Bye");
const QString NETWORK_SETUP = QStringLiteral("NetSetup");
// This is the requested reboot. The console command rebootDeviceCommand sends "rrr" instead and
// uses no method name.
const QString REBOOT = QStringLiteral("Reboot");

} // namespace MethodNames
