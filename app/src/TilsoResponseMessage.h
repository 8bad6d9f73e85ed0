#ifndef TILSORESPONSEMESSAGE_H
#define TILSORESPONSEMESSAGE_H

#include "MerrivoAccessPointInfo.h"
#include "MerrivoResponseStatus.h"
#include "MerrivoSoftwareUpdateStatus.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One received methodResp line, parsed with the XML DOM, and the typed values decoded from it.
// A line that does not parse is parsed once more after the contents of its ssid and val elements are
// escaped, since the speaker sends network names and values without escaping them. Texts are shown with
// U+FFFD for bytes that are not UTF-8; a network keeps its name's bytes as well (WireText).
// The value getters read the last parsed document whatever isValid() says; a copy shares the document.
class TilsoResponseMessage
{
public:
    TilsoResponseMessage();
    explicit TilsoResponseMessage(const QByteArray *data);

    // Parses the line; with no data only the raw bytes are emptied (the last document stays readable).
    void setMessage(const QByteArray *data);

    // True when the last parse succeeded and the root element is methodResp.
    bool isValid() const;
    QString getMethodName() const;
    bool isMethodName(const QString &name) const;
    MerrivoResponseStatus getReturnCode() const;
    bool isReturnCodeOk() const;
    // The raw bytes up to the first zero byte, as Latin-1 text (for diagnostics).
    QString getMessageString() const;

    // Single values: the first direct child of the root named tag. False, and value untouched, when none.
    bool getValueAsString(const QString &tag, QString &value) const;
    bool getValueAsUint(const QString &tag, uint &value) const;
    bool getValueAsByteArray(const QString &tag, QByteArray &value) const;
    // Appends the text of every direct child named tag; false when there is none.
    bool getValuesAsStrings(const QString &tag, QStringList &values) const;
    // Appends the networks of a GetAPs reply; a network without a known security code is dropped.
    bool getValuesAsAccessPointInfo(QList<MerrivoAccessPointInfo> &list) const;
    // Fills the record from a GetUpSts reply; the last sts and the last pct count.
    bool getValueAsUpdateStatus(MerrivoSoftwareUpdateStatus &status) const;

    // Escapes the content of every "<tag>...</tag>" pair of text (shortest pairs, left to right).
    // Content that was already escaped is escaped again.
    static void escapeXmlValues(QString tag, QString &text);

private:
    void parseXml(const QByteArray *data);
    // Parses the raw bytes into the document.
    bool parseRaw(QString *error, int *line, int *column);
    // An element's text as shown: a byte of a name that did not decode is U+FFFD.
    static QString shownText(const QDomElement &element);
    QVariant getRawValue(const QString &tag) const;
    void getRawValues(const QString &tag, QList<QVariant> &values) const;
    // Merges one security-and-cipher code into info, keeping the strongest pair seen.
    bool convertSecurityAndCipher(QString code, MerrivoAccessPointInfo &info) const;

    QDomDocument mDocument;
    QByteArray mRaw;
    bool mValid = false;
};

#endif // TILSORESPONSEMESSAGE_H
