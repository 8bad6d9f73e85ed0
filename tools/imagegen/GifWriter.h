#ifndef GIFWRITER_H
#define GIFWRITER_H

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QVector>

// Writes a looping animated GIF from frames drawn with a small fixed palette. Qt reads GIF but cannot
// write it. Pixels are mapped to the nearest palette colour; the LZW stream uses literal codes only
// (with a clear code before the table would grow), which every decoder reads.
class GifWriter
{
public:
    // At most 256 colours.
    explicit GifWriter(const QVector<QRgb> &palette);

    void addFrame(const QImage &frame, int delayCentiseconds);
    bool write(const QString &fileName) const;

private:
    int nearest(QRgb colour) const;
    QByteArray encodeFrame(const QImage &frame) const;

    QVector<QRgb> mPalette;
    QList<QImage> mFrames;
    QList<int> mDelays;
};

#endif // GIFWRITER_H
