/*
 * Turns one received line into a DOM document and answers typed queries on it. parseXml keeps the
 * bytes, parses them (parseRaw picks a byte or a text read by whether they are UTF-8), retries
 * once after escaping ssid and val contents, and then checks the root element. Every getter reads
 * direct children of the root through getRawValue, getRawValues or a sibling walk, each element's
 * text passed through shownText. The network reader merges repeated security codes per network
 * through convertSecurityAndCipher.
 */
#include "TilsoResponseMessage.h"

#include "TagNames.h"
#include "TilsoRequestMessage.h"
#include "ValuesNames.h"
#include "WireText.h"

#include <QDebug>
#include <QDomElement>

TilsoResponseMessage::TilsoResponseMessage() = default;

TilsoResponseMessage::TilsoResponseMessage(const QByteArray *data)
{
    setMessage(data);
}

void TilsoResponseMessage::setMessage(const QByteArray *data)
{
    // mValid and mDocument are left as they were, so the previous parse stays readable.
    if (data == nullptr) {
        mRaw.clear();
        return;
    }
    parseXml(data);
}

void TilsoResponseMessage::parseXml(const QByteArray *data)
{
    mRaw = *data;
    // Reset before parsing, so any return below leaves the message invalid.
    mValid = false;

    QString error;
    int line = 0;
    int column = 0;
    if (!parseRaw(&error, &line, &column)) {
        qWarning() << "TilsoResponseMessage: Parsing of XML byte stream failed at line: " << line << ", "
                   << "column: " << column << " (" << error << "). Escape characters and try again.";
        qDebug() << "MSG: " << mRaw;

        // Repaired as wire text, so that a name's bytes that are not UTF-8 survive the repair. The repaired
        // line ends at the first zero byte, as the line's text does.
        QString text = WireText::decode(QByteArray(mRaw.constData()));
        escapeXmlValues(TagNames::SSID, text);
        escapeXmlValues(TagNames::VALUE, text);
        // The repaired text replaces mRaw, so getMessageString and the second parse see the
        // escaped form.
        mRaw = WireText::encode(text);
        if (!parseRaw(&error, &line, &column)) {
            qWarning() << "TilsoResponseMessage: Parsing of ESCAPED XML byte stream failed at line: " << line
                       << ", "
                       << "column: " << column << " (" << error << ").";
            qDebug() << "MSG: " << mRaw;
            return;
        }
    }

    // A document that parses but has another root, such as a methodCall, stays invalid.
    if (mDocument.documentElement().tagName() != TagNames::METHOD_RESPONSE) {
        qWarning() << "TilsoResponseMessage: Not a valid message response ( missing method response tag ).";
        qDebug() << "MSG: " << mRaw;
        return;
    }
    mValid = true;
}

bool TilsoResponseMessage::parseRaw(QString *error, int *line, int *column)
{
    // A line that is not UTF-8 (a network name in another encoding) is read as wire text, which keeps the
    // bytes that do not decode; every other line is read as it stands.
    if (WireText::isUtf8(mRaw)) {
        return mDocument.setContent(mRaw, error, line, column);
    }
    QString text = WireText::decode(mRaw);
    // The byte-array overload of setContent drops a leading byte order mark; the decoded text
    // would keep it as U+FEFF, so it is removed to read the same way.
    if (text.startsWith(QChar(QChar::ByteOrderMark))) {
        text.remove(0, 1); // as the reader drops it from bytes
    }
    return mDocument.setContent(text, error, line, column);
}

QString TilsoResponseMessage::shownText(const QDomElement &element)
{
    return WireText::shown(element.text());
}

bool TilsoResponseMessage::isValid() const
{
    return mValid;
}

QString TilsoResponseMessage::getMethodName() const
{
    if (!mValid) {
        return QString();
    }
    return getRawValue(TagNames::METHOD_NAME).toString();
}

bool TilsoResponseMessage::isMethodName(const QString &name) const
{
    return mValid && getRawValue(TagNames::METHOD_NAME).toString() == name;
}

MerrivoResponseStatus TilsoResponseMessage::getReturnCode() const
{
    if (!mValid) {
        // An invalid message maps to RESPONSE_BAD, as does any return code text not among the four
        // known ones.
        return RESPONSE_BAD;
    }
    const QString code = getRawValue(TagNames::RETURN_CODE).toString();
    if (code == ValuesNames::RETURN_CODE_OK) {
        return RESPONSE_OK;
    }
    if (code == ValuesNames::RETURN_CODE_UNSUPPORTED_METHOD) {
        return RESPONSE_UNKNOWN_METHOD;
    }
    if (code == ValuesNames::RETURN_CODE_BUSY) {
        return RESPONSE_BUSY;
    }
    if (code == ValuesNames::RETURN_CODE_ERROR) {
        return RESPONSE_ERROR;
    }
    return RESPONSE_BAD;
}

bool TilsoResponseMessage::isReturnCodeOk() const
{
    return mValid && getRawValue(TagNames::RETURN_CODE).toString() == ValuesNames::RETURN_CODE_OK;
}

QString TilsoResponseMessage::getMessageString() const
{
    // fromLatin1 on the raw pointer stops at the first zero byte, and every byte maps to one
    // character, so nothing here fails to decode.
    return QString::fromLatin1(mRaw.constData());
}

bool TilsoResponseMessage::getValueAsString(const QString &tag, QString &value) const
{
    const QVariant raw = getRawValue(tag);
    if (!raw.isValid()) {
        return false;
    }
    value = raw.toString();
    return true;
}

bool TilsoResponseMessage::getValueAsUint(const QString &tag, uint &value) const
{
    const QVariant raw = getRawValue(tag);
    if (!raw.isValid()) {
        return false;
    }
    // toUInt reads base ten and gives 0 for text that is not an unsigned number, such as "-1" or
    // "abc", while the call still answers true.
    value = raw.toString().toUInt();
    return true;
}

bool TilsoResponseMessage::getValueAsByteArray(const QString &tag, QByteArray &value) const
{
    const QVariant raw = getRawValue(tag);
    if (!raw.isValid()) {
        return false;
    }
    // toLatin1 turns each character beyond Latin-1, U+FFFD included, into a question mark, so a
    // name's undecoded bytes do not come back here.
    value = raw.toString().toLatin1();
    return true;
}

bool TilsoResponseMessage::getValuesAsStrings(const QString &tag, QStringList &values) const
{
    // values is appended to, not cleared, so entries from earlier calls stay in front.
    QList<QVariant> raw;
    getRawValues(tag, raw);
    for (const QVariant &value : qAsConst(raw)) {
        values << value.toString();
    }
    return !raw.isEmpty();
}

bool TilsoResponseMessage::getValuesAsAccessPointInfo(QList<MerrivoAccessPointInfo> &list) const
{
    // Elements before the first ssid are skipped; each ssid then owns the siblings up to the next
    // ssid, and the inner loop leaves child on that ssid or null, so the outer loop continues from
    // there.
    QDomElement child = mDocument.documentElement().firstChildElement();
    while (!child.isNull()) {
        if (child.tagName() != TagNames::SSID) {
            child = child.nextSiblingElement();
            continue;
        }
        // One network: its ssid and every element up to the next ssid.
        MerrivoAccessPointInfo info;
        // ssidBytes keeps the name's wire bytes, while ssid holds the shown text with U+FFFD.
        info.ssidBytes = WireText::encode(child.text());
        info.ssid = shownText(child);
        bool securityKnown = false;
        child = child.nextSiblingElement();
        while (!child.isNull() && child.tagName() != TagNames::SSID) {
            const QString name = child.tagName();
            if (name == TagNames::QUALITY) {
                info.quality = shownText(child).toInt();
            } else if (name == TagNames::CHANNEL_NUMBER) {
                info.channel = shownText(child);
            } else if (name == TagNames::WIFI_SECURITY_TYPE_AND_CIHPER) {
                // Each security element overwrites securityKnown, so a network whose last security
                // code is unknown is dropped even after a known one.
                securityKnown = convertSecurityAndCipher(shownText(child), info);
            }
            child = child.nextSiblingElement();
        }
        if (securityKnown) {
            list.append(info);
        } else {
            qWarning() << "TilsoResponseMessage: Missing Securty Type in message.";
        }
    }
    // Always true, even when no network was found or some were dropped.
    return true;
}

bool TilsoResponseMessage::getValueAsUpdateStatus(MerrivoSoftwareUpdateStatus &status) const
{
    // Reset first, so a reply without sts or pct gives an empty status and 0; a later duplicate
    // element overwrites an earlier one.
    status.status.clear();
    status.percent = 0;
    for (QDomElement child = mDocument.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == TagNames::UPDATESTATUS) {
            status.status = shownText(child);
        } else if (name == TagNames::UPDATEPROGRESS) {
            status.percent = shownText(child).toInt();
        }
    }
    return true;
}

void TilsoResponseMessage::escapeXmlValues(QString tag, QString &text)
{
    // Same result as the minimal match of "<tag>(.*)</tag>" repeated from left to right, in linear time.
    const QString openTag = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString closeTag = QLatin1String("</") + tag + QLatin1Char('>');
    int position = 0;
    for (;;) {
        const int open = text.indexOf(openTag, position);
        if (open < 0) {
            return;
        }
        const int contentStart = open + openTag.size();
        const int close = text.indexOf(closeTag, contentStart);
        if (close < 0) {
            return;
        }
        const QString escaped = TilsoRequestMessage::escapeXml(text.mid(contentStart, close - contentStart));
        text.replace(contentStart, close - contentStart, escaped);
        // Scanning resumes after the close tag, so each pair is escaped once per call; for example
        // "<val>a<b</val>" becomes "<val>a&lt;b</val>", and an unclosed pair ends the loop.
        position = contentStart + escaped.size() + closeTag.size();
    }
}

QVariant TilsoResponseMessage::getRawValue(const QString &tag) const
{
    const QDomElement child = mDocument.documentElement().firstChildElement(tag);
    if (child.isNull()) {
        // An invalid QVariant means the element is missing; an empty element still gives a valid,
        // empty value, so getters answer true for it.
        return QVariant();
    }
    return QVariant(shownText(child));
}

void TilsoResponseMessage::getRawValues(const QString &tag, QList<QVariant> &values) const
{
    for (QDomElement child = mDocument.documentElement().firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag)) {
        values.append(QVariant(shownText(child)));
    }
}

bool TilsoResponseMessage::convertSecurityAndCipher(QString code, MerrivoAccessPointInfo &info) const
{
    const auto pairIs = [&info](const QString &type, const QString &cipher) {
        return info.securityType == type && info.cipher == cipher;
    };
    const auto setPair = [&info](const QString &type, const QString &cipher) {
        info.securityType = type;
        info.cipher = cipher;
    };

    // Pairs rank WPA2/AES, then WPA2/TKIP, then WPA/AES, then WPA/TKIP; a code changes info only
    // when no higher pair was set, so WPATKIP then WPA2AES and WPA2AES then WPATKIP both end as
    // WPA2/AES.
    if (code == ValuesNames::WPA2AES) {
        setPair(ValuesNames::WPA2, ValuesNames::AES);
    } else if (code == ValuesNames::WPA2TKIP) {
        if (!pairIs(ValuesNames::WPA2, ValuesNames::AES)) {
            setPair(ValuesNames::WPA2, ValuesNames::TKIP);
        }
    } else if (code == ValuesNames::WPAAES) {
        if (!pairIs(ValuesNames::WPA2, ValuesNames::AES) && !pairIs(ValuesNames::WPA2, ValuesNames::TKIP)) {
            setPair(ValuesNames::WPA, ValuesNames::AES);
        }
    } else if (code == ValuesNames::WPATKIP) {
        if (!pairIs(ValuesNames::WPA2, ValuesNames::AES) && !pairIs(ValuesNames::WPA2, ValuesNames::TKIP) &&
            !pairIs(ValuesNames::WPA, ValuesNames::AES)) {
            setPair(ValuesNames::WPA, ValuesNames::TKIP);
        }
    } else if (code == ValuesNames::WEPNOCIPHER) {
        // WEP and NONE set only the type and only when no type is set yet, so they never override
        // a WPA pair.
        if (info.securityType.isEmpty()) {
            info.securityType = ValuesNames::WEP;
        }
    } else if (code == ValuesNames::NOSECURITYTYPE) {
        if (info.securityType.isEmpty()) {
            info.securityType = ValuesNames::NONE;
        }
    } else {
        qWarning() << "TilsoResponseMessage: Bad security/cipher string in response message.";
        qDebug() << "VAL: " << code;
        return false;
    }
    return true;
}
