/*
 * Makes the display text of one serial line. Bytes outside printable ASCII become hexadecimal
 * escapes, and only a sent line then has its passphrase and key values masked, by two shared
 * case-insensitive expressions built once.
 */
#include "TrafficLine.h"

#include <QRegExp>

namespace {

const char *const PASSPHRASE_MASKED = "<methodCall><name>SetPassphrase</name><val>******</val></methodCall>";
const char *const KEY_MASKED = "<methodCall><name>SetKey</name><val>******</val></methodCall>";

QRegExp makeMask(const char *pattern)
{
    QRegExp mask(QString::fromLatin1(pattern), Qt::CaseInsensitive, QRegExp::RegExp);
    // Minimal matching makes each ".*" stop at the first "</val></methodCall>", so two calls in
    // one line are masked separately.
    mask.setMinimal(true);
    return mask;
}

// QString::replace works on its own copy of the expression, so the shared ones are only read.
const QRegExp &passphraseMask()
{
    static const QRegExp mask = makeMask("<methodCall><name>SetPassphrase</name><val>.*</val></methodCall>");
    return mask;
}

const QRegExp &keyMask()
{
    static const QRegExp mask = makeMask("<methodCall><name>SetKey</name><val>.*</val></methodCall>");
    return mask;
}

QString withInvisibleCharactersAsHex(const QByteArray &bytes)
{
    static const char HEX[] = "0123456789abcdef";
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Byte 10 becomes "\0a" and byte 200 becomes "\c8"; a backslash itself (92) stays as one
        // character.
        if (byte >= 32 && byte <= 126) {
            text.append(QLatin1Char(c));
        } else {
            text.append(QLatin1Char('\\'));
            text.append(QLatin1Char(HEX[byte >> 4]));
            text.append(QLatin1Char(HEX[byte & 0xf]));
        }
    }
    return text;
}

} // namespace

TrafficLine::TrafficLine(Direction direction, const QByteArray &bytes) : mDirection(direction), mBytes(bytes)
{
}

QString TrafficLine::text() const
{
    QString text = withInvisibleCharactersAsHex(mBytes);
    if (mDirection == Sent) {
        // Masking runs on the already escaped text, so a value holding unprintable bytes still
        // matches; the replacement writes the canonical casing even when the sent call used
        // another.
        text.replace(passphraseMask(), QString::fromLatin1(PASSPHRASE_MASKED));
        text.replace(keyMask(), QString::fromLatin1(KEY_MASKED));
    }
    return text;
}
