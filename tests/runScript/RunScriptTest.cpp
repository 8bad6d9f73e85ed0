#include "ProgramEnvironment.h"
#include "ScreenPictures.h"
#include "TestWaits.h"
#include "X11Windows.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// `bash tools/run.sh` as a person runs it on a desktop (here a virtual display of its own): set-up and build
// (nothing left to do in this built tree), then the real application: its splash, the only window of the
// program on the screen while it shows (the display has no compositing manager, so a transparent window is
// seen), then its main window on the language screen, no other window before the licence, and a close of the
// window ends it with 0. It runs on a display without a window manager (nothing keeps the splash on top) and
// on one under openbox (which frames each window). The application is never taken further (past the licence
// it would install into the machine's folders).
class RunScriptTest : public QObject
{
    Q_OBJECT
private slots:
    void startsTheApplication();
};

void RunScriptTest::startsTheApplication()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    X11Windows windows;
    QVERIFY(windows.isValid());
    ScreenPictures pictures(QStringLiteral("run-script"));
    const QImage splashPicture(QStringLiteral(":/images/splash_full_id.png"));
    QVERIFY(!splashPicture.isNull());

    // A home, temporary and runtime folder of its own (mode 0700): the instance lock and the temporary files
    // stay in there.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = ProgramEnvironment::withPrivateFolder(home.path());
    environment.insert(QStringLiteral("TILSO_BUILD_DIR"), QStringLiteral(TILSO_BUILD_DIR));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"), {QStringLiteral(TILSO_SOURCE_DIR "/tools/run.sh")});
    QVERIFY(run.waitForStarted());
    // The script ends in exec: the application is this process.
    const qint64 pid = run.processId();

    bool splashShown = false;
    bool splashMatched = false;
    QString shownWithSplash;
    QRect splashArea;
    X11Windows::TopLevel main;
    QElapsedTimer mainShownFor;
    QStringList unexpected;
    QElapsedTimer waited;
    waited.start();
    // Set-up and build first (nothing to do), then the splash's 2.6 s; a second past it on the language
    // screen shows that no dialog follows.
    while (!(mainShownFor.isValid() && mainShownFor.elapsed() > 1000)) {
        QVERIFY2(run.state() == QProcess::Running, run.readAll().constData());
        QVERIFY2(waited.elapsed() < 240000, "the application's main window did not show");
        QTest::qWait(50);
        const QList<X11Windows::TopLevel> topLevels = windows.topLevels(pid);
        const bool splashNow =
            std::any_of(topLevels.begin(), topLevels.end(),
                        [](const X11Windows::TopLevel &window) { return window.viewable && window.splash; });
        for (const X11Windows::TopLevel &window : topLevels) {
            if (!window.viewable) {
                continue;
            }
            if (splashNow && !window.splash && shownWithSplash.isEmpty()) {
                const QRect &at = window.geometry;
                shownWithSplash = QStringLiteral("window %1 at %2,%3 %4x%5, %6 ms after the start")
                                      .arg(window.id)
                                      .arg(at.x())
                                      .arg(at.y())
                                      .arg(at.width())
                                      .arg(at.height())
                                      .arg(waited.elapsed());
                pictures.take(QStringLiteral("shown-with-splash"));
            }
            if (window.splash) {
                if (!splashShown) {
                    splashShown = true;
                    splashArea = window.geometry;
                    QVERIFY2(main.id == 0 || !mainShownFor.isValid(),
                             "the splash came after the main window");
                }
            } else if (main.id == 0 || window.id == main.id) {
                main = window; // its latest geometry
            } else if (window.id != main.id && !unexpected.contains(QString::number(window.id))) {
                unexpected << QString::number(window.id);
                pictures.take(QStringLiteral("unexpected-window"));
            }
        }
        // The splash is drawn once its fade-in has begun (no compositor: opacity does not show).
        if (splashNow && !splashMatched) {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            splashMatched = ScreenPictures::shareMatching(screen, splashArea, splashPicture) > 0.95;
            if (splashMatched) {
                pictures.take(QStringLiteral("splash"));
            }
        }
        if (splashShown && !splashNow && main.id != 0 && !mainShownFor.isValid()) {
            mainShownFor.start();
        }
    }
    QVERIFY(splashShown);
    QVERIFY2(shownWithSplash.isEmpty(),
             qPrintable("another window of the program showed with the splash: " + shownWithSplash));
    QVERIFY2(splashMatched, "the splash picture was never on the screen");
    QVERIFY2(unexpected.isEmpty(), "a window opened before the licence");
    QCOMPARE(main.geometry.width(), 800);
    // The splash has left the screen: the main window is drawn where it was.
    pictures.take(QStringLiteral("language"));
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // (Its background and the splash's have much in common: about 60 % of the samples.)
    QVERIFY(ScreenPictures::shareMatching(screen, splashArea, splashPicture) < 0.8);

    // The window manager's close button.
    QVERIFY(windows.requestClose(main.id));
    QVERIFY2(run.waitForFinished(TestWaits::EVENT_MS),
             "the application did not end after its window was closed");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
}

QTEST_MAIN(RunScriptTest)
#include "RunScriptTest.moc"
