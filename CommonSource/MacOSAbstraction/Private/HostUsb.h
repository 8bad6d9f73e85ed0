#ifndef HOSTUSB_H
#define HOSTUSB_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace OrvexCommon {

// Return codes of the USB layer and the texts the log shows for them. A code is 0 for success or
// 0xE0000000 with the system's error number, so that every failure has its top bit set.
class HostUsb
{
public:
    using ReturnCode = quint32;

    static const ReturnCode SUCCESS = 0;
    static const ReturnCode ERROR_BASE = 0xE0000000u;
    // The device has gone away.
    static const ReturnCode NO_DEVICE;
    // The endpoint stalled.
    static const ReturnCode PIPE_STALLED;

    static ReturnCode FromErrno(int error);
    static ReturnCode FromLibusb(int error);

    // Lower-case hexadecimal, widened to signed 64 bits first, at least 8 digits: "ffffffffe0000013".
    static QString FormatReturnCode(ReturnCode code);
    // "0x0a12/0x0001".
    static QString FormatDevice(ushort vendorId, ushort productId);
    // Bytes as two hexadecimal digits separated by blanks; at most 30, then "...".
    static QString FormatData(const QByteArray &data);
};

} // namespace OrvexCommon

#endif // HOSTUSB_H
