#ifndef IMAGEKIT_H
#define IMAGEKIT_H

// What every drawing of the image generator shares: the palette, a transparent canvas, saving, and the
// registry through which a source file of its own adds a set of images.
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QTextStream>

#include <functional>

namespace ImageKit {
const QColor ACCENT(70, 188, 232);
const QColor GROUND_TOP(27, 45, 56);
const QColor GROUND_BOTTOM(12, 22, 30);
const QColor DIM_BAR(45, 68, 84);
const QColor LIGHT(222, 230, 234);
const QString WORDMARK_FAMILY = QStringLiteral("Liberation Sans");
} // namespace ImageKit

using namespace ImageKit;

QImage blank(int width, int height);
bool save(const QImage &image, const QString &folder, const QString &name, QTextStream &log);
// An opaque picture that the application decodes while it starts: an RGB PNG that decodes fast
// (PngWriter).
bool saveOpaque(const QImage &image, const QString &folder, const QString &name, QTextStream &log);
// A text field: the fill inside a thin border, with a soft inner shadow along the top, drawn for a
// 4-pixel border-image slice.
QImage fieldBackground(const QColor &fill, const QColor &border);

// A set of images drawn by one source file: a file-scope ImageSet registers itself.
struct ImageSet
{
    using Draw = std::function<bool(const QString &folder, QTextStream &log)>;
    ImageSet(const char *name, Draw draw);
    static const QList<const ImageSet *> &all();

    const char *name;
    Draw draw;
};

#endif // IMAGEKIT_H
