#ifndef PROGRAMENVIRONMENT_H
#define PROGRAMENVIRONMENT_H

#include <QProcessEnvironment>

class QString;

// The environment for the real program started in a process of its own: this process's environment with a
// home, temporary and runtime folder of its own (so the instance lock and the temporary files stay in
// there), and no platform chosen by hand (as on a desktop: the display decides).
class ProgramEnvironment
{
public:
    static QProcessEnvironment withPrivateFolder(const QString &folder);
};

#endif // PROGRAMENVIRONMENT_H
