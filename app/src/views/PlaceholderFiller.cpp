/*
 * Values are kept sorted by name length, longest first, so fill can take the first match as the
 * longest. fill copies the text between percent signs and looks up a name right after each one.
 */
#include "PlaceholderFiller.h"

#include <algorithm>

void PlaceholderFiller::addLabel(const QString &name, const QString &label)
{
    // Inserting before the first shorter name keeps the order; a name of equal length goes after
    // those already there.
    const auto at = std::find_if(mValues.begin(), mValues.end(),
                                 [&](const Value &value) { return value.first.size() < name.size(); });
    mValues.insert(at, Value(name, label));
}

void PlaceholderFiller::addValue(const QString &name, const QString &value)
{
    addLabel(name, value.toHtmlEscaped());
}

QString PlaceholderFiller::fill(const QString &text) const
{
    QString filled;
    filled.reserve(text.size());
    int from = 0;
    for (int at = text.indexOf(QLatin1Char('%')); at >= 0; at = text.indexOf(QLatin1Char('%'), from)) {
        filled += text.midRef(from, at - from);
        const QStringRef rest = text.midRef(at + 1);
        const auto match = std::find_if(mValues.cbegin(), mValues.cend(),
                                        [&](const Value &value) { return rest.startsWith(value.first); });
        if (match == mValues.cend()) {
            // Example: with only "name" known, "100%" keeps its percent sign, and scanning goes on
            // after it.
            filled += QLatin1Char('%');
            from = at + 1;
        } else {
            filled += match->second;
            from = at + 1 + match->first.size();
        }
    }
    filled += text.midRef(from);
    return filled;
}
