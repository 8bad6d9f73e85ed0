#include "ScopedTempPath.h"
#include "TilsoInstanceGuard.h"

#include <QLockFile>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <memory>

// One instance per user: a second start, in a process of its own, wakes the first one and ends with 0.
// The helper processes are this executable, started with HELPER_SWITCH and a role.
class tst_TilsoInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartWakesTheInstanceLeftByAKilledOne();
    void liveLockWithoutServerCountsAsRunning();
    void activationOnlyOnceAWindowIsSet();

private:
    std::unique_ptr<ScopedTempPath> mTemp;
};

namespace {
const char *const HELPER_SWITCH = "--instance-helper";

// Exit codes of the "second" helper.
const int SECOND_TOOK_OVER = 3;

// "second": the start-up check of a second start; exits 0 when another instance runs, SECOND_TOOK_OVER
// when it became the instance itself. "instance": becomes the instance, prints "ready" and serves messages
// until it is killed.
int runHelper(const QString &role)
{
    TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    if (role == QLatin1String("second")) {
        return guard.wakeUpRunningInstance() ? 0 : SECOND_TOOK_OVER;
    }
    if (guard.isRunning()) {
        return 1;
    }
    guard.initialize(true);
    QTextStream(stdout) << "ready" << Qt::endl;
    return QCoreApplication::exec();
}

struct Helper
{
    QProcess process;
    std::unique_ptr<QSignalSpy> finished;

    explicit Helper(const char *role)
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        finished =
            std::make_unique<QSignalSpy>(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
        process.start(QCoreApplication::applicationFilePath(),
                      {QLatin1String(HELPER_SWITCH), QLatin1String(role)});
    }
    ~Helper()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Keeps this process's event loop running (it may be the instance that has to answer).
    bool waitFinished() { return finished->count() > 0 || finished->wait(20000); }
    QByteArray output() { return process.readAllStandardOutput().trimmed(); }
};
} // namespace

void tst_TilsoInstanceGuard::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
    // A fresh private temporary folder, which the helpers inherit.
    mTemp = std::make_unique<ScopedTempPath>();
    QVERIFY(mTemp->isValid());
}

void tst_TilsoInstanceGuard::secondStartWakesTheInstanceLeftByAKilledOne()
{
    TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    // Per user: both the lock and the socket are in the private folder.
    QVERIFY(guard.lockFilePath().startsWith(mTemp->privateFolder()));
    QVERIFY(guard.serverName().startsWith(mTemp->privateFolder()));

    {
        Helper killed("instance");
        QVERIFY(killed.process.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(killed.process.canReadLine(), 20000);
        QCOMPARE(killed.output(), QByteArray("ready"));
        QVERIFY(QFile::exists(guard.lockFilePath()));

        // While it lives, this process is a second start.
        TilsoInstanceGuard second(TilsoInstanceGuard::TILSO_APPLICATION_ID);
        QVERIFY(second.isRunning());

        killed.process.kill();
        QVERIFY(killed.waitFinished());
    }
    // Its lock file and socket stay behind; they belong to nobody now.
    QVERIFY(QFile::exists(guard.lockFilePath()));
    QVERIFY(QFile::exists(guard.serverName()));
    QVERIFY(!guard.isRunning());
    QVERIFY(!guard.isRunning());

    QWidget window;
    window.showMinimized();
    guard.initialize(true);
    guard.setActivationWindow(&window);
    QSignalSpy received(&guard, &TilsoInstanceGuard::messageReceived);

    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toString(), QStringLiteral("Wake up!"));
    QVERIFY(!window.isMinimized());
}

void tst_TilsoInstanceGuard::liveLockWithoutServerCountsAsRunning()
{
    // A live process (this one) holds the lock but does not listen yet, as while it is starting.
    const QString path = TilsoInstanceGuard(TilsoInstanceGuard::TILSO_APPLICATION_ID).lockFilePath();
    QLockFile lock(path);
    lock.setStaleLockTime(0);
    QVERIFY(lock.tryLock(0));
    // However old the lock, its holder lives.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    file.close();

    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);

    // Once the lock is free, the next start is the instance.
    lock.unlock();
    Helper next("second");
    QVERIFY(next.waitFinished());
    QCOMPARE(next.process.exitCode(), SECOND_TOOK_OVER);
}

void tst_TilsoInstanceGuard::activationOnlyOnceAWindowIsSet()
{
    TilsoInstanceGuard guard(QStringLiteral("ActivationOnly"));
    guard.initialize(true);
    // Before the window is set a message is taken and nothing happens.
    emit guard.messageReceived(QStringLiteral("Wake up!"));
    QCOMPARE(guard.activationWindow(), nullptr);

    auto window = std::make_unique<QWidget>();
    window->showMinimized();
    guard.setActivationWindow(window.get());
    emit guard.messageReceived(QStringLiteral("any text"));
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());

    // A window that has gone is not touched.
    window.reset();
    QCOMPARE(guard.activationWindow(), nullptr);
    guard.activateWindow();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], HELPER_SWITCH) == 0) {
        return runHelper(QString::fromLatin1(argv[2]));
    }
    tst_TilsoInstanceGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TilsoInstanceGuard.moc"
