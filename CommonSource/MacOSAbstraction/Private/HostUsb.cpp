/*
 * Maps system and libusb error numbers onto the USB layer's return codes, and formats codes,
 * device ids and data bytes for the log. Any libusb code not listed falls to EIO, so every failure
 * still carries ERROR_BASE. The formatters only read their input and build text.
 */
#include "HostUsb.h"

#include <libusb.h>

#include <cerrno>

namespace OrvexCommon {

const HostUsb::ReturnCode HostUsb::NO_DEVICE = HostUsb::ERROR_BASE | ENODEV;
const HostUsb::ReturnCode HostUsb::PIPE_STALLED = HostUsb::ERROR_BASE | EPIPE;

// Zero must stay SUCCESS rather than become a bare ERROR_BASE, so an error number of 0 never reads
// as a failure.
HostUsb::ReturnCode HostUsb::FromErrno(int error)
{
    return error == 0 ? SUCCESS : ERROR_BASE | quint32(error);
}

HostUsb::ReturnCode HostUsb::FromLibusb(int error)
{
    switch (error) {
    case LIBUSB_SUCCESS:
        return SUCCESS;
    case LIBUSB_ERROR_INVALID_PARAM:
        return FromErrno(EINVAL);
    case LIBUSB_ERROR_ACCESS:
        return FromErrno(EACCES);
    case LIBUSB_ERROR_NO_DEVICE:
        return NO_DEVICE;
    case LIBUSB_ERROR_NOT_FOUND:
        return FromErrno(ENOENT);
    case LIBUSB_ERROR_BUSY:
        return FromErrno(EBUSY);
    case LIBUSB_ERROR_TIMEOUT:
        return FromErrno(ETIMEDOUT);
    case LIBUSB_ERROR_OVERFLOW:
        return FromErrno(EOVERFLOW);
    case LIBUSB_ERROR_PIPE:
        return PIPE_STALLED;
    case LIBUSB_ERROR_INTERRUPTED:
        return FromErrno(EINTR);
    case LIBUSB_ERROR_NO_MEM:
        return FromErrno(ENOMEM);
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return FromErrno(ENOSYS);
    // Any other libusb code, including ones this switch does not list, becomes EIO.
    default:
        return FromErrno(EIO);
    }
}

QString HostUsb::FormatReturnCode(ReturnCode code)
{
    // Going through qint32 sign-extends because every failure has bit 31 set: 0xE0000005 becomes
    // 0xFFFFFFFFE0000005 and prints as ffffffffe0000005, while SUCCESS prints as 00000000.
    const qint64 widened = qint32(code);
    return QStringLiteral("%1").arg(quint64(widened), 8, 16, QLatin1Char('0'));
}

QString HostUsb::FormatDevice(ushort vendorId, ushort productId)
{
    return QStringLiteral("0x%1/0x%2")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'));
}

QString HostUsb::FormatData(const QByteArray &data)
{
    const int shown = 30;
    QString text;
    for (int i = 0; i < data.size() && i < shown; ++i) {
        if (i > 0) {
            text += QLatin1Char(' ');
        }
        text += QStringLiteral("%1").arg(uchar(data.at(i)), 2, 16, QLatin1Char('0'));
    }
    // A 31-byte input shows its first 30 bytes and then "..." with no blank before it; exactly 30
    // bytes shows no "...".
    if (data.size() > shown) {
        text += QStringLiteral("...");
    }
    return text;
}

} // namespace OrvexCommon
