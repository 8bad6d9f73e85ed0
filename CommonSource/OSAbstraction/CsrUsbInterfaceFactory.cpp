/*
 * Holds the registered factory pointer. The base factory creates no interface and returns null
 * unless a platform factory overrides it.
 */
#include "CsrUsbInterfaceFactory.h"

namespace OrvexCommon {

CsrUsbInterfaceFactory *CsrUsbInterfaceFactory::s_pInstance = nullptr;

ICsrUsbInterface *CsrUsbInterfaceFactory::CreateCsrUsbInterface()
{
    return nullptr;
}

CsrUsbInterfaceFactory::~CsrUsbInterfaceFactory()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

} // namespace OrvexCommon
