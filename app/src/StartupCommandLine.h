#ifndef STARTUPCOMMANDLINE_H
#define STARTUPCOMMANDLINE_H

#include <QStringList>

// The program's command line.
class StartupCommandLine
{
public:
    StartupCommandLine() = delete;

    // Sets TilsoGlobals::pelkMode: true when any argument after the program name is exactly "-pelk"
    // (letter case counts), false otherwise. The first argument is the program name and is never examined.
    static void processCommandLineArguments(const QStringList &arguments);
};

#endif // STARTUPCOMMANDLINE_H
