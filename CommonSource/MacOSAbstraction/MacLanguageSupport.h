#ifndef MACLANGUAGESUPPORT_H
#define MACLANGUAGESUPPORT_H

#include "ILanguageSupport.h"

#include <QStringList>

namespace OrvexCommon {

// The platform's language support: the user's preferred languages from the locale environment.
class MacLanguageSupport : public ILanguageSupport
{
public:
    // The first preferred language that is supported, compared without regard to case; a language with a
    // region ("de-DE") that is not supported as such falls back to its bare language ("de"). Empty when
    // none is supported.
    QString GetCurrentLanguage() override;
    bool IsLanguageSupported(QString language) override;
    // Appends the map's values to the supported languages.
    void SetLanguageMap(QHash<unsigned int, QString> languageMap) override;

    // The preferred languages, read once, with "en" appended as the last fallback.
    QStringList GetLanguages();

private:
    QStringList m_preferredLanguages;
    QStringList m_supportedLanguages;
};

} // namespace OrvexCommon

#endif // MACLANGUAGESUPPORT_H
