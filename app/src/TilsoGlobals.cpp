/*
 * Defines the process-wide test mode flag and firmware build version string.
 */
#include "TilsoGlobals.h"

namespace TilsoGlobals {

bool pelkMode = false;
QString bcoBuildVer = QStringLiteral("----");

} // namespace TilsoGlobals
