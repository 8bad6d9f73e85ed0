/*
 * Base system-info reader factory: by default CreateSystemInfoReader gives null, and deleting the
 * registered factory clears the registration.
 */
#include "SystemInfoReaderFactory.h"

namespace OrvexCommon {

SystemInfoReaderFactory *SystemInfoReaderFactory::s_pInstance = nullptr;

ISystemInfoReader *SystemInfoReaderFactory::CreateSystemInfoReader()
{
    return nullptr;
}

SystemInfoReaderFactory::~SystemInfoReaderFactory()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

} // namespace OrvexCommon
