#include "ByeModel.h"
#include "LifeWatchdog.h"
#include "MainWindow.h"
#include "ModelTimings.h"
#include "ScopedTempPath.h"
#include "ScreenBuilder.h"
#include "ScriptedIoBuilder.h"
#include "ScriptedSpeaker.h"
#include "TestWaits.h"
#include "TilsoBuilder.h"
#include "TilsoInstanceGuard.h"
#include "TilsoLifeCycle.h"

#include <QAbstractState>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QProcess>
#include <QStateMachine>
#include <QSysInfo>
#include <QWidget>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// One instance per user: a second start, in a process of its own, wakes the first one and ends with 0.
// The helper processes are this executable, started with HELPER_SWITCH and a role.
class tst_TilsoInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void secondStartWakesTheInstanceLeftByAKilledOne();
    void liveLockWithoutServerCountsAsRunning();
    void lockWithoutHolderTakenOnlyWhenOld_data();
    void lockWithoutHolderTakenOnlyWhenOld();
    void nonFileAtTheLockPath_data();
    void nonFileAtTheLockPath();
    void startDuringTheTearDownBecomesTheInstance();
    void takenSharedFolder_data();
    void takenSharedFolder();
    void sharedFolderTakenAndGivenBack_data();
    void sharedFolderTakenAndGivenBack();
    void activationOnlyOnceAWindowIsSet();
    // Last: it runs the application's whole life, which builds the screens (once per process).
    void startDuringTheGoodbyeIsNotToldItWoke();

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
    bool waitFinished() { return finished->count() > 0 || finished->wait(TestWaits::EVENT_MS); }
    QByteArray output() { return process.readAllStandardOutput().trimmed(); }
    // Waits for the next line of its output.
    QByteArray nextLine()
    {
        QDeadlineTimer deadline(TestWaits::EVENT_MS);
        while (!process.canReadLine() && !deadline.hasExpired()) {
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

void tst_TilsoInstanceGuard::cleanup()
{
    // A case that failed half-way leaves nothing in the lock's place for the next one.
    const QByteArray path =
        QFile::encodeName(TilsoInstanceGuard(TilsoInstanceGuard::TILSO_APPLICATION_ID).lockFilePath());
    if (::unlink(path.constData()) != 0) {
        ::rmdir(path.constData());
    }
    ::unlink(QFile::encodeName(mTemp->path() + QStringLiteral("/pipe")).constData());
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
        QTRY_VERIFY_WITH_TIMEOUT(killed.process.canReadLine(), TestWaits::EVENT_MS);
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

void tst_TilsoInstanceGuard::lockWithoutHolderTakenOnlyWhenOld_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("heldByALiveProcess");
    QTest::addColumn<bool>("taken");
    // The power went between the lock's creation and its first write.
    QTest::newRow("empty, old") << QByteArray() << 60 << false << true;
    QTest::newRow("no process id, old") << QByteArray("garbage\n") << 60 << false << true;
    QTest::newRow("empty, dated ahead (the clock was set back)") << QByteArray() << -3600 << false << true;
    // Its maker has just created it and is about to lock and write it.
    QTest::newRow("empty, young") << QByteArray() << 0 << false << false;
    QTest::newRow("no process id, young") << QByteArray("garbage\n") << 0 << false << false;
    // A holder that is just writing its lock keeps it.
    QTest::newRow("empty and old, held by a live process") << QByteArray() << 60 << true << false;
}

void tst_TilsoInstanceGuard::lockWithoutHolderTakenOnlyWhenOld()
{
    QFETCH(QByteArray, content);
    QFETCH(int, ageSeconds);
    QFETCH(bool, heldByALiveProcess);
    QFETCH(bool, taken);
    const QString path = TilsoInstanceGuard(TilsoInstanceGuard::TILSO_APPLICATION_ID).lockFilePath();
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(lock.write(content), qint64(content.size()));
    QVERIFY(lock.flush());
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                             QFileDevice::FileModificationTime));
    // QLockFile's holders keep an exclusive flock on their lock for the whole run.
    if (heldByALiveProcess) {
        QCOMPARE(::flock(lock.handle(), LOCK_EX | LOCK_NB), 0);
    }

    // The lock is looked at once: the start-up's wait for a holder to let it go plays no part.
    {
        TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
        QCOMPARE(guard.isRunning(), !taken);
        qint64 pid = 0;
        QString host;
        QString application;
        QLockFile probe(path);
        QCOMPARE(probe.getLockInfo(&pid, &host, &application), taken);
        QCOMPARE(pid, taken ? QCoreApplication::applicationPid() : 0);
    }
}

void tst_TilsoInstanceGuard::nonFileAtTheLockPath_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("exitCode");
    // Reading a pipe would wait for a writer for good; a link is removed, whatever it leads to.
    QTest::newRow("a pipe") << QStringLiteral("pipe") << SECOND_TOOK_OVER;
    QTest::newRow("a link to a pipe") << QStringLiteral("link to a pipe") << SECOND_TOOK_OVER;
    QTest::newRow("a link to nothing") << QStringLiteral("dangling link") << SECOND_TOOK_OVER;
    // A folder stays: no lock can be had, so the start is refused rather than run unguarded.
    QTest::newRow("a folder") << QStringLiteral("folder") << SECOND_UNSAFE;
}

void tst_TilsoInstanceGuard::nonFileAtTheLockPath()
{
    QFETCH(QString, kind);
    QFETCH(int, exitCode);
    const QString path = TilsoInstanceGuard(TilsoInstanceGuard::TILSO_APPLICATION_ID).lockFilePath();
    const QString pipe = mTemp->path() + QStringLiteral("/pipe");
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("link to a pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QVERIFY(QFile::link(pipe, path));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(mTemp->path() + QStringLiteral("/gone"), path));
    } else {
        QVERIFY(QDir().mkdir(path));
    }

    // In a process of its own: a start that hangs fails this test by the time limit.
    Helper second("second");
    QVERIFY2(second.waitFinished(), "the start hangs");
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), exitCode);
    struct stat info;
    if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QCOMPARE(::lstat(native.constData(), &info), -1); // the lock went with its holder
    }
    // The link's target is never touched.
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &info) == 0 && S_ISFIFO(info.st_mode),
             kind == QLatin1String("link to a pipe"));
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

void tst_TilsoInstanceGuard::takenSharedFolder_data()
{
    // The shared folder: "taken" by another user (a link to theirs, or made open to everyone), or "long" (a
    // TMPDIR whose folder has no room for the socket). The cache folder: "usable", "refused" (a link to a
    // folder anyone may write in), or "long" (no room for the socket either).
    QTest::addColumn<QString>("shared");
    QTest::addColumn<QString>("cache");
    const auto row = [](const char *name, const char *sharedFolder, const char *cacheFolder) {
        QTest::newRow(name) << QString::fromLatin1(sharedFolder) << QString::fromLatin1(cacheFolder);
    };
    row("the cache folder serves", "taken", "usable");
    row("the cache folder is refused too", "taken", "refused");
    row("a shared folder without room for the socket: the cache folder serves", "long", "usable");
    row("no folder with room for the socket: guarded by the lock alone", "long", "long");
}

void tst_TilsoInstanceGuard::takenSharedFolder()
{
    // No runtime folder (as after sudo -u).
    QFETCH(QString, shared);
    QFETCH(QString, cache);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    // A name that puts every socket path in the folder made there past the limit.
    const QString longName = QString(100, QLatin1Char('x'));
    QString planted = temp.fallbackFolder();
    planted.chop(1);
    if (shared == QLatin1String("long")) {
        const QString tmpdir = temp.path() + QLatin1Char('/') + longName;
        QVERIFY(QDir().mkdir(tmpdir));
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        planted = tmpdir + QStringLiteral("/tilso-") + QString::number(::geteuid());
    }
    QString cacheFolder = temp.cacheFolder();
    if (cache == QLatin1String("long")) {
        const QString cacheHome = temp.path() + QStringLiteral("/c") + longName;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
        cacheFolder = cacheHome + QStringLiteral("/tilso-") + QSysInfo::machineHostName() + QLatin1Char('/');
    }
    const QString theirs = temp.path() + QStringLiteral("/theirs");
    QVERIFY(QDir().mkdir(theirs));
    QVERIFY(QFile::setPermissions(theirs,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    if (cache == QLatin1String("refused")) {
        // The cache folder a link to a folder that anyone may write in.
        const QString open = temp.path() + QStringLiteral("/open");
        QCOMPARE(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
        QVERIFY(QFile::link(theirs, planted));
        QVERIFY(QFile::link(open, temp.cacheHome()));
        TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
        QCOMPARE(guard.wakeUpRunningInstance(), TilsoInstanceGuard::StartCheck::Unsafe);
        QCOMPARE(guard.problem(),
                 planted + QStringLiteral(" is a symbolic link.\n") + temp.cacheHome() +
                     QStringLiteral(" (a link to %1) has mode 0777: group or others may write in it.")
                         .arg(QFileInfo(open).canonicalFilePath()));
        QCOMPARE(QDir(open).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        Helper second("second");
        QVERIFY(second.waitFinished());
        QCOMPARE(second.process.exitCode(), SECOND_UNSAFE);
        return;
    }
    if (shared == QLatin1String("taken")) {
        QCOMPARE(::mkdir(QFile::encodeName(planted).constData(), 0700), 0);
        QCOMPARE(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    }
    TilsoInstanceGuard guard(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    QCOMPARE(guard.wakeUpRunningInstance(), TilsoInstanceGuard::StartCheck::Instance);
    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitCode(), 0);
    if (cache == QLatin1String("usable")) {
        // The start runs, guarded in the user's cache folder; a second start wakes it.
        QVERIFY2(guard.lockFilePath().startsWith(cacheFolder), qPrintable(guard.lockFilePath()));
        QVERIFY(guard.serverName().startsWith(cacheFolder));
        QCOMPARE(second.output(), line(TilsoInstanceGuard::WOKE_RUNNING_LINE));
        if (shared == QLatin1String("taken")) {
            QCOMPARE(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        }
        return;
    }
    // The first folder of the chain serves for the lock, and a second start is told why it cannot wake the
    // running one.
    QVERIFY2(guard.lockFilePath().startsWith(planted + QLatin1Char('/')), qPrintable(guard.lockFilePath()));
    QVERIFY(!QFile::exists(guard.serverName()));
    QCOMPARE(second.output(), line(TilsoInstanceGuard::UNREACHABLE_RUNNING_LINE));
}

void tst_TilsoInstanceGuard::sharedFolderTakenAndGivenBack_data()
{
    QTest::addColumn<bool>("givenBack");
    // The other user removes the folder again: the next start makes it and takes the lock in it, but one
    // instance runs already.
    QTest::newRow("given back: the instance in the cache folder is woken") << true;
    // Whatever that user holds in it is not a lock of ours, or they could stop every start.
    QTest::newRow("kept, with a lock held in it: the start runs") << false;
}

void tst_TilsoInstanceGuard::sharedFolderTakenAndGivenBack()
{
    QFETCH(bool, givenBack);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    QString shared = temp.fallbackFolder();
    shared.chop(1);
    QCOMPARE(::mkdir(QFile::encodeName(shared).constData(), 0700), 0);
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);

    if (!givenBack) {
        QLockFile theirs(shared + QStringLiteral("/") + TilsoInstanceGuard::TILSO_APPLICATION_ID +
                         QStringLiteral(".lock"));
        QVERIFY(theirs.tryLock(0));
        Helper start("second");
        QVERIFY(start.waitFinished());
        QCOMPARE(start.process.exitCode(), SECOND_TOOK_OVER);
        return;
    }
    Helper first("instance");
    QVERIFY(first.process.waitForStarted());
    QCOMPARE(first.nextLine(), QByteArray("ready"));
    QVERIFY(QFile::exists(temp.cacheFolder() + TilsoInstanceGuard::TILSO_APPLICATION_ID +
                          QStringLiteral(".lock")));
    QVERIFY(QDir(shared).removeRecursively());

    Helper second("second");
    QVERIFY(second.waitFinished());
    QCOMPARE(second.process.exitCode(), 0);
    QCOMPARE(second.output(), line(TilsoInstanceGuard::WOKE_RUNNING_LINE));
    // It made the shared folder again, and left no lock in it.
    QCOMPARE(QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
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

void tst_TilsoInstanceGuard::startDuringTheGoodbyeIsNotToldItWoke()
{
    // The application's life, closed on the language screen, with a speaker that is slow to answer the
    // goodbye: a start while it runs must not be told that this instance was brought to the front.
    ScriptedSpeaker speaker;
    speaker.plugIn();
    speaker.enterMethodMode();
    TilsoBuilder builder(std::make_unique<ScriptedIoBuilder>(speaker));
    TilsoLifeCycle life(builder, TilsoInstanceGuard::TILSO_APPLICATION_ID);

    std::unique_ptr<Helper> second;
    bool answered = false;
    QTimer user;
    user.setObjectName(QStringLiteral("user"));
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        QStateMachine *screens = ScreenBuilder::getScreenStateMachine();
        auto *language =
            screens ? screens->findChild<QAbstractState *>(QStringLiteral("SelectLanguage")) : nullptr;
        if (!second && language && language->active()) {
            ScreenBuilder::getMainWindow()->close();
            QCOMPARE(speaker.lastMethod(), QStringLiteral("Bye"));
            // The answer is held back until the second start has ended.
            builder.modelBuilder()
                .getByeModel()
                ->findChild<QTimer *>(QLatin1String(ModelTimings::BYE_TIMER_NAME))
                ->stop();
            second = std::make_unique<Helper>("second");
        }
        if (second && !answered && second->finished->count() > 0) {
            answered = true;
            speaker.answer();
        }
    });
    user.start();
    const LifeWatchdog watchdog(2 * TestWaits::EVENT_MS);
    QCOMPARE(life.run(), 0);
    QVERIFY(!watchdog.stuck());
    QVERIFY(second);
    // It found the lock held and no answer: after its wait it says so and ends.
    QCOMPARE(second->process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->process.exitCode(), 0);
    QCOMPARE(second->output(), line(TilsoInstanceGuard::SILENT_RUNNING_LINE));
}

int main(int argc, char *argv[])
{
    // As the program's own main makes it.
    TilsoLifeCycle::setApplicationAttributes();
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], HELPER_SWITCH) == 0) {
        return runHelper(QString::fromLatin1(argv[2]));
    }
    tst_TilsoInstanceGuard test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TilsoInstanceGuard.moc"
