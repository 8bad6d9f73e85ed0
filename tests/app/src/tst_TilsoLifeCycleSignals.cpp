#include "GoodbyeLife.h"
#include "LifeWatchdog.h"
#include "MainWindow.h"
#include "ProgramTestMain.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "SplashScreen.h"
#include "TestWaits.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QFile>
#include <QtTest>

#include <csignal>

// SIGTERM and SIGINT (a logout, a kill, Ctrl+C) end the process's life as its close box does: during the
// splash the start-up ends with the tear-down, on a screen the speaker gets its goodbye first, and the life
// ends with 0 and no temporary file left. A process builds at most once, so the splash case runs first.
class tst_TilsoLifeCycleSignals : public QObject
{
    Q_OBJECT
private slots:
    void interruptDuringTheSplashEndsTheStartUp();
    void terminationOnAScreenSaysGoodbye();
};

void tst_TilsoLifeCycleSignals::interruptDuringTheSplashEndsTheStartUp()
{
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    ScriptedSpeaker speaker;
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, QStringLiteral("tst_TilsoLifeCycleSignals"));

    bool raisedDuringTheSplash = false;
    bool listDuringRun = false;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!raisedDuringTheSplash && qobject_cast<SplashScreen *>(widget) && widget->isVisible() &&
                !ScreenBuilder::getMainWindow()) {
                raisedDuringTheSplash = true;
                listDuringRun = QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt"));
                ::raise(SIGINT);
            }
        }
    });
    user.start();
    const LifeWatchdog watchdog(TestWaits::EVENT_MS);

    const int code = life.run();
    user.stop();
    QVERIFY(!watchdog.stuck());
    QVERIFY(raisedDuringTheSplash);
    QCOMPARE(code, 0);
    QCOMPARE(ScreenBuilder::getMainWindow(), nullptr); // the build never ran
    QVERIFY(listDuringRun);
    QVERIFY(!QFile::exists(temp.privateFolder() + QStringLiteral("OrvexTempFiles.txt")));
}

void tst_TilsoLifeCycleSignals::terminationOnAScreenSaysGoodbye()
{
    // Taken in the event loop, as a click on the close box would be.
    const GoodbyeLife life(QStringLiteral("tst_TilsoLifeCycleSignals"),
                           [](MainWindow *, const QString &) { ::raise(SIGTERM); });
    QVERIFY(!life.stuck);
    QCOMPARE(life.code, 0);
    QVERIFY2(life.shownDuringGoodbye, "the window stays until the goodbye is done");
    QCOMPARE(life.sentUpToBye.value(life.sentUpToBye.size() - 1), QStringLiteral("Bye"));
    QVERIFY(life.windowTornDown);
    QVERIFY(life.listGone);
}

TILSO_PROGRAM_TEST_MAIN(tst_TilsoLifeCycleSignals)
#include "tst_TilsoLifeCycleSignals.moc"
