/*
 * Saves numbered grabs of the whole primary screen into a folder taken from
 * TILSO_ROAD_SCREENSHOTS, and measures how far an area of a grab matches a picture by sampling a
 * pixel grid.
 */
#include "ScreenPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

ScreenPictures::ScreenPictures(const QString &name)
{
    const QString root = qEnvironmentVariable("TILSO_ROAD_SCREENSHOTS");
    if (!root.isEmpty()) {
        mFolder = root + QLatin1Char('/') + name;
    }
}

QString ScreenPictures::take(const QString &what)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // Returns empty without a folder, without a primary screen or when the folder cannot be made;
    // in each of these cases the counter is not advanced.
    if (!enabled() || !screen || !QDir().mkpath(mFolder)) {
        return QString();
    }
    // The counter is bumped before formatting and padded to two digits, so the third picture named
    // "splash" becomes "<folder>/03-splash.png". A failed save still uses up its number.
    const QString path =
        QStringLiteral("%1/%2-%3.png").arg(mFolder).arg(++mCount, 2, 10, QLatin1Char('0')).arg(what);
    if (!screen->grabWindow(0).save(path)) {
        return QString();
    }
    mTaken.append(path);
    return path;
}

double ScreenPictures::shareMatching(const QImage &screen, const QRect &area, const QImage &picture)
{
    int matching = 0;
    int samples = 0;
    // Samples start at 8 and step by 16. For example, a 40 by 40 area is sampled at x 8 and 24 and
    // at y 8 and 24, which makes four points.
    for (int y = 8; y < area.height(); y += 16) {
        for (int x = 8; x < area.width(); x += 16) {
            const QColor shown = screen.pixelColor(area.topLeft() + QPoint(x, y));
            const QColor drawn = picture.pixelColor(x, y);
            ++samples;
            matching += qAbs(shown.red() - drawn.red()) <= 2 && qAbs(shown.green() - drawn.green()) <= 2 &&
                        qAbs(shown.blue() - drawn.blue()) <= 2;
        }
    }
    // An area narrower or lower than 9 pixels has no sample and yields 0.
    return samples ? double(matching) / samples : 0.0;
}
