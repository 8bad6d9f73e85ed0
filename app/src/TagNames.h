/*
 * Declares the method-call dialect's element names as extern constants; their values live in
 * TagNames.cpp.
 */
#ifndef TAGNAMES_H
#define TAGNAMES_H

#include <QString>

// Element names of the method-call dialect.
namespace TagNames {

// These are objects initialised when the program starts, not constant expressions. A static
// initialiser in another file may read them before they are set and see empty strings.
extern const QString METHOD_CALL;
extern const QString METHOD_RESPONSE;
extern const QString METHOD_NAME;
extern const QString VALUE;
extern const QString RETURN_CODE;
extern const QString SSID;
extern const QString WIFI_SECURITY_TYPE;
extern const QString WIFI_SECURITY_TYPE_AND_CIHPER;
extern const QString CHANNEL_NUMBER;
extern const QString AUTHENTICATION;
extern const QString CIPHER;
extern const QString KEY;
extern const QString PASSPHRASE;
extern const QString QUALITY;
extern const QString UPDATESTATUS;
extern const QString UPDATEPROGRESS;
extern const QString BATTERY;
extern const QString UPDATING;
extern const QString WIFI_CONNECTED;
extern const QString BRIDGECO_READY;

} // namespace TagNames

#endif // TAGNAMES_H
