#include "ScreenPictures.h"

#include <QDir>
#include <QGuiApplication>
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
    if (!enabled() || !screen || !QDir().mkpath(mFolder)) {
        return QString();
    }
    const QString path =
        QStringLiteral("%1/%2-%3.png").arg(mFolder).arg(++mCount, 2, 10, QLatin1Char('0')).arg(what);
    if (!screen->grabWindow(0).save(path)) {
        return QString();
    }
    mTaken.append(path);
    return path;
}
