/*
 * Implements the two text checks by walking the string's UTF-16 code units: one reports any C0
 * control or DEL, the other copies the text, keeping surrogate pairs whole and dropping every lone
 * surrogate.
 */
#include "PrintableText.h"

namespace {
constexpr ushort FIRST_PRINTABLE = 0x20;
constexpr ushort DEL = 0x7f;
} // namespace

bool PrintableText::holdsControlCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < FIRST_PRINTABLE || c.unicode() == DEL) {
            return true;
        }
    }
    return false;
}

QString PrintableText::withoutHalfCharacters(const QString &text)
{
    QString whole;
    whole.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate is kept only with the low one right after it; the ++i then skips that
        // low surrogate.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}
