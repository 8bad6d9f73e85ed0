#include "TilsoResponseMessage.h"

#include "TagNames.h"
#include "TilsoRequestMessage.h"
#include "ValuesNames.h"

#include <QDebug>
#include <QDomElement>

TilsoResponseMessage::TilsoResponseMessage() = default;

TilsoResponseMessage::TilsoResponseMessage(const QByteArray *data)
{
    setMessage(data);
}

void TilsoResponseMessage::setMessage(const QByteArray *data)
{
    if (data == nullptr) {
        mRaw.clear();
        return;
    }
    parseXml(data);
}

void TilsoResponseMessage::parseXml(const QByteArray *data)
{
    mRaw = *data;
    mValid = false;

    QString error;
    int line = 0;
    int column = 0;
    if (!mDocument.setContent(mRaw, &error, &line, &column)) {
        qWarning() << "TilsoResponseMessage: Parsing of XML byte stream failed at line: " << line << ", "
                   << "column: " << column << " (" << error << "). Escape characters and try again.";
        qDebug() << "MSG: " << mRaw;

        QString text = QString::fromUtf8(mRaw);
        escapeXmlValues(TagNames::SSID, text);
        escapeXmlValues(TagNames::VALUE, text);
        mRaw = text.toUtf8();
        if (!mDocument.setContent(mRaw, &error, &line, &column)) {
            qWarning() << "TilsoResponseMessage: Parsing of ESCAPED XML byte stream failed at line: " << line
                       << ", "
                       << "column: " << column << " (" << error << ").";
            qDebug() << "MSG: " << mRaw;
            return;
        }
    }

    if (mDocument.documentElement().tagName() != TagNames::METHOD_RESPONSE) {
        qWarning() << "TilsoResponseMessage: Not a valid message response ( missing method response tag ).";
        qDebug() << "MSG: " << mRaw;
        return;
    }
    mValid = true;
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
    value = raw.toString().toUInt();
    return true;
}

bool TilsoResponseMessage::getValueAsByteArray(const QString &tag, QByteArray &value) const
{
    const QVariant raw = getRawValue(tag);
    if (!raw.isValid()) {
        return false;
    }
    value = raw.toString().toLatin1();
    return true;
}

bool TilsoResponseMessage::getValuesAsStrings(const QString &tag, QStringList &values) const
{
    QList<QVariant> raw;
    getRawValues(tag, raw);
    for (const QVariant &value : qAsConst(raw)) {
        values << value.toString();
    }
    return !raw.isEmpty();
}

bool TilsoResponseMessage::getValuesAsAccessPointInfo(QList<MerrivoAccessPointInfo> &list) const
{
    QDomElement child = mDocument.documentElement().firstChildElement();
    while (!child.isNull()) {
        if (child.tagName() != TagNames::SSID) {
            child = child.nextSiblingElement();
            continue;
        }
        // One network: its ssid and every element up to the next ssid.
        MerrivoAccessPointInfo info;
        info.ssid = child.text();
        bool securityKnown = false;
        child = child.nextSiblingElement();
        while (!child.isNull() && child.tagName() != TagNames::SSID) {
            const QString name = child.tagName();
            if (name == TagNames::QUALITY) {
                info.quality = child.text().toInt();
            } else if (name == TagNames::CHANNEL_NUMBER) {
                info.channel = child.text();
            } else if (name == TagNames::WIFI_SECURITY_TYPE_AND_CIHPER) {
                securityKnown = convertSecurityAndCipher(child.text(), info);
            }
            child = child.nextSiblingElement();
        }
        if (securityKnown) {
            list.append(info);
        } else {
            qWarning() << "TilsoResponseMessage: Missing Securty Type in message.";
        }
    }
    return true;
}

bool TilsoResponseMessage::getValueAsUpdateStatus(MerrivoSoftwareUpdateStatus &status) const
{
    status.status.clear();
    status.percent = 0;
    for (QDomElement child = mDocument.documentElement().firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString name = child.tagName();
        if (name == TagNames::UPDATESTATUS) {
            status.status = child.text();
        } else if (name == TagNames::UPDATEPROGRESS) {
            status.percent = child.text().toInt();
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
        position = contentStart + escaped.size() + closeTag.size();
    }
}

QVariant TilsoResponseMessage::getRawValue(const QString &tag) const
{
    const QDomElement child = mDocument.documentElement().firstChildElement(tag);
    if (child.isNull()) {
        return QVariant();
    }
    return QVariant(child.text());
}

void TilsoResponseMessage::getRawValues(const QString &tag, QList<QVariant> &values) const
{
    for (QDomElement child = mDocument.documentElement().firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag)) {
        values.append(QVariant(child.text()));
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
