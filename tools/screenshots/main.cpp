// Renders the application's screens and dialog pages, laid out as the application lays them out, in several
// languages, so that the look can be checked by eye without a speaker. Each scene registers itself from its
// own source file.
#include "ScreenshotStage.h"
#include "StyleSheetFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QStyleFactory>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(
        QStyleFactory::create(QStringLiteral("Windows"))); // the application's widget style
    QTextStream log(stdout);
    if (argc < 2) {
        log << "usage: tilso_screenshots OUTPUT_FOLDER [LOCALE...]   (default: en_US de_DE ja_JP th_TH)\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QStringList locales;
    for (int i = 2; i < argc; ++i) {
        locales << QString::fromLocal8Bit(argv[i]);
    }
    if (locales.isEmpty()) {
        locales << QStringLiteral("en_US") << QStringLiteral("de_DE") << QStringLiteral("ja_JP")
                << QStringLiteral("th_TH");
    }
    if (!loadStyleSheetsForTests()) {
        log << "style sheets missing\n";
        return 1;
    }
    bool ok = true;
    {
        ScreenshotStage stage(folder, log);
        for (const QString &locale : locales) {
            if (!stage.setLanguage(locale)) {
                ok = false;
                continue;
            }
            for (const ScreenshotScene *scene : ScreenshotScene::all()) {
                if (!scene->run(stage)) {
                    log << "scene " << scene->name << " failed in " << locale << "\n";
                    ok = false;
                }
            }
        }
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            ok &= screen.save(folder + QStringLiteral("/screen.png"));
        }
    }
    return ok ? 0 : 1;
}
