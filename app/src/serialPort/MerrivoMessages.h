#ifndef MERRIVOMESSAGES_H
#define MERRIVOMESSAGES_H

#include <QByteArray>

// The console dialect of the speaker and the framing of its lines. All comparisons are byte-exact.
namespace MerrivoMessages {
extern const QByteArray GO_TO_TILSO_MODE;
extern const QByteArray TO_MERRIVO_TERMINATOR;
extern const QByteArray FROM_MERRIVO_TERMINATOR;
extern const QByteArray TILSO_MESSAGE_RESPONSE_TERMINATOR;
extern const QByteArray TILSO_GET_MODE_RESPONSE;
extern const QByteArray TAP_HUH;
extern const QByteArray LPM_NO_POWER_NO_BATTERY;
extern const QByteArray LPM_NO_POWER_WEAK_BATTERY;
extern const QByteArray TAP_GET_MERRIVO_VERSION;
extern const QByteArray TAP_REPLY_MERRIVO_VERSION_STRING;
extern const QByteArray TAP_REPLY_EMPTY_MERRIVO_VERSION;
extern const QByteArray TAP_REPLY_BROKEN_BCO_VERSION_STRING;
// "mfg 15," followed directly by the firmware update address.
extern const QByteArray TAP_SET_MERRIVO_UPDATE_URL;
} // namespace MerrivoMessages

#endif // MERRIVOMESSAGES_H
