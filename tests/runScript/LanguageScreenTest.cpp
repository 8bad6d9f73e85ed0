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

// Xlib's macros clash with Qt's names: its key symbols come after every Qt header.
#include <X11/keysym.h>

// The real program on a display without a window manager, as a person uses it: a language other than the
// installed English is chosen with the keyboard, OK is pressed with the mouse or with Return, and nothing
// else happens; the licence screen must follow on its own.
class LanguageScreenTest : public QObject
{
    Q_OBJECT
private slots:
    void okShowsTheLicence_data();
    void okShowsTheLicence();

private:
    // The main window's client area as the screen shows it.
    static QImage clientArea(const QRect &client);
    // Waits until the client area shows a picture other than the one given, the same twice in a row 300 ms
    // apart; a null picture when that does not come within 30 s.
    static QImage settledClientArea(const QRect &client, const QImage &before = QImage());
};

namespace {
constexpr int CLIENT_WIDTH = 800;
constexpr int CLIENT_HEIGHT = 600;
// The OK button's centre in the client area.
const QPoint OK_BUTTON(400, 513);
} // namespace

QImage LanguageScreenTest::clientArea(const QRect &client)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, client.x(), client.y(), client.width(), client.height())
        .toImage();
}

QImage LanguageScreenTest::settledClientArea(const QRect &client, const QImage &before)
{
    QElapsedTimer waited;
    waited.start();
    QImage last = clientArea(client);
    while (waited.elapsed() < TestWaits::EVENT_MS) {
        QTest::qWait(300);
        const QImage now = clientArea(client);
        if (now == last && now != before) {
            return now;
        }
        last = now;
    }
    return QImage();
}

void LanguageScreenTest::okShowsTheLicence_data()
{
    QTest::addColumn<int>("keySymbol"); // the arrow key that moves from English to the language
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("byClick"); // OK clicked, else Return on the focused OK

    // The rows run Dansk, Deutsch, English, ..., 한국어, 日本語: the fonts of the set-up are installed.
    QTest::newRow("Deutsch, OK clicked") << int(XK_Up) << 1 << true;
    QTest::newRow("Deutsch, Return") << int(XK_Up) << 1 << false;
    QTest::newRow("Japanese, OK clicked") << int(XK_Down) << 12 << true;
    QTest::newRow("Japanese, Return") << int(XK_Down) << 12 << false;
}

void LanguageScreenTest::okShowsTheLicence()
{
    QFETCH(int, keySymbol);
    QFETCH(int, steps);
    QFETCH(bool, byClick);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    X11Windows windows;
    QVERIFY(windows.isValid());
    ScreenPictures pictures(QStringLiteral("language-screen"));

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = ProgramEnvironment::withPrivateFolder(home.path());
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US"));
    environment.remove(QStringLiteral("LC_ALL"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // TILSO_PROGRAM runs another build of the program (a Release build, say).
    program.start(qEnvironmentVariable("TILSO_PROGRAM", QStringLiteral(TILSO_PROGRAM)), QStringList());
    QVERIFY(program.waitForStarted());

    // The language screen: the main window mapped, the splash gone.
    QRect client;
    QElapsedTimer waited;
    waited.start();
    while (client.isNull()) {
        QVERIFY2(program.state() == QProcess::Running, program.readAll().constData());
        QVERIFY2(waited.elapsed() < 60000, "the language screen did not show");
        QTest::qWait(100);
        bool splash = false;
        X11Windows::TopLevel main;
        for (const X11Windows::TopLevel &window : windows.topLevels(program.processId())) {
            if (window.viewable && window.splash) {
                splash = true;
            } else if (window.viewable && window.geometry.height() > main.geometry.height()) {
                main = window;
            }
        }
        if (!splash && main.geometry.width() == CLIENT_WIDTH) {
            // The menu bar lies above the client area.
            client = QRect(main.geometry.left(), main.geometry.bottom() + 1 - CLIENT_HEIGHT, CLIENT_WIDTH,
                           CLIENT_HEIGHT);
        }
    }
    const QImage english = settledClientArea(client);
    QVERIFY(!english.isNull());

    // Tab takes the focus to the list, the arrows move the highlight, Tab brings the focus back to OK.
    QVERIFY(windows.pressKey(XK_Tab));
    for (int i = 0; i < steps; ++i) {
        QVERIFY(windows.pressKey(static_cast<unsigned long>(keySymbol)));
    }
    QVERIFY(windows.pressKey(XK_Tab));
    if (byClick) {
        // The pointer comes to rest on OK before the click, as a person's does.
        QVERIFY(windows.movePointer(client.topLeft() + OK_BUTTON));
    }
    const QImage chosen = settledClientArea(client, english);
    QVERIFY2(!chosen.isNull(), "the highlighted language's texts did not show");
    pictures.take(QStringLiteral("chosen"));

    QVERIFY(byClick ? windows.click(client.topLeft() + OK_BUTTON) : windows.pressKey(XK_Return));
    // No further input: the licence replaces the language screen on its own.
    double shared = 1.0;
    waited.restart();
    while (shared > 0.85 && waited.elapsed() < TestWaits::EVENT_MS) {
        QTest::qWait(100);
        shared = ScreenPictures::shareMatching(clientArea(client), QRect(QPoint(), client.size()), chosen);
    }
    pictures.take(QStringLiteral("after-ok"));
    QVERIFY2(shared <= 0.85, "the language screen stayed after OK");

    program.terminate();
    QVERIFY(program.waitForFinished(TestWaits::EVENT_MS));
}

QTEST_MAIN(LanguageScreenTest)
#include "LanguageScreenTest.moc"
