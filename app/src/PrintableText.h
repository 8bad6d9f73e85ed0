#ifndef PRINTABLETEXT_H
#define PRINTABLETEXT_H

#include <QString>

// Rules for text that the user types or the speaker reports and that goes into a request: no control
// characters (a carriage return or line feed would end the request's line on the serial link and start
// another), and no half characters (a surrogate without its partner goes out as "?").
class PrintableText
{
public:
    // True when the text holds a C0 control character (U+0000 to U+001F) or DEL (U+007F).
    static bool holdsControlCharacter(const QString &text);
    // The text without any surrogate that lacks its partner, such as the first half of an emoji that a
    // field's maximum length cut off.
    static QString withoutHalfCharacters(const QString &text);
};

#endif // PRINTABLETEXT_H
