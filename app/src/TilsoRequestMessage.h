#ifndef TILSOREQUESTMESSAGE_H
#define TILSOREQUESTMESSAGE_H

#include <QString>

// Text of one method call: "<methodCall>" + elements + "</methodCall>", or a raw console text instead.
// Values are inserted unchanged; escaping free text is the caller's duty (see escapeXml).
class TilsoRequestMessage
{
public:
    TilsoRequestMessage();

    // Appends "<tag>value</tag>" to the body.
    void setTagAndValue(const QString &tag, const QString &value);
    // The raw text when set, otherwise the method call.
    QString getMessageString() const;
    // Sets a raw text that is sent in place of the XML.
    void setMessageString(QString &text);
    // The text of the first child of the root named tag; empty when there is none or the text is not XML.
    void getTagAndValue(const QString &tag, QString &value) const;

    // Replaces "&", "<", ">" and the double quote by their entities; nothing else.
    static QString escapeXml(const QString &text);

private:
    QString mBody;
    QString mRawText;
};

#endif // TILSOREQUESTMESSAGE_H
