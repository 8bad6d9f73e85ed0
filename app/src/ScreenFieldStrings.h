/*
 * Inline constants, so each has one definition shared by every file that includes this header.
 * Most values are numeric text ids looked up for translation. The security-type labels, apart from
 * NONE, are literal text.
 */
#ifndef SCREENFIELDSTRINGS_H
#define SCREENFIELDSTRINGS_H

#include <QString>

// Text ids (and a few plain texts) chosen by the screens at run time; ids are translated in the
// context TranslationContexts::TR_GLOBAL_CONTEXT.
namespace ScreenFieldStrings {
// Same id as SystemInformationDialogStrings::PC_APP_NAME.
inline const QString TILSO_APPLICATION_NAME = QStringLiteral("00018");
inline const QString CONNECTION_PROGRESS = QStringLiteral("00036");
inline const QString CONNECTION_CANCEL = QStringLiteral("00040");
inline const QString CHECKING_UPDATE = QStringLiteral("00047");
inline const QString DOWNLOADING_UPDATE = QStringLiteral("00048");
inline const QString INSTALLING_UPDATE = QStringLiteral("00049");
// Shares its id with UPDATE_FAILURE_NONETWORK, so both failures show the same text; DLFAILED and
// FAILED below likewise share one id.
inline const QString UPDATE_FAILURE_LOWBATTERY = QStringLiteral("00100");
inline const QString UPDATE_FAILURE_NONETWORK = QStringLiteral("00100");
inline const QString UPDATE_FAILURE_DLFAILED = QStringLiteral("00101");
inline const QString UPDATE_FAILURE_FAILED = QStringLiteral("00101");
inline const QString UPDATE_FAILURE_RECOVERYNEEDED = QStringLiteral("00113");
inline const QString MENU_FILE = QStringLiteral("00095");
inline const QString ACTION_ADVANCED_SETUP = QStringLiteral("00096");
inline const QString ACTION_QUIT = QStringLiteral("00097");
// Only NONE is an id; the other security types are shown exactly as written, untranslated.
inline const QString SECURITYTYPE_NONE = QStringLiteral("00030");
inline const QString SECURITYTYPE_WEP = QStringLiteral("WEP");
inline const QString SECURITYTYPE_WPATKIP = QStringLiteral("WPA/TKIP");
inline const QString SECURITYTYPE_WPAAES = QStringLiteral("WPA/AES");
inline const QString SECURITYTYPE_WPA2TKIP = QStringLiteral("WPA2/TKIP");
inline const QString SECURITYTYPE_WPA2AES = QStringLiteral("WPA2/AES");
inline const QString SECURITYTYPE_MIXEDMODE = QStringLiteral("WPA/WPA2 (Mixed Mode)");
inline const QString NETWORK_OTHER = QStringLiteral("00092");
inline const QString CAPS_ON = QStringLiteral("00106");
inline const QString REQUIRED = QStringLiteral("00074");
// Plain C strings, unlike the QString constants above; ACTION_SYSTEM_INFORMATION uses the same id
// as the system information dialog's title.
inline constexpr char MENU_HELP[] = "00130";
inline constexpr char ACTION_SYSTEM_INFORMATION[] = "00131";
} // namespace ScreenFieldStrings

#endif // SCREENFIELDSTRINGS_H
