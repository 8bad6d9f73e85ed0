/*
 * Registers itself as the factory on construction and hands out the shared USB detection
 * singleton.
 */
#include "MacCsrUsbInterfaceFactory.h"

#include "MacCsrUsbInterface.h"

namespace OrvexCommon {

MacCsrUsbInterfaceFactory::MacCsrUsbInterfaceFactory()
{
    s_pInstance = this;
}

ICsrUsbInterface *MacCsrUsbInterfaceFactory::CreateCsrUsbInterface()
{
    return MacCsrUsbInterface::Instance();
}

} // namespace OrvexCommon
