#include "PlatformSupportFactory.h"

namespace OrvexCommon {

PlatformSupportFactory *PlatformSupportFactory::s_pInstance = nullptr;

} // namespace OrvexCommon
