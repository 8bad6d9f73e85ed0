#include "MacSystemInfoReaderFactory.h"

#include "MacSystemInfoReader.h"

namespace OrvexCommon {

MacSystemInfoReaderFactory::MacSystemInfoReaderFactory()
{
    s_pInstance = this;
}

MacSystemInfoReaderFactory::~MacSystemInfoReaderFactory() = default;

// Callers do not delete the reader: it lives as long as the factory, which start-up keeps until the end.
ISystemInfoReader *MacSystemInfoReaderFactory::CreateSystemInfoReader()
{
    if (!m_pSystemInfoReader) {
        m_pSystemInfoReader = std::make_unique<MacSystemInfoReader>();
    }
    return m_pSystemInfoReader.get();
}

} // namespace OrvexCommon
