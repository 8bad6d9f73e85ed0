#include "GoodbyeLife.h"
#include "MainWindow.h"
#include "ScreenBuilder.h"
#include "SplashScreen.h"
#include "TestWaits.h"
#include "TilsoLifeCycle.h"

#include <QCloseEvent>
#include <QPointer>
#include <QProcess>
#include <QPropertyAnimation>
#include <QWindow>
#include <QtTest>

#include <csignal>

// The process's whole life as main runs it, interrupted by the desktop. A close request to the splash (what
// a window manager sends on Alt+F4), during its fade-in or once the build is done, is refused: the start-up
// reaches the language screen and the splash is freed only after its fade-out. A hang-up (a closed
// terminal) ends the life as its close box does, unless the process was started with it ignored (nohup).
// A life builds the screens once per process, so each case runs in a process of its own: this executable,
// started with HELPER_SWITCH and the case's name. It prints what it saw as one line of facts.
class tst_TilsoLifeCycleInterrupted : public QObject
{
    Q_OBJECT
private slots:
    void lifeInterrupted_data();
    void lifeInterrupted();
};

namespace {
const char *const HELPER_SWITCH = "--interrupted-life";

QString fact(const char *name, bool value)
{
    return QStringLiteral(" %1=%2").arg(QLatin1String(name)).arg(int(value));
}

// Sends the splash a close request as the window manager's would come, at the moment the case names: while
// it fades in (at the first pass of the event loop that finds the fade-in running), or right after the
// build.
class SplashCloseRequest : public QObject
{
public:
    explicit SplashCloseRequest(bool afterTheBuild) : mAfterTheBuild(afterTheBuild)
    {
        mFinder.setObjectName(QStringLiteral("splashFinder"));
        mFinder.setInterval(0);
        connect(&mFinder, &QTimer::timeout, this, &SplashCloseRequest::find);
        mFinder.start();
    }

    QString facts() const
    {
        return fact("sent", mSent) + fact("fadingIn", mFadingIn) + fact("keptOpen", mKeptOpen) +
               fact("freedAfterFadeOut", mFreedAfterFadeOut);
    }

private:
    void find()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *splash = qobject_cast<SplashScreen *>(widget);
            if (!splash) {
                continue;
            }
            if (mAfterTheBuild) {
                mFinder.stop();
                watch(splash);
                // Connected after the builder: runs once the build has returned.
                connect(splash, &SplashScreen::sigInitalizeTilso, this, [this] { send(); });
            } else if (fadeIn(splash)->state() == QAbstractAnimation::Running) {
                mFinder.stop();
                watch(splash);
                send();
            }
            return;
        }
    }

    static QPropertyAnimation *fadeIn(SplashScreen *splash)
    {
        return splash->findChild<QPropertyAnimation *>(QStringLiteral("fadeInAnimation"));
    }

    void watch(SplashScreen *splash)
    {
        mSplash = splash;
        connect(splash->findChild<QPropertyAnimation *>(QStringLiteral("fadeOutAnimation")),
                &QAbstractAnimation::finished, this, [this] { mFadedOut = true; });
        connect(splash, &QObject::destroyed, this, [this] { mFreedAfterFadeOut = mFadedOut; });
    }

    void send()
    {
        mSent = true;
        mFadingIn =
            !ScreenBuilder::getMainWindow() && fadeIn(mSplash)->state() == QAbstractAnimation::Running;
        QCloseEvent close;
        QCoreApplication::sendEvent(mSplash->windowHandle(), &close);
        mKeptOpen = mSplash && mSplash->isVisible();
    }

    const bool mAfterTheBuild;
    QTimer mFinder;
    QPointer<SplashScreen> mSplash;
    bool mSent = false;
    bool mFadingIn = false;
    bool mKeptOpen = false;
    bool mFadedOut = false;
    bool mFreedAfterFadeOut = false;
};

bool hangUpIgnored()
{
    struct sigaction current = {};
    return ::sigaction(SIGHUP, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// One life of the named case; prints its facts and returns the life's exit code.
int runLife(const QString &name)
{
    const bool hangUp = name.startsWith(QLatin1String("hang-up"));
    if (name == QLatin1String("hang-up ignored")) {
        // As nohup starts a program.
        ::signal(SIGHUP, SIG_IGN);
    }
    std::unique_ptr<SplashCloseRequest> request;
    if (!hangUp) {
        request =
            std::make_unique<SplashCloseRequest>(name == QLatin1String("splash closed after the build"));
    }
    bool reachedLanguage = false;
    bool windowEnabled = false;
    bool ignoredOnAScreen = false;
    const GoodbyeLife life(QStringLiteral("tst_TilsoLifeCycleInterrupted"),
                           [&](MainWindow *window, const QString &) {
                               reachedLanguage = true;
                               // Handed over: the main window takes input (it is disabled until then).
                               windowEnabled = window->isEnabled();
                               if (!hangUp) {
                                   window->close();
                                   return;
                               }
                               ignoredOnAScreen = hangUpIgnored();
                               ::raise(SIGHUP);
                               // Still here when it is ignored: the close box ends the life.
                               if (ignoredOnAScreen) {
                                   window->close();
                               }
                           });
    QString facts = QStringLiteral("code=%1").arg(life.code) + fact("stuck", life.stuck) +
                    fact("language", reachedLanguage) + fact("enabled", windowEnabled) +
                    fact("bye", life.sentUpToBye.value(life.sentUpToBye.size() - 1) == QLatin1String("Bye")) +
                    fact("listGone", life.listGone);
    facts += hangUp ? fact("hangUpIgnored", ignoredOnAScreen)
                    : request->facts() + fact("freedWhileRunning", life.splashFreedWhileRunning);
    QTextStream(stdout) << facts << Qt::endl;
    return life.code;
}
} // namespace

void tst_TilsoLifeCycleInterrupted::lifeInterrupted_data()
{
    QTest::addColumn<QString>("facts");
    const QString ended = QStringLiteral("code=0 stuck=0 language=1 enabled=1 bye=1 listGone=1");
    // Refused, the request leaves the splash on the screen, and the start-up goes on; the splash is freed
    // once it has faded out, while the program runs (not in the tear-down).
    QTest::newRow("splash closed while it fades in")
        << ended + QStringLiteral(" sent=1 fadingIn=1 keptOpen=1 freedAfterFadeOut=1 freedWhileRunning=1");
    QTest::newRow("splash closed after the build")
        << ended + QStringLiteral(" sent=1 fadingIn=0 keptOpen=1 freedAfterFadeOut=1 freedWhileRunning=1");
    // The goodbye, then the tear-down and 0; killed by the signal, the process would print nothing.
    QTest::newRow("hang-up") << ended + QStringLiteral(" hangUpIgnored=0");
    QTest::newRow("hang-up ignored") << ended + QStringLiteral(" hangUpIgnored=1");
}

void tst_TilsoLifeCycleInterrupted::lifeInterrupted()
{
    QFETCH(QString, facts);
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationFilePath(),
                 {QLatin1String(HELPER_SWITCH), QString::fromLatin1(QTest::currentDataTag())});
    // Well beyond the life's own watchdog, so that a stuck life reports itself.
    const bool finished = helper.waitForFinished(4 * TestWaits::EVENT_MS);
    if (!finished) {
        helper.kill();
        helper.waitForFinished();
    }
    QVERIFY2(finished, "the life in its own process did not end");
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(helper.readAllStandardOutput().trimmed()), facts);
}

int main(int argc, char *argv[])
{
    // As the program's own main makes it.
    TilsoLifeCycle::setApplicationAttributes();
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], HELPER_SWITCH) == 0) {
        return runLife(QString::fromLatin1(argv[2]));
    }
    tst_TilsoLifeCycleInterrupted test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TilsoLifeCycleInterrupted.moc"
