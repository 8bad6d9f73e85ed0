#ifndef SCREENTITLES_H
#define SCREENTITLES_H

#include <QString>

// Text ids of the titles shown in the setup frame's title row.
namespace ScreenTitles {
inline const QString NETWORK_SETUP = QStringLiteral("00017");
inline const QString MANUAL_NETWORK_SETUP = QStringLiteral("00026");
inline const QString ADVANCED_CONFIGURATION = QStringLiteral("00026");
inline const QString CONNECTION_COMPLETE = QStringLiteral("00041");
inline const QString ECHO = QStringLiteral("Echo"); // plain text, not an id
} // namespace ScreenTitles

#endif // SCREENTITLES_H
