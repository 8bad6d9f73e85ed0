/*
 * Sets the global test-mode flag from the program's arguments.
 */
#include "StartupCommandLine.h"

#include "TilsoGlobals.h"

namespace {
const QString TEST_MODE_SWITCH = QStringLiteral("-pelk");
}

void StartupCommandLine::processCommandLineArguments(const QStringList &arguments)
{
    TilsoGlobals::pelkMode = arguments.indexOf(TEST_MODE_SWITCH, 1) >= 1;
}
