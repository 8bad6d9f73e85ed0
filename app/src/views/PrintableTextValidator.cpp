#include "PrintableTextValidator.h"

#include "PrintableText.h"

namespace {
bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
} // namespace

PrintableTextValidator::PrintableTextValidator(QObject *parent) : QValidator(parent) {}

QValidator::State PrintableTextValidator::validate(QString &input, int &position) const
{
    // What follows the cursor was there before the edit; the inserted piece starts after the longest start
    // that the text shares with the one before (a piece that starts like the text it was put in front of
    // is taken to start later: the same text results).
    const int cursor = qBound(0, position, input.size());
    const int kept = input.size() - cursor;
    QString cleaned = input;
    int cleanedCursor = cursor;
    if (kept <= mAccepted.size() && mAccepted.rightRef(kept) == input.midRef(cursor)) {
        const int shareable = qMin(cursor, mAccepted.size() - kept);
        int start = 0;
        while (start < shareable && input.at(start) == mAccepted.at(start)) {
            ++start;
        }
        int first = start;
        int end = cursor;
        while (first < end && isLineEnd(input.at(first))) {
            ++first;
        }
        while (end > first && isLineEnd(input.at(end - 1))) {
            --end;
        }
        cleaned = input.left(start) + input.midRef(first, end - first) + input.midRef(cursor);
        cleanedCursor = start + (end - first);
    }
    if (PrintableText::holdsControlCharacter(cleaned)) {
        return Invalid;
    }
    input = cleaned;
    position = cleanedCursor;
    mAccepted = cleaned;
    return Acceptable;
}
