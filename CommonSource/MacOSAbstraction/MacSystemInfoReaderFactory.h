#ifndef MACSYSTEMINFOREADERFACTORY_H
#define MACSYSTEMINFOREADERFACTORY_H

#include "SystemInfoReaderFactory.h"

#include <memory>

namespace OrvexCommon {

class MacSystemInfoReader;

// Registers itself on construction; creates one reader on the first call and keeps it for its own life.
class MacSystemInfoReaderFactory : public SystemInfoReaderFactory
{
public:
    MacSystemInfoReaderFactory();
    ~MacSystemInfoReaderFactory() override;

    ISystemInfoReader *CreateSystemInfoReader() override;

private:
    std::unique_ptr<MacSystemInfoReader> m_pSystemInfoReader;
};

} // namespace OrvexCommon

#endif // MACSYSTEMINFOREADERFACTORY_H
