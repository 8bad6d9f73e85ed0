/*
 * Holds the registered factory pointer. The base factory creates no language support and returns
 * null unless a platform factory overrides it.
 */
#include "LanguageSupportFactory.h"

namespace OrvexCommon {

LanguageSupportFactory *LanguageSupportFactory::s_pInstance = nullptr;

ILanguageSupport *LanguageSupportFactory::CreateLanguageSupport()
{
    return nullptr;
}

LanguageSupportFactory::~LanguageSupportFactory()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

} // namespace OrvexCommon
