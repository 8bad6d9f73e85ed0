#include "MacLanguageSupportFactory.h"

#include "MacLanguageSupport.h"

namespace OrvexCommon {

MacLanguageSupportFactory::MacLanguageSupportFactory()
{
    s_pInstance = this;
}

MacLanguageSupportFactory::~MacLanguageSupportFactory() = default;

// Callers do not delete the product: it lives as long as the factory.
ILanguageSupport *MacLanguageSupportFactory::CreateLanguageSupport()
{
    if (!m_pLanguageSupport) {
        m_pLanguageSupport = std::make_unique<MacLanguageSupport>();
    }
    return m_pLanguageSupport.get();
}

} // namespace OrvexCommon
