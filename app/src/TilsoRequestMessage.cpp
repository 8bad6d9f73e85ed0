/*
 * Builds one outgoing call as a body of "<tag>value</tag>" pieces, wrapped in the METHOD_CALL
 * element when the text is asked for, unless a non-empty raw text replaces it whole.
 * getTagAndValue parses that same text back with the DOM.
 */
#include "TilsoRequestMessage.h"

#include "TagNames.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
const QString OPEN_TAG_PATTERN = QStringLiteral("<%1>");
const QString CLOSE_TAG_PATTERN = QStringLiteral("</%1>");
} // namespace

TilsoRequestMessage::TilsoRequestMessage() = default;

void TilsoRequestMessage::setTagAndValue(const QString &tag, const QString &value)
{
    // Nothing is escaped, and a repeated tag is appended again in call order, while getTagAndValue
    // later finds only the first.
    mBody += OPEN_TAG_PATTERN.arg(tag);
    mBody += value;
    mBody += CLOSE_TAG_PATTERN.arg(tag);
}

QString TilsoRequestMessage::getMessageString() const
{
    // Only a non-empty raw text wins, so setting an empty one falls back to the built call.
    if (!mRawText.isEmpty()) {
        return mRawText;
    }
    return OPEN_TAG_PATTERN.arg(TagNames::METHOD_CALL) + mBody + CLOSE_TAG_PATTERN.arg(TagNames::METHOD_CALL);
}

void TilsoRequestMessage::setMessageString(QString &text)
{
    mRawText = text;
}

void TilsoRequestMessage::getTagAndValue(const QString &tag, QString &value) const
{
    // Cleared first, so a parse failure or a missing element leaves value empty; only direct
    // children of the root are searched.
    value.clear();
    QDomDocument document;
    // The text goes out as UTF-8, so it is read back the same way.
    if (!document.setContent(getMessageString().toUtf8())) {
        return;
    }
    const QDomElement child = document.documentElement().firstChildElement(tag);
    if (!child.isNull()) {
        value = child.text();
    }
}

QString TilsoRequestMessage::escapeXml(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // Characters outside the four listed, the apostrophe included, are copied unchanged.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}
