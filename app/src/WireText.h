#ifndef WIRETEXT_H
#define WIRETEXT_H

#include <QByteArray>
#include <QString>

// Text of the method-call lines that is given back to the speaker as it came. The lines are UTF-8, but a
// network name is whatever bytes the access point broadcasts, so a name may hold bytes that are not UTF-8
// (a name in Latin-1). Wire text keeps each byte that is not part of a well-formed UTF-8 sequence as a
// code point of its own, U+DC80 to U+DCFF: a half surrogate, which decoded UTF-8 never holds. Bytes turned
// into wire text and back are the same bytes.
class WireText
{
public:
    // True when every byte is part of a well-formed UTF-8 sequence.
    static bool isUtf8(const QByteArray &bytes);
    // The bytes as UTF-8, each byte outside a well-formed sequence kept as its own code point.
    static QString decode(const QByteArray &bytes);
    // The text as UTF-8, each kept byte written as itself (any other half surrogate as "?", as
    // QString::toUtf8 writes it).
    static QByteArray encode(const QString &text);
    // The text as it is shown: each kept byte as U+FFFD, as QString::fromUtf8 shows a byte it cannot decode.
    static QString shown(const QString &text);
};

#endif // WIRETEXT_H
