#include "ScopedTempPath.h"
#include "TilsoInstanceGuard.h"

#include <QLockFile>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

// One instance per user: a second start, in a process of its own, wakes the first one and ends with 0.
// The helper processes are this executable, started with HELPER_SWITCH and a role.
class tst_TilsoInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void secondStartWakesTheInstanceLeftByAKilledOne();
    void liveLockWithoutServerCountsAsRunning();
    void lockWithoutHolderIsRemoved_data();
    void lockWithoutHolderIsRemoved();
    void startDuringTheTearDownBecomesTheInstance();
    void unsafeFolderIsNeverUsedUnguarded();
    void activationOnlyOnceAWindowIsSet();

private:
    std::unique_ptr<ScopedTempPath> mTemp;
};

namespace {
const char *const HELPER_SWITCH = "--instance-helper";

// Exit codes of the "second" helper.
const int SECOND_TOOK_OVER = 3;
const int SECOND_UNSAFE = 4;

// "second": the start-up check of a second start; exits 0 when another instance runs, SECOND_TOOK_OVER
// when it became the instance itself. "instance": becomes the instance, prints "ready" and serves messages
// until it is killed. "ending": the same, until a line on its input starts its end as the application's
// life ends: it stops answering, prints "ending", takes half a second for its tear-down and ends.
int runHelper(const QString &role)
{
    TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    if (role == QLatin1String("second")) {
        switch (guard.wakeUpRunningInstance()) {
        case TilsoInstanceGuard::StartCheck::Instance:
            return SECOND_TOOK_OVER;
        case TilsoInstanceGuard::StartCheck::Unsafe:
            return SECOND_UNSAFE;
        default:
            return 0;
        }
    }
    if (guard.isRunning()) {
        return 1;
    }
    guard.initialize(true);
    QTextStream(stdout) << "ready" << Qt::endl;
    if (role == QLatin1String("ending")) {
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly) || input.readLine().isEmpty()) {
            return 1;
        }
        guard.stopListening();
        QTextStream(stdout) << "ending" << Qt::endl;
        QThread::msleep(500);
        return 0;
    }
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
    // Waits for the next line of its output.
    QByteArray nextLine()
    {
        for (int i = 0; i < 200 && !process.canReadLine(); ++i) {
            process.waitForReadyRead(100);
        }
        return process.readLine().trimmed();
    }
};

// The line a second start printed.
QByteArray line(const QString &text)
{
    return text.toUtf8();
}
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
    QCOMPARE(second.output(), line(TilsoInstanceGuard::WOKE_RUNNING_LINE));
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

    // It gets no answer and, the lock kept, ends after a few seconds.
    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(second.output(), line(TilsoInstanceGuard::SILENT_RUNNING_LINE));

    // Once the lock is free, the next start is the instance.
    lock.unlock();
    Helper next("second");
    QVERIFY(next.waitFinished());
    QCOMPARE(next.process.exitCode(), SECOND_TOOK_OVER);
}

void tst_TilsoInstanceGuard::lockWithoutHolderIsRemoved_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("heldByALiveProcess");
    QTest::addColumn<int>("exitCode");
    // The power went between the lock's creation and its first write.
    QTest::newRow("empty") << QByteArray() << false << SECOND_TOOK_OVER;
    QTest::newRow("no process id") << QByteArray("garbage\n") << false << SECOND_TOOK_OVER;
    // A holder that is just writing its lock keeps it.
    QTest::newRow("empty, held by a live process") << QByteArray() << true << 0;
}

void tst_TilsoInstanceGuard::lockWithoutHolderIsRemoved()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, heldByALiveProcess);
    QFETCH(int, exitCode);
    const QString path = TilsoInstanceGuard(TilsoInstanceGuard::TILSO_APPLICATION_ID).lockFilePath();
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(lock.write(content), qint64(content.size()));
    QVERIFY(lock.flush());
    // QLockFile's holders keep an exclusive flock on their lock for the whole run.
    if (heldByALiveProcess) {
        QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    }

    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), exitCode);
    lock.close();
    QFile::remove(path);
}

void tst_TilsoInstanceGuard::startDuringTheTearDownBecomesTheInstance()
{
    Helper ending("ending");
    QVERIFY(ending.process.waitForStarted());
    QCOMPARE(ending.nextLine(), QByteArray("ready"));
    ending.process.write("end\n");
    QCOMPARE(ending.nextLine(), QByteArray("ending"));

    // It no longer answers but holds the lock for its tear-down: the new start waits and then runs.
    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), SECOND_TOOK_OVER);
    QVERIFY(ending.waitFinished());
    QCOMPARE(ending.process.exitCode(), 0);
}

void tst_TilsoInstanceGuard::unsafeFolderIsNeverUsedUnguarded()
{
    // No runtime folder, and another user has planted the shared folder's name as a link to theirs.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString theirs = temp.path() + QStringLiteral("/theirs");
    QVERIFY(QDir().mkdir(theirs));
    QVERIFY(QFile::setPermissions(theirs,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QString planted = temp.fallbackFolder();
    planted.chop(1);
    QVERIFY(QFile::link(theirs, planted));

    TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    QCOMPARE(guard.wakeUpRunningInstance(), TilsoInstanceGuard::StartCheck::Unsafe);
    QCOMPARE(guard.problem(), planted + QStringLiteral(" is a symbolic link."));
    QCOMPARE(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitCode(), SECOND_UNSAFE);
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
