#ifndef MERRIVOWIFIPROFILE_H
#define MERRIVOWIFIPROFILE_H

#include <QByteArray>
#include <QString>

// What is sent to the speaker to join one Wi-Fi network.
struct MerrivoWifiProfile
{
    QString ssid;         // the network name as shown
    QString securityType; // "NONE", "WEP", "WPAPSK" or "WPA2WPA"
    QString cipher;       // "TKIP" or "AES"; empty for "NONE" and "WEP"
    QString key;          // the WEP key or the WPA passphrase
    // A listed network's name as the speaker reported it, sent in place of ssid; empty for a typed name,
    // which is sent as ssid in UTF-8.
    QByteArray ssidBytes{};
};

#endif // MERRIVOWIFIPROFILE_H
