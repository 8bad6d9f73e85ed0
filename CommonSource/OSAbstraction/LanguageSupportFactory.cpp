#include "LanguageSupportFactory.h"

namespace OrvexCommon {

LanguageSupportFactory *LanguageSupportFactory::s_pInstance = nullptr;

ILanguageSupport *LanguageSupportFactory::CreateLanguageSupport()
{
    return nullptr;
}

} // namespace OrvexCommon
