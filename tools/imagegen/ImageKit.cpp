#include "ImageKit.h"

QImage blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool save(const QImage &image, const QString &folder, const QString &name, QTextStream &log)
{
    const QString path = folder + QLatin1Char('/') + name;
    const bool ok = image.save(path, "PNG");
    log << (ok ? "wrote " : "FAILED ") << path << " (" << image.width() << " x " << image.height() << ")\n";
    return ok;
}

namespace {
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
