#ifndef MERRIVOWIFIPROFILE_H
#define MERRIVOWIFIPROFILE_H

#include <QString>

// What is sent to the speaker to join one Wi-Fi network.
struct MerrivoWifiProfile
{
    QString ssid;
    QString securityType; // "NONE", "WEP", "WPAPSK" or "WPA2WPA"
    QString cipher;       // "TKIP" or "AES"; empty for "NONE" and "WEP"
    QString key;          // the WEP key or the WPA passphrase
};

#endif // MERRIVOWIFIPROFILE_H
