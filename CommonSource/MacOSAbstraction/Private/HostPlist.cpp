/*
 * Streams through the XML and returns the value that follows a matching key in the top-level
 * dictionary, without building a tree. It counts element depth itself, so keys and values of
 * nested dictionaries, at depth 4 or more, are never matched.
 */
#include "HostPlist.h"

#include <QFile>
#include <QXmlStreamReader>

namespace OrvexCommon {

bool HostPlist::ReadStringKey(const QString &plistPath, const QString &key, QString *value)
{
    QFile file(plistPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QXmlStreamReader reader(&file);
    // Element depth: 1 is <plist>, 2 the top-level <dict>, 3 its keys and values.
    int depth = 0;
    bool inTopDictionary = false;
    bool keyMatched = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringRef name = reader.name();
            if (depth == 1) {
                // A root element other than plist ends the read at once.
                if (name != QLatin1String("plist")) {
                    return false;
                }
            } else if (depth == 2) {
                // A top-level element other than dict, an array for one, makes its children
                // ignored.
                inTopDictionary = name == QLatin1String("dict");
            } else if (depth == 3 && inTopDictionary) {
                if (name == QLatin1String("key")) {
                    // readElementText consumes the key's end element, which the loop then never
                    // sees, so the depth is lowered here instead.
                    keyMatched = reader.readElementText() == key;
                    --depth;
                } else if (keyMatched) {
                    if (name == QLatin1String("string") || name == QLatin1String("integer")) {
                        const QString text = reader.readElementText();
                        if (reader.hasError()) {
                            return false;
                        }
                        *value = text;
                        return true;
                    }
                    return false;
                }
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 2) {
                inTopDictionary = false;
            }
            --depth;
        }
    }
    // Reached at the end of the document or at an XML error, which also ends the loop.
    return false;
}

} // namespace OrvexCommon
