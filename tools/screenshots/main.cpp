// Takes pictures of the application as it runs, along the main road from the language screen to the
// setup-complete screen with every dialog page on the way, in several languages, so that the look can be
// checked by eye without a speaker. The application can be built once per process: with several languages
// the tool runs itself once per language.
#include "ScreenshotStage.h"
#include "TilsoLifeCycle.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// The application's debug lines and the platform's notes on window features it lacks would drown the
// tool's own report; warnings stay.
void quietMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    QTextStream(stderr) << qFormatLogMessage(type, context, message) << "\n";
}

int runLanguage(const QString &folder, const QString &locale, QTextStream &log)
{
    // A temporary and runtime folder of its own (mode 0700): the application's temporary files stay apart
    // from the user's and from any other run's.
    const QTemporaryDir own;
    if (own.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(own.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own.path()));
    }
    bool ok = true;
    {
        ScreenshotStage stage(folder, locale, log);
        ok = stage.build();
        for (const ScreenshotScene *scene : ScreenshotScene::all()) {
            if (!ok) {
                break;
            }
            ok = scene->run(stage);
            if (!ok) {
                log << "scene " << scene->name << " failed in " << locale << "\n";
            }
        }
    }
    log.flush();
    return ok ? 0 : 1;
}
} // namespace

int main(int argc, char *argv[])
{
    // The application object as the program's own main makes it, with the program's style.
    TilsoLifeCycle::setApplicationAttributes();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication app(argc, argv);
    qInstallMessageHandler(quietMessages);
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
    if (locales.size() == 1) {
        return runLanguage(folder, locales.first(), log);
    }
    bool ok = true;
    for (const QString &locale : locales) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedChannels);
        one.start(QCoreApplication::applicationFilePath(), {folder, locale});
        one.waitForFinished(-1);
        if (one.exitStatus() != QProcess::NormalExit || one.exitCode() != 0) {
            log << "the pictures in " << locale << " failed\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
