#ifndef ILANGUAGESUPPORT_H
#define ILANGUAGESUPPORT_H

#include <QHash>
#include <QString>

namespace OrvexCommon {

// Which of the user's preferred languages the application supports.
class ILanguageSupport
{
public:
    virtual QString GetCurrentLanguage() = 0;
    virtual bool IsLanguageSupported(QString language) = 0;
    virtual void SetLanguageMap(QHash<unsigned int, QString> languageMap) = 0;
    virtual ~ILanguageSupport() = default;
};

} // namespace OrvexCommon

#endif // ILANGUAGESUPPORT_H
