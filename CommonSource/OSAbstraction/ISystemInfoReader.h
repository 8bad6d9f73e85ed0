#ifndef ISYSTEMINFOREADER_H
#define ISYSTEMINFOREADER_H

#include "SystemInfo.h"

#include <QString>

namespace OrvexCommon {

// Reads facts about the host computer.
class ISystemInfoReader
{
public:
    virtual ~ISystemInfoReader() = default;
    // Everything, including the slow sources.
    virtual SystemInfo GetSystemInfo() = 0;
    // What fast queries can tell; never fails, unreadable facts keep their defaults.
    virtual SystemInfo GetSystemInfoQuickly() = 0;
    // The folder that contains the application bundle.
    virtual QString GetBundlePath() = 0;
};

} // namespace OrvexCommon

#endif // ISYSTEMINFOREADER_H
