/*
 * Picks the user-interface language by matching the locale's preferred languages, cached on first
 * use, against the languages supplied by the language map.
 */
#include "MacLanguageSupport.h"

#include "HostLocale.h"

namespace OrvexCommon {

QStringList MacLanguageSupport::GetLanguages()
{
    if (m_preferredLanguages.isEmpty()) {
        m_preferredLanguages = HostLocale::PreferredLanguages();
        // Appended after the locale's list, so "en" is tried last and the cache is never empty.
        m_preferredLanguages.append(QStringLiteral("en"));
    }
    return m_preferredLanguages;
}

QString MacLanguageSupport::GetCurrentLanguage()
{
    for (const QString &preferred : GetLanguages()) {
        // "de-DE" falls back to "de" before the next preferred language is tried.
        for (QString language = preferred; !language.isEmpty();
             language.truncate(qMax(0, language.lastIndexOf(QLatin1Char('-'))))) {
            if (m_supportedLanguages.contains(language, Qt::CaseInsensitive)) {
                return language;
            }
        }
    }
    return QString();
}

bool MacLanguageSupport::IsLanguageSupported(QString language)
{
    Q_UNUSED(language)
    return true;
}

void MacLanguageSupport::SetLanguageMap(QHash<unsigned int, QString> languageMap)
{
    for (const QString &language : qAsConst(languageMap)) {
        m_supportedLanguages.append(language);
    }
}

} // namespace OrvexCommon
