#ifndef PASSWORDRULES_H
#define PASSWORDRULES_H

#include <QString>

// The password rules that the two network screens share: the key lengths that make Connect possible for
// each kind of security, the WEP edit limit, and the key as it is handed to the speaker.
class PasswordRules
{
public:
    enum class Security
    {
        None,
        Wep,
        Wpa,
        Unknown
    };

    // The kind of a security value as the speaker reports it ("NONE", "WEP", "WPAPSK").
    static Security fromSecurityType(const QString &securityType);
    // The whole text is hexadecimal digits (an empty text is not).
    static bool isHexadecimal(const QString &text);
    // WEP: 5 or 13 characters, or 10 or 26 hexadecimal digits; WPA: 8 to 63 characters, or 64 hexadecimal
    // digits; no security: always; anything else: never.
    static bool isReady(Security security, const QString &password);
    // A WEP key longer than 26 characters, or longer than 13 when not all hexadecimal digits.
    static bool exceedsWepLimit(const QString &key);
    // The key as sent: an all-hexadecimal WEP key gets "0x" in front (the speaker's firmware reads it so).
    static QString keyToSend(Security security, const QString &password);
};

#endif // PASSWORDRULES_H
