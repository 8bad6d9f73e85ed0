#include "CsrUsbInterfaceFactory.h"

namespace OrvexCommon {

CsrUsbInterfaceFactory *CsrUsbInterfaceFactory::s_pInstance = nullptr;

ICsrUsbInterface *CsrUsbInterfaceFactory::CreateCsrUsbInterface()
{
    return nullptr;
}

} // namespace OrvexCommon
