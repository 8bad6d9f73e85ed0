/*
 * Starts from this process's environment and points HOME, TMPDIR and XDG_RUNTIME_DIR at the same
 * given folder.
 */
#include "ProgramEnvironment.h"

#include <QString>

QProcessEnvironment ProgramEnvironment::withPrivateFolder(const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("TMPDIR"), folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    // With no QT_QPA_PLATFORM, the child picks its own platform plugin.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}
