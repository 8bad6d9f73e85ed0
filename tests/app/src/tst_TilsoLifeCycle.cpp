#include "GoodbyeLife.h"
#include "MainWindow.h"
#include "ProgramTestMain.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QtTest>

// The process's whole life as main runs it, with a scripted speaker in place of the USB link: the splash
// hands over to the main window and is freed, a close request says goodbye to the speaker, and the life ends
// with 0.
// During the tear-down the instance no longer answers but keeps its lock, so that a start in between waits
// for it instead of ending.
class tst_TilsoLifeCycle : public QObject
{
    Q_OBJECT
private slots:
    void closeSaysGoodbyeAndEndsWithZero();
};

void tst_TilsoLifeCycle::closeSaysGoodbyeAndEndsWithZero()
{
    const QString id = QStringLiteral("tst_TilsoLifeCycle");
    bool answeringAtTearDown = true;
    bool lockHeldAtTearDown = false;
    const GoodbyeLife life(id, [&](MainWindow *window, const QString &folder) {
        // The window goes in the tear-down, after the event loop.
        connect(window, &QObject::destroyed, this, [&answeringAtTearDown, &lockHeldAtTearDown, folder, id] {
            QLocalSocket socket;
            socket.connectToServer(folder + id + QStringLiteral(".socket"));
            answeringAtTearDown = socket.waitForConnected(1000);
            QLockFile probe(folder + id + QStringLiteral(".lock"));
            probe.setStaleLockTime(0);
            lockHeldAtTearDown = !probe.tryLock(0);
        });
        window->close();
    });
    QVERIFY(!life.stuck);
    QCOMPARE(life.code, 0);
    QVERIFY2(life.shownDuringGoodbye, "the window stays until the goodbye is done");
    QVERIFY2(life.splashFreedWhileRunning, "the splash and its picture are freed once it has faded out");
    QCOMPARE(life.sentUpToBye.value(life.sentUpToBye.size() - 1), QStringLiteral("Bye"));
    QVERIFY2(life.sentAfterBye.isEmpty(),
             qPrintable(life.sentAfterBye.join(", "))); // nothing after the goodbye
    QVERIFY(life.windowTornDown);
    QVERIFY(life.listDuringRun);
    QVERIFY(life.listGone);
    QVERIFY(!answeringAtTearDown);
    QVERIFY(lockHeldAtTearDown);
}

TILSO_PROGRAM_TEST_MAIN(tst_TilsoLifeCycle)
#include "tst_TilsoLifeCycle.moc"
