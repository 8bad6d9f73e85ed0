#ifndef MERRIVOACCESSPOINTINFO_H
#define MERRIVOACCESSPOINTINFO_H

#include <QMetaType>
#include <QString>

// One network of the speaker's scan list, as decoded from a GetAPs reply.
struct MerrivoAccessPointInfo
{
    QString ssid;
    QString securityType; // "WPAPSK", "WEP" or "NONE" once decoded
    QString cipher;       // "AES" or "TKIP" for WPA types, empty otherwise
    qint32 quality = 0;   // signal quality in percent
    QString channel;
};

Q_DECLARE_METATYPE(MerrivoAccessPointInfo)

#endif // MERRIVOACCESSPOINTINFO_H
