#ifndef TILSOGLOBALS_H
#define TILSOGLOBALS_H

#include <QString>

// Process-wide values set before or outside the screens, read on the GUI thread.
namespace TilsoGlobals {

// The hidden test mode, set once from the command line before the event loop runs.
extern bool pelkMode;
// The build version of the speaker's firmware image, "----" until the console has reported it.
extern QString bcoBuildVer;

} // namespace TilsoGlobals

#endif // TILSOGLOBALS_H
