/*
 * Defines, once, the element names declared extern in TagNames.h, so every user refers to the same
 * QString objects.
 */
#include "TagNames.h"

namespace TagNames {

// Each value is the literal element text, so changing one changes what is written or matched for
// that element.
const QString METHOD_CALL = QStringLiteral("methodCall");
const QString METHOD_RESPONSE = QStringLiteral("methodResp");
const QString METHOD_NAME = QStringLiteral("name");
const QString VALUE = QStringLiteral("val");
const QString RETURN_CODE = QStringLiteral("ret");
const QString SSID = QStringLiteral("ssid");
const QString WIFI_SECURITY_TYPE = QStringLiteral("sectype");
const QString WIFI_SECURITY_TYPE_AND_CIHPER = QStringLiteral("s");
const QString CHANNEL_NUMBER = QStringLiteral("c");
const QString AUTHENTICATION = QStringLiteral("auth");
const QString CIPHER = QStringLiteral("cipher");
const QString KEY = QStringLiteral("key1");
const QString PASSPHRASE = QStringLiteral("pass");
const QString QUALITY = QStringLiteral("q");
const QString UPDATESTATUS = QStringLiteral("sts");
const QString UPDATEPROGRESS = QStringLiteral("pct");
const QString BATTERY = QStringLiteral("batt");
const QString UPDATING = QStringLiteral("updating");
const QString WIFI_CONNECTED = QStringLiteral("wificonn");
const QString BRIDGECO_READY = QStringLiteral("bcready");

} // namespace TagNames
