#ifndef TILSOPATHNAMES_H
#define TILSOPATHNAMES_H

#include <QString>

namespace TilsoPathNames {
// Folder on the user's desktop that receives the log files in the hidden test mode.
inline const QString TILSO_LOG_FILE_DIRECTORY = QStringLiteral("tilsolog");
// Folder beside the program that holds the USB serial driver to install.
inline const QString TILSO_DRIVER_DIRECTORY = QStringLiteral("drivers");
} // namespace TilsoPathNames

#endif // TILSOPATHNAMES_H
