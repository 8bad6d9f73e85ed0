/*
 * Fixed identifiers of the setup screens, plain names rather than text ids, so they are never
 * translated.
 */
#ifndef SCREENNAMES_H
#define SCREENNAMES_H

#include <QString>

namespace ScreenNames {
inline const QString NETWORK_SETUP = QStringLiteral("NetworkSetup");
inline const QString MANUAL_NETWORK_SETUP = QStringLiteral("ManualNetworkSetupWidget");
inline const QString ADVANCED_CONFIGURATION = QStringLiteral("AdvancedConfigurationWidget");
inline const QString ECHO = QStringLiteral("EchoWidget");
} // namespace ScreenNames

#endif // SCREENNAMES_H
