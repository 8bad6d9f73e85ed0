#include "MacPlatformSupportFactory.h"

#include "MacPlatformSupport.h"

namespace OrvexCommon {

MacPlatformSupportFactory::MacPlatformSupportFactory()
{
    s_pInstance = this;
}

MacPlatformSupportFactory::~MacPlatformSupportFactory() = default;

// Callers do not delete the product: it lives as long as the factory.
IPlatformSupport *MacPlatformSupportFactory::CreatePlatformSupport()
{
    if (!m_pPlatformSupport) {
        m_pPlatformSupport = std::make_unique<MacPlatformSupport>();
    }
    return m_pPlatformSupport.get();
}

} // namespace OrvexCommon
