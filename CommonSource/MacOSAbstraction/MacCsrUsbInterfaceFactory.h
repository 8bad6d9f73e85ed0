#ifndef MACCSRUSBINTERFACEFACTORY_H
#define MACCSRUSBINTERFACEFACTORY_H

#include "CsrUsbInterfaceFactory.h"

namespace OrvexCommon {

// Registers itself on construction; answers with the process-wide USB device detection.
class MacCsrUsbInterfaceFactory : public CsrUsbInterfaceFactory
{
public:
    MacCsrUsbInterfaceFactory();

    // Throws OrvexException when the detection cannot obtain a logger.
    ICsrUsbInterface *CreateCsrUsbInterface() override;
};

} // namespace OrvexCommon

#endif // MACCSRUSBINTERFACEFACTORY_H
