/*
 * Defines the registered factory pointer, null until a platform factory registers, and clears it
 * when that factory is deleted.
 */
#include "PlatformSupportFactory.h"

namespace OrvexCommon {

PlatformSupportFactory *PlatformSupportFactory::s_pInstance = nullptr;

PlatformSupportFactory::~PlatformSupportFactory()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

} // namespace OrvexCommon
