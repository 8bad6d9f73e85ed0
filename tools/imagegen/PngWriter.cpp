/*
 * Encodes a QImage as a minimal PNG. Each row is converted to 8-bit RGB, given a zero filter byte
 * and deflated through qCompress. The result is packed into IHDR, IDAT and IEND chunks after the
 * signature. chunk frames each payload with its length and a checksum from crc32, and
 * writeUnfiltered writes the finished bytes in one call.
 */
#include "PngWriter.h"

#include <QFile>
#include <QtEndian>

#include <array>

namespace {
constexpr int COMPRESSION_LEVEL = 9;
constexpr char RGB_COLOUR_TYPE = 2;
constexpr char FILTER_NONE = 0;

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return bytes;
}
} // namespace

bool PngWriter::writeUnfiltered(const QImage &image, const QString &fileName)
{
    const QByteArray png = encodeUnfiltered(image);
    QFile file(fileName);
    // A null image yields an empty array, and the short-circuit returns false before the file is
    // opened, so no file is created; a short write also counts as failure.
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

QByteArray PngWriter::encodeUnfiltered(const QImage &image)
{
    if (image.isNull()) {
        return QByteArray();
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray rows;
    // Each row is one filter byte plus three bytes per pixel; 800 x 600 gives 600 x 2401 =
    // 1,440,600 bytes.
    rows.reserve(rgb.height() * (1 + rgb.width() * 3));
    for (int y = 0; y < rgb.height(); ++y) {
        rows.append(FILTER_NONE);
        rows.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    }
    // qCompress writes the uncompressed length before the zlib stream that PNG stores.
    const QByteArray zlibStream = qCompress(rows, COMPRESSION_LEVEL).mid(4);

    QByteArray header = bigEndian(quint32(rgb.width())) + bigEndian(quint32(rgb.height()));
    header.append(char(8)); // bits per channel
    header.append(RGB_COLOUR_TYPE);
    header.append(3, char(0)); // deflate, adaptive filtering, no interlace
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlibStream) +
           chunk("IEND", QByteArray());
}

QByteArray PngWriter::chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    // The length counts only the data, while the CRC covers type and data; for IEND the length is
    // 0 and the CRC is taken over the four type letters alone.
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

quint32 PngWriter::crc32(const QByteArray &bytes)
{
    // Built once, on the first call only.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}
