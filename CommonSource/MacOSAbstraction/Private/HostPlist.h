#ifndef HOSTPLIST_H
#define HOSTPLIST_H

#include <QString>

namespace OrvexCommon {

// Reads values of an XML property list.
class HostPlist
{
public:
    // The text of the top-level dictionary's key (a string or integer value). False when the file is
    // missing, is not an XML property list, or has no such key with a text value.
    static bool ReadStringKey(const QString &plistPath, const QString &key, QString *value);
};

} // namespace OrvexCommon

#endif // HOSTPLIST_H
