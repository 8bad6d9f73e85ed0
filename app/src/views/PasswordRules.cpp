/*
 * Maps the speaker's security names to Security and checks passwords against each kind's length
 * rules. The hexadecimal test is shared by the ready check, the WEP limit and the key that is
 * sent.
 */
#include "PasswordRules.h"

#include "ValuesNames.h"

#include <QRegularExpression>

namespace {
constexpr int WEP_SHORT_KEY = 5;
constexpr int WEP_LONG_KEY = 13;
constexpr int WEP_SHORT_HEX_KEY = 10;
constexpr int WEP_LONG_HEX_KEY = 26;
constexpr int WPA_MIN_PASSPHRASE = 8;
constexpr int WPA_MAX_PASSPHRASE = 63;
constexpr int WPA_HEX_KEY = 64;
const QString HEX_KEY_PREFIX = QStringLiteral("0x");
} // namespace

PasswordRules::Security PasswordRules::fromSecurityType(const QString &securityType)
{
    if (securityType == ValuesNames::NONE) {
        return Security::None;
    }
    if (securityType == ValuesNames::WEP) {
        return Security::Wep;
    }
    if (securityType == ValuesNames::WPA) {
        return Security::Wpa;
    }
    return Security::Unknown;
}

bool PasswordRules::isHexadecimal(const QString &text)
{
    // The pattern is anchored, so one non-hexadecimal character anywhere fails the whole text; it
    // is static, so it is compiled once.
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]+")));
    return hex.match(text).hasMatch();
}

bool PasswordRules::isReady(Security security, const QString &password)
{
    const int length = password.length();
    const bool hex = isHexadecimal(password);
    switch (security) {
    case Security::None:
        return true;
    case Security::Wep:
        return length == WEP_SHORT_KEY || length == WEP_LONG_KEY ||
               (hex && (length == WEP_SHORT_HEX_KEY || length == WEP_LONG_HEX_KEY));
    case Security::Wpa:
        return (length >= WPA_MIN_PASSPHRASE && length <= WPA_MAX_PASSPHRASE) ||
               (hex && length == WPA_HEX_KEY);
    case Security::Unknown:
        break;
    }
    return false;
}

bool PasswordRules::exceedsWepLimit(const QString &key)
{
    // Example: 20 hexadecimal digits stay within the limit, while 14 characters that include one
    // non-hexadecimal letter exceed it.
    return key.length() > WEP_LONG_HEX_KEY || (key.length() > WEP_LONG_KEY && !isHexadecimal(key));
}

QString PasswordRules::keyToSend(Security security, const QString &password)
{
    if (security == Security::Wep && isHexadecimal(password)) {
        return HEX_KEY_PREFIX + password;
    }
    return password;
}
