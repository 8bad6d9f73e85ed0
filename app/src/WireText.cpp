#include "WireText.h"

namespace {

constexpr ushort FIRST_KEPT_BYTE = 0xdc80;
constexpr ushort LAST_KEPT_BYTE = 0xdcff;
constexpr ushort KEPT_BYTE_BASE = 0xdc00;

bool isContinuation(uchar byte, uchar low = 0x80, uchar high = 0xbf)
{
    return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence that starts at bytes[at] (the table of well-formed byte
// sequences of the Unicode standard: no overlong forms, no surrogates, nothing above U+10FFFF), or 0 when
// none starts there.
int sequenceLength(const QByteArray &bytes, int at)
{
    const auto byte = [&bytes](int i) { return static_cast<uchar>(bytes.at(i)); };
    const uchar lead = byte(at);
    const int left = bytes.size() - at;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        return left >= 2 && isContinuation(byte(at + 1)) ? 2 : 0;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        const uchar low = lead == 0xe0 ? 0xa0 : 0x80;
        const uchar high = lead == 0xed ? 0x9f : 0xbf;
        return left >= 3 && isContinuation(byte(at + 1), low, high) && isContinuation(byte(at + 2)) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const uchar low = lead == 0xf0 ? 0x90 : 0x80;
        const uchar high = lead == 0xf4 ? 0x8f : 0xbf;
        return left >= 4 && isContinuation(byte(at + 1), low, high) && isContinuation(byte(at + 2)) &&
                       isContinuation(byte(at + 3))
                   ? 4
                   : 0;
    }
    return 0;
}

// A kept byte: a low half surrogate of the kept range that does not complete a pair.
bool isKeptByte(const QString &text, int at)
{
    const ushort c = text.at(at).unicode();
    return c >= FIRST_KEPT_BYTE && c <= LAST_KEPT_BYTE && (at == 0 || !text.at(at - 1).isHighSurrogate());
}

} // namespace

bool WireText::isUtf8(const QByteArray &bytes)
{
    for (int at = 0; at < bytes.size();) {
        const int length = sequenceLength(bytes, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

QString WireText::decode(const QByteArray &bytes)
{
    // Decoded here rather than by QString::fromUtf8, which drops a leading byte order mark.
    QString text;
    text.reserve(bytes.size());
    for (int at = 0; at < bytes.size();) {
        const int length = sequenceLength(bytes, at);
        const uint lead = static_cast<uchar>(bytes.at(at));
        if (length == 0) {
            text += QChar(ushort(KEPT_BYTE_BASE + lead));
            at += 1;
            continue;
        }
        uint codePoint = length == 1 ? lead : lead & (0x7fu >> length);
        for (int i = 1; i < length; ++i) {
            codePoint = (codePoint << 6) | (static_cast<uchar>(bytes.at(at + i)) & 0x3fu);
        }
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(ushort(codePoint));
        }
        at += length;
    }
    return text;
}

QByteArray WireText::encode(const QString &text)
{
    QByteArray bytes;
    int start = 0; // of the stretch without kept bytes not yet encoded
    for (int at = 0; at < text.size(); ++at) {
        if (isKeptByte(text, at)) {
            bytes += text.midRef(start, at - start).toUtf8();
            bytes += char(text.at(at).unicode() - KEPT_BYTE_BASE);
            start = at + 1;
        }
    }
    bytes += text.midRef(start).toUtf8();
    return bytes;
}

QString WireText::shown(const QString &text)
{
    QString result = text;
    for (int at = 0; at < result.size(); ++at) {
        if (isKeptByte(text, at)) {
            result[at] = QChar::ReplacementCharacter;
        }
    }
    return result;
}
