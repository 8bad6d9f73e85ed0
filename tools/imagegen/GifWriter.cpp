/*
 * Writes an endlessly looping animated GIF whose frames are mapped onto one fixed 256-colour
 * palette. addFrame() stores RGB32 copies and their delays, and write() emits the header, the
 * global palette and the loop block, then for each frame a control block, a descriptor and
 * encodeFrame()'s data, and saves the result. encodeFrame() does no real compression: each pixel
 * becomes its own 9-bit literal code, with clear codes placed so that the code width never grows.
 * Every frame is written with the first frame's width and height.
 */
#include "GifWriter.h"

#include <QFile>

#include <climits>

namespace {
constexpr int MIN_CODE_SIZE = 8;
constexpr int CLEAR_CODE = 1 << MIN_CODE_SIZE;
constexpr int END_CODE = CLEAR_CODE + 1;
// Literals 0 to 255 plus the clear code 256 and the end code 257 need 9 bits. After a clear, the
// decoder adds a table entry for each code after the first, so 250 literals take its table from
// 258 to 507, below the 512 at which it would widen.
constexpr int CODE_BITS = MIN_CODE_SIZE + 1;
// Literal codes between two clear codes, so that the decoder's table never needs a wider code.
constexpr int CODES_PER_CLEAR = 250;

// Little-endian: 300 is written as the bytes 44 then 1.
void putShort(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

// Packs 9-bit codes least significant bit first: put(256) emits 0 and keeps 1 bit, then put(5)
// makes the buffer 11 and emits 11. At most 16 bits are ever buffered.
class BitPacker
{
public:
    void put(int code)
    {
        mBuffer |= quint32(code) << mBits;
        mBits += CODE_BITS;
        while (mBits >= 8) {
            mBytes.append(char(mBuffer & 0xff));
            mBuffer >>= 8;
            mBits -= 8;
        }
    }
    QByteArray finish()
    {
        // The last partial byte is written with zero bits above the code bits.
        if (mBits > 0) {
            mBytes.append(char(mBuffer & 0xff));
        }
        return mBytes;
    }

private:
    QByteArray mBytes;
    quint32 mBuffer = 0;
    int mBits = 0;
};
} // namespace

GifWriter::GifWriter(const QVector<QRgb> &palette) : mPalette(palette)
{
    // Padded with black because the header always declares 256 colours.
    while (mPalette.size() < 256) {
        mPalette.append(qRgb(0, 0, 0));
    }
}

void GifWriter::addFrame(const QImage &frame, int delayCentiseconds)
{
    // RGB32 lets encodeFrame() read every scanline as QRgb values.
    mFrames.append(frame.convertToFormat(QImage::Format_RGB32));
    mDelays.append(delayCentiseconds);
}

// Uses squared RGB distance and ignores alpha; the strict comparison keeps the lowest index on
// ties.
int GifWriter::nearest(QRgb colour) const
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < mPalette.size(); ++i) {
        const int dr = qRed(colour) - qRed(mPalette[i]);
        const int dg = qGreen(colour) - qGreen(mPalette[i]);
        const int db = qBlue(colour) - qBlue(mPalette[i]);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

QByteArray GifWriter::encodeFrame(const QImage &frame) const
{
    BitPacker packer;
    packer.put(CLEAR_CODE);
    int sinceClear = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (sinceClear == CODES_PER_CLEAR) {
                packer.put(CLEAR_CODE);
                sinceClear = 0;
            }
            packer.put(nearest(line[x]));
            ++sinceClear;
        }
    }
    packer.put(END_CODE);
    const QByteArray data = packer.finish();

    QByteArray out;
    out.append(char(MIN_CODE_SIZE));
    // The data goes out in blocks of at most 255 bytes, each after its length byte: 600 bytes
    // become 255, 255 and 90, and a zero byte ends the list.
    for (int offset = 0; offset < data.size(); offset += 255) {
        const QByteArray block = data.mid(offset, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

bool GifWriter::write(const QString &fileName) const
{
    if (mFrames.isEmpty()) {
        return false;
    }
    const int width = mFrames.first().width();
    const int height = mFrames.first().height();

    QByteArray out("GIF89a");
    putShort(out, width);
    putShort(out, height);
    out.append(char(0xf7)); // global colour table of 256 entries, 8 bits per primary
    out.append(char(0));    // background colour index
    out.append(char(0));    // no aspect ratio
    for (QRgb colour : mPalette) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    // Loop forever.
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    putShort(out, 0);
    out.append(char(0));

    for (int i = 0; i < mFrames.size(); ++i) {
        out.append("\x21\xf9\x04", 3);
        out.append(char(0x04)); // disposal: leave in place, no transparency
        // The delay is in hundredths of a second.
        putShort(out, mDelays.at(i));
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2c));
        putShort(out, 0);
        putShort(out, 0);
        putShort(out, width);
        putShort(out, height);
        out.append(char(0)); // no local colour table, not interlaced
        out.append(encodeFrame(mFrames.at(i)));
    }
    out.append(char(0x3b));

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    // Succeeds only when every byte was written.
    return file.write(out) == out.size();
}
