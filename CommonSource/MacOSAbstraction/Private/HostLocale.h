#ifndef HOSTLOCALE_H
#define HOSTLOCALE_H

#include <QStringList>

namespace OrvexCommon {

// The user's preferred interface languages.
class HostLocale
{
public:
    // From LANGUAGE (a colon-separated list), then the first of LC_ALL, LC_MESSAGES and LANG that is set,
    // in the style "fr-FR": codeset and modifier dropped, "C" and "POSIX" skipped, no duplicates.
    static QStringList PreferredLanguages();
};

} // namespace OrvexCommon

#endif // HOSTLOCALE_H
