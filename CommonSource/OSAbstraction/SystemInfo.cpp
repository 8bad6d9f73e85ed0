#include "SystemInfo.h"

namespace OrvexCommon {

namespace {

// Any value below -1 means the same as -1: not available.
long ClampMemory(long megabytes)
{
    return megabytes < -1 ? -1 : megabytes;
}

} // namespace

void SystemInfo::SetTotalPhysicalMemory(long megabytes)
{
    m_totalPhysicalMemory = ClampMemory(megabytes);
}

void SystemInfo::SetAvailablePhysicalMemory(long megabytes)
{
    m_availablePhysicalMemory = ClampMemory(megabytes);
}

} // namespace OrvexCommon
