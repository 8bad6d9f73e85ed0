#ifndef VALUESNAMES_H
#define VALUESNAMES_H

#include <QString>

// Values of the method-call dialect: security types, ciphers, states and return codes.
// Comparisons with them are exact and case-sensitive.
namespace ValuesNames {

extern const QString NONE;
extern const QString WEP;
extern const QString WPA;
extern const QString WPA2; // the same text as WPA: WPA2 has none of its own
extern const QString MIXEDMODE;
extern const QString TKIP;
extern const QString AES;
extern const QString TILSO;
extern const QString TAP;
extern const QString CONNECTING;
extern const QString RECONNECTING;
extern const QString CONNECTED;
extern const QString DISCONNECTING;
extern const QString DISCONNECTED;
extern const QString CANCELING; // "cancelling"
extern const QString WPATKIP;
extern const QString WPAAES;
extern const QString WPA2TKIP;
extern const QString WPA2AES;
extern const QString WEPNOCIPHER;
extern const QString NOSECURITYTYPE;
extern const QString ON;
extern const QString OFF;
extern const QString IDLE;
extern const QString CHECKING;
extern const QString NOUPDATE;
extern const QString LOADING;
extern const QString INSTALLING;
extern const QString UPDATED;
extern const QString UPDATEFAILED_LOWBAT;
extern const QString UPDATEFAILED_NONET;
extern const QString UPDATEFAILED_DL_FAIL;
extern const QString UPDATEFAILED_FAIL;
extern const QString UPDATEFAILED_RECOVER;
extern const QString RETURN_CODE_OK;
extern const QString RETURN_CODE_UNSUPPORTED_METHOD;
extern const QString RETURN_CODE_BUSY;
extern const QString RETURN_CODE_ERROR;

} // namespace ValuesNames

#endif // VALUESNAMES_H
