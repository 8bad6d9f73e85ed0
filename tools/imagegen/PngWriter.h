#ifndef PNGWRITER_H
#define PNGWRITER_H

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes an opaque picture as an 8-bit RGB PNG whose rows carry no prediction filter. Qt's writer lets
// libpng choose a filter per row (mostly Paeth), and undoing those filters is most of the decoding time of
// a large picture; a smooth picture compresses as well without them. Alpha is dropped.
class PngWriter
{
public:
    static bool writeUnfiltered(const QImage &image, const QString &fileName);

private:
    static QByteArray encodeUnfiltered(const QImage &image);
    static QByteArray chunk(const char *type, const QByteArray &data);
    static quint32 crc32(const QByteArray &bytes);
};

#endif // PNGWRITER_H
