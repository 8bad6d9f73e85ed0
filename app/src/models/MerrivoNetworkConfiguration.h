#ifndef MERRIVONETWORKCONFIGURATION_H
#define MERRIVONETWORKCONFIGURATION_H

#include <QString>

// The speaker's IP settings. A cleared record has DHCP off and every text empty.
struct MerrivoNetworkConfiguration
{
    bool dhcpOn = false;
    QString ipAddress;
    QString subnetMask;
    QString gateway;
    QString proxyServer;
    QString proxyPort; // decimal text
    QString dns1;
    QString dns2;

    bool operator==(const MerrivoNetworkConfiguration &other) const
    {
        return dhcpOn == other.dhcpOn && ipAddress == other.ipAddress && subnetMask == other.subnetMask &&
               gateway == other.gateway && proxyServer == other.proxyServer && proxyPort == other.proxyPort &&
               dns1 == other.dns1 && dns2 == other.dns2;
    }
};

#endif // MERRIVONETWORKCONFIGURATION_H
