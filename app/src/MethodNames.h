/*
 * Declares the method-name constants extern, so every translation unit shares the single
 * definitions in MethodNames.cpp instead of getting its own copy.
 */
#ifndef METHODNAMES_H
#define METHODNAMES_H

#include <QString>

// Method names of the method-call dialect, as sent in the name element.
namespace MethodNames {

// Each name is declared here and defined once in MethodNames.cpp. Adding a method needs both
// lines, or any use of it fails to link with an undefined symbol.
extern const QString ECHOB;
extern const QString GET_MAC_ADDRESS;
extern const QString GET_MODE;
extern const QString GET_DHCP_SETTING;
extern const QString GET_STATIC_IP_ADDRESS;
extern const QString GET_STATIC_IP_NETMASK;
extern const QString GET_STATIC_GATEWAY_ADDRESS;
extern const QString GET_STATIC_DNS1_ADDRESS;
extern const QString GET_STATIC_DNS2_ADDRESS;
extern const QString GET_STATIC_PROXY_SERVER_ADDRESS;
extern const QString GET_STATIC_PROXY_PORT;
extern const QString SET_DHCP_SETTING;
extern const QString SET_STATIC_IP_ADDRESS;
extern const QString SET_STATIC_IP_NETMASK;
extern const QString SET_STATIC_GATEWAY_ADDRESS;
extern const QString SET_STATIC_DNS1_ADDRESS;
extern const QString SET_STATIC_DNS2_ADDRESS;
extern const QString SET_STATIC_PROXY_SERVER_ADDRESS;
extern const QString SET_STATIC_PROXY_PORT;
extern const QString SET_WIFI_SSID;
extern const QString GET_WIFI_SSID;
extern const QString SET_WIFI_SECURITYTYPE;
extern const QString SET_WIFI_WEP_KEY;
extern const QString SET_WIFI_WPA_CIPHER;
extern const QString SET_WIFI_WPA_PASSPHRASE;
extern const QString ADD_WIFI_PROFILE_COMPLETE;
extern const QString ACTIVATE_WIFI_PROFILE;
extern const QString CANCEL_WIFI_PROFILE;
extern const QString GET_DEVICE_NAME;
extern const QString GET_PRODUCT_ID;
extern const QString GET_SERIAL_NUMBER;
extern const QString GET_RSSI;
extern const QString GET_SOFTWARE_VERSION;
extern const QString GET_PROTOCOL_VERSION;
extern const QString GET_MERRIVO_STATUS;
extern const QString SET_DEVICE_NAME;
extern const QString GET_WIFI_STATUS;
extern const QString GET_SSID_LIST;
extern const QString GET_SSID_INFO;
extern const QString SOFTWARE_UPDATE;
extern const QString SOFTWARE_UPDATE_STATUS;
extern const QString GET_REBOOT_TIME;
extern const QString BYE;
extern const QString NETWORK_SETUP;
// This list keeps the same order as the definitions in MethodNames.cpp, which makes the two easy
// to compare line by line.
extern const QString REBOOT;

} // namespace MethodNames

#endif // METHODNAMES_H
