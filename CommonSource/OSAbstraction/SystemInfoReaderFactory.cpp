#include "SystemInfoReaderFactory.h"

namespace OrvexCommon {

SystemInfoReaderFactory *SystemInfoReaderFactory::s_pInstance = nullptr;

ISystemInfoReader *SystemInfoReaderFactory::CreateSystemInfoReader()
{
    return nullptr;
}

} // namespace OrvexCommon
