/*
 * Shared drawing and saving helpers for the image generator. Both save functions build the path
 * and write the log line the same way, and differ only in the PNG encoder they call. Each ImageSet
 * built at file scope appends itself to one function-local list during static initialisation. main
 * draws every listed set after its own images.
 */
#include "ImageKit.h"

#include "PngWriter.h"

#include <QLinearGradient>
#include <QPainter>

QImage blank(int width, int height)
{
    // Premultiplied ARGB filled transparent, so any pixel a drawing leaves untouched stays fully
    // see-through.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {
bool saveWith(const std::function<bool(const QString &path)> &write, const QImage &image,
              const QString &folder, const QString &name, QTextStream &log)
{
    const QString path = folder + QLatin1Char('/') + name;
    const bool ok = write(path);
    log << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << " x " << image.height() << ")\n";
    return ok;
}
} // namespace

bool save(const QImage &image, const QString &folder, const QString &name, QTextStream &log)
{
    return saveWith([&image](const QString &path) { return image.save(path, "PNG"); }, image, folder, name,
                    log);
}

bool saveOpaque(const QImage &image, const QString &folder, const QString &name, QTextStream &log)
{
    return saveWith([&image](const QString &path) { return PngWriter::writeUnfiltered(image, path); }, image,
                    folder, name, log);
}

QImage fieldBackground(const QColor &fill, const QColor &border)
{
    QImage image = blank(40, 30);
    QPainter p(&image);
    p.fillRect(image.rect(), border);
    p.fillRect(image.rect().adjusted(1, 1, -1, -1), fill);
    QLinearGradient inner(0, 1, 0, 8);
    inner.setColorAt(0, QColor(0, 0, 0, 90));
    inner.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(1, 1, 38, 7), inner);
    return image;
}

namespace {
// A function-local static exists before the first ImageSet constructor in any source file appends
// to it, which a namespace-scope list would not guarantee.
QList<const ImageSet *> &registry()
{
    static QList<const ImageSet *> sets;
    return sets;
}
} // namespace

ImageSet::ImageSet(const char *name_, Draw draw_) : name(name_), draw(std::move(draw_))
{
    registry().append(this);
}

const QList<const ImageSet *> &ImageSet::all()
{
    return registry();
}
