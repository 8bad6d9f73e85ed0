/*
 * Turns the locale environment variables into an ordered list of language tags without duplicates,
 * LANGUAGE's entries first and then the first of LC_ALL, LC_MESSAGES and LANG that is set.
 */
#include "HostLocale.h"

namespace OrvexCommon {

namespace {

// "fr_FR.UTF-8@euro" gives "fr-FR"; "C" and "POSIX" give an empty text.
QString LanguageOfLocale(QString locale)
{
    // The modifier is cut before the codeset: "fr_FR.UTF-8@euro" gives "fr_FR.UTF-8", then
    // "fr_FR", then "fr-FR".
    const int modifier = locale.indexOf(QLatin1Char('@'));
    if (modifier >= 0) {
        locale.truncate(modifier);
    }
    const int codeset = locale.indexOf(QLatin1Char('.'));
    if (codeset >= 0) {
        locale.truncate(codeset);
    }
    locale = locale.trimmed();
    if (locale == QLatin1String("C") || locale == QLatin1String("POSIX")) {
        return QString();
    }
    return locale.replace(QLatin1Char('_'), QLatin1Char('-'));
}

} // namespace

QStringList HostLocale::PreferredLanguages()
{
    QStringList candidates = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Only the first non-empty variable of the three is taken, as it overrides the others.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) {
            candidates.append(value);
            break;
        }
    }
    QStringList languages;
    for (const QString &candidate : candidates) {
        const QString language = LanguageOfLocale(candidate);
        // A repeated tag keeps its first position: LANGUAGE "de_DE:de" with LANG "de_DE.UTF-8"
        // gives de-DE, de.
        if (!language.isEmpty() && !languages.contains(language)) {
            languages.append(language);
        }
    }
    return languages;
}

} // namespace OrvexCommon
