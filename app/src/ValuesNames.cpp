/*
 * Defines the values declared in the header, each a fixed literal.
 */
#include "ValuesNames.h"

namespace ValuesNames {

const QString NONE = QStringLiteral("NONE");
const QString WEP = QStringLiteral("WEP");
const QString WPA = QStringLiteral("WPAPSK");
const QString WPA2 = QStringLiteral("WPAPSK");
const QString MIXEDMODE = QStringLiteral("WPA2WPA");
const QString TKIP = QStringLiteral("TKIP");
const QString AES = QStringLiteral("AES");
const QString TILSO = QStringLiteral("tilso");
const QString TAP = QStringLiteral("tap");
const QString CONNECTING = QStringLiteral("connecting");
const QString RECONNECTING = QStringLiteral("reconnecting");
const QString CONNECTED = QStringLiteral("connected");
const QString DISCONNECTING = QStringLiteral("disconnecting");
const QString DISCONNECTED = QStringLiteral("disconnected");
const QString CANCELING = QStringLiteral("cancelling");
const QString WPATKIP = QStringLiteral("wpatkip");
const QString WPAAES = QStringLiteral("wpaaes");
const QString WPA2TKIP = QStringLiteral("wpa2tkip");
const QString WPA2AES = QStringLiteral("wpa2aes");
const QString WEPNOCIPHER = QStringLiteral("wep");
const QString NOSECURITYTYPE = QStringLiteral("none");
// ON and OFF are upper case while the states below are lower case, so each must be compared with
// its own spelling.
const QString ON = QStringLiteral("ON");
const QString OFF = QStringLiteral("OFF");
const QString IDLE = QStringLiteral("idle");
const QString CHECKING = QStringLiteral("checking");
const QString NOUPDATE = QStringLiteral("noupdate");
const QString LOADING = QStringLiteral("loading");
const QString INSTALLING = QStringLiteral("installing");
const QString UPDATED = QStringLiteral("updated");
// The update failure texts contain spaces, and a match must include the space, as in "low bat".
const QString UPDATEFAILED_LOWBAT = QStringLiteral("low bat");
const QString UPDATEFAILED_NONET = QStringLiteral("no net");
const QString UPDATEFAILED_DL_FAIL = QStringLiteral("dl failed");
const QString UPDATEFAILED_FAIL = QStringLiteral("failed");
const QString UPDATEFAILED_RECOVER = QStringLiteral("recovery");
// These are namespace-scope objects with dynamic initialisation. Static initialisers in other
// files must not read them, because their order relative to this file is unspecified.
const QString RETURN_CODE_OK = QStringLiteral("ok");
const QString RETURN_CODE_UNSUPPORTED_METHOD = QStringLiteral("unknownmethod");
const QString RETURN_CODE_BUSY = QStringLiteral("busy");
const QString RETURN_CODE_ERROR = QStringLiteral("error");

} // namespace ValuesNames
