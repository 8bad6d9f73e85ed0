// Compares the PNG pictures of two folders, matched by their path below the folder, pixel by pixel. Prints
// each picture that differs (its size, or how many pixels differ and where), each that is missing on one
// side, and a summary; with a third folder it also writes, per differing picture, the after picture with the
// differing pixels marked in magenta. Exit code 0 when every picture is the same, 1 otherwise.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QTextStream>

namespace {
QSet<QString> pictures(const QString &folder)
{
    QSet<QString> names;
    // From an absolute folder: QDir::relativeFilePath gives a relative path back unchanged.
    const QDir root(QDir(folder).absolutePath());
    QDirIterator it(root.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names.insert(root.relativeFilePath(it.next()));
    }
    return names;
}

// The number of differing pixels and their bounding box; the marked picture when asked for.
int compare(const QImage &before, const QImage &after, QRect &box, QImage *marked)
{
    int count = 0;
    for (int y = 0; y < before.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(after.constScanLine(y));
        for (int x = 0; x < before.width(); ++x) {
            if (a[x] != b[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
                if (marked) {
                    marked->setPixel(x, y, qRgb(255, 0, 255));
                }
            }
        }
    }
    return count;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        out << "usage: tilso-picture-diff BEFORE_FOLDER AFTER_FOLDER [DIFF_FOLDER]\n";
        return 2;
    }
    const QString beforeFolder = args.at(1);
    const QString afterFolder = args.at(2);
    const QString diffFolder = args.value(3);
    const QSet<QString> before = pictures(beforeFolder);
    const QSet<QString> after = pictures(afterFolder);
    QStringList names = (before + after).values();
    names.sort();

    int same = 0;
    int differing = 0;
    for (const QString &name : qAsConst(names)) {
        if (!before.contains(name) || !after.contains(name)) {
            out << name << ": only " << (before.contains(name) ? "before" : "after") << "\n";
            ++differing;
            continue;
        }
        const QImage a =
            QImage(beforeFolder + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
        const QImage b = QImage(afterFolder + QLatin1Char('/') + name).convertToFormat(QImage::Format_ARGB32);
        if (a.size() != b.size()) {
            out << name << ": size " << a.width() << "x" << a.height() << " became " << b.width() << "x"
                << b.height() << "\n";
            ++differing;
            continue;
        }
        QRect box;
        QImage marked = b;
        const int count = compare(a, b, box, diffFolder.isEmpty() ? nullptr : &marked);
        if (count == 0) {
            ++same;
            continue;
        }
        ++differing;
        out << name << ": " << count << " pixels differ within x " << box.left() << "-" << box.right()
            << ", y " << box.top() << "-" << box.bottom() << "\n";
        if (!diffFolder.isEmpty()) {
            const QString path = diffFolder + QLatin1Char('/') + name;
            QDir().mkpath(QFileInfo(path).path());
            marked.save(path);
        }
    }
    out << same << " pictures the same, " << differing << " different\n";
    return differing == 0 ? 0 : 1;
}
