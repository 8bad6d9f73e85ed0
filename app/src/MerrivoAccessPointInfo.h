#ifndef MERRIVOACCESSPOINTINFO_H
#define MERRIVOACCESSPOINTINFO_H

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One network of the speaker's scan list, as decoded from a GetAPs reply.
struct MerrivoAccessPointInfo
{
    QString ssid;         // the name as shown: U+FFFD for each byte that is not UTF-8
    QString securityType; // "WPAPSK", "WEP" or "NONE" once decoded
    QString cipher;       // "AES" or "TKIP" for WPA types, empty otherwise
    qint32 quality = 0;   // signal quality in percent
    QString channel;
    QByteArray ssidBytes{}; // the name's bytes as the speaker reported them, sent back to join it

    // The same name, shown and in bytes: names that differ only in bytes that are not UTF-8 are shown
    // alike, and each network is joined by its own bytes.
    bool hasSameName(const MerrivoAccessPointInfo &other) const
    {
        return ssid == other.ssid && ssidBytes == other.ssidBytes;
    }
};

Q_DECLARE_METATYPE(MerrivoAccessPointInfo)

#endif // MERRIVOACCESSPOINTINFO_H
