/*
 * Defines the byte strings declared in the header. Each one is a fixed literal except
 * TAP_SET_MERRIVO_UPDATE_URL, which is built once during static initialization by appending
 * TilsoSettings::FIRMWARE_UPDATE_ADDRESS to its prefix.
 */
#include "MerrivoMessages.h"

#include "TilsoSettings.h"

namespace MerrivoMessages {
const QByteArray GO_TO_TILSO_MODE("usbs x");
const QByteArray TO_MERRIVO_TERMINATOR("\r");
// Incoming lines end in CR LF, while outgoing ones end in CR alone.
const QByteArray FROM_MERRIVO_TERMINATOR("\r\n");
const QByteArray TILSO_MESSAGE_RESPONSE_TERMINATOR("</methodResp>");
const QByteArray
    TILSO_GET_MODE_RESPONSE("<methodResp><name>GetMode</name><val>tilso</val><ret>ok</ret></methodResp>");
const QByteArray TAP_HUH("?");
const QByteArray LPM_NO_POWER_NO_BATTERY("ERR:1");
const QByteArray LPM_NO_POWER_WEAK_BATTERY("ERR:2");
const QByteArray TAP_GET_MERRIVO_VERSION("vr 16");
// This string is a byte-for-byte prefix of both replies below it.
const QByteArray TAP_REPLY_MERRIVO_VERSION_STRING("BCO image ");
const QByteArray TAP_REPLY_EMPTY_MERRIVO_VERSION("BCO image  boot  cne");
const QByteArray TAP_REPLY_BROKEN_BCO_VERSION_STRING("BCO image I2013031318219423");
const QByteArray TAP_SET_MERRIVO_UPDATE_URL(QByteArray("mfg 15,") + TilsoSettings::FIRMWARE_UPDATE_ADDRESS);
} // namespace MerrivoMessages
