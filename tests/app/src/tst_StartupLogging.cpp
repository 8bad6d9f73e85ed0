#include "ILogger.h"
#include "LoggerFactory.h"
#include "MerrivoProxy.h"
#include "RecordingResponseHandler.h"
#include "ScopedTempPath.h"
#include "SerialPortConnection.h"
#include "SpeakerSimulator.h"
#include "StartupCommandLine.h"
#include "StartupLogging.h"
#include "TemporaryFileCollection.h"
#include "TestWaits.h"
#include "TilsoGlobals.h"
#include "Version.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace OrvexCommon;

// The log of a run, with the home folder and the temporary folder pointed at fresh ones: nothing in a
// normal run, a new file on the desktop in test mode, the default temporary file when the desktop's log
// folder cannot be made. The cases share the process-wide logger and run in this order.
class tst_StartupLogging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void normalRunWritesNothing();
    void desktopFolderThatCannotBeMadeKeepsTheTemporaryFile();
    void logFolderNotOursIsNotUsed_data();
    void logFolderNotOursIsNotUsed();
    void testModeWritesANewDesktopFileWithSecretsMasked();

private:
    QString desktop() const { return mHome.filePath(QStringLiteral("Desktop")); }
    QString defaultLogFile() const { return mTemp->privateFolder() + QStringLiteral("OrvexError.log"); }

    QTemporaryDir mHome;
    std::unique_ptr<ScopedTempPath> mTemp;
};

namespace {
mode_t modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}
} // namespace

void tst_StartupLogging::initTestCase()
{
    QVERIFY(mHome.isValid());
    qputenv("HOME", QFile::encodeName(mHome.path()));
    // No user-dirs.dirs there: the desktop is HOME/Desktop, which does not exist yet.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral(".config"))));
    mTemp = std::make_unique<ScopedTempPath>();
    QVERIFY(mTemp->isValid());
    QCOMPARE(StartupLogging::logFolderPath(), desktop() + QStringLiteral("/tilsolog"));
}

void tst_StartupLogging::normalRunWritesNothing()
{
    StartupCommandLine::processCommandLineArguments({"tilso"});
    QCOMPARE(StartupLogging::setupLogging(), StartupLogging::Outcome::LoggingOff);
    StartupLogging::logVersionLine();
    LoggerFactory::Instance()->CreateLogger()->LogError(QStringLiteral("an error"));
    QVERIFY(!QFileInfo::exists(desktop()));
    QVERIFY(!QFileInfo::exists(defaultLogFile()));
}

void tst_StartupLogging::desktopFolderThatCannotBeMadeKeepsTheTemporaryFile()
{
    QFile blocker(desktop());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    StartupCommandLine::processCommandLineArguments({"tilso", "-pelk"});
    QCOMPARE(StartupLogging::setupLogging(), StartupLogging::Outcome::DesktopFolderMissing);
    StartupLogging::logVersionLine();
    QVERIFY(readAll(defaultLogFile()).contains(QStringLiteral("Tilso version:")));

    // The default file is temporary: it goes at exit.
    TemporaryFileCollection::Instance()->CleanFiles();
    QVERIFY(!QFileInfo::exists(defaultLogFile()));
    QVERIFY(blocker.remove());
}

void tst_StartupLogging::logFolderNotOursIsNotUsed_data()
{
    QTest::addColumn<QString>("kind");
    // Another user could read every log through it.
    QTest::newRow("a link to a folder") << QStringLiteral("link");
    QTest::newRow("another user's folder") << QStringLiteral("foreign");
    // Another user could plant links in it named after the next start times.
    QTest::newRow("a 0777 folder of the user's") << QStringLiteral("open");
}

void tst_StartupLogging::logFolderNotOursIsNotUsed()
{
    QFETCH(QString, kind);
    if (kind == QLatin1String("foreign") && ::geteuid() != 0) {
        QSKIP("giving a folder to another user needs root");
    }
    const QString folder = StartupLogging::logFolderPath();
    const QString theirs = mHome.filePath(QStringLiteral("theirs"));
    // The next case needs the desktop missing again, whatever happens here.
    const auto cleanUp = qScopeGuard([&] {
        TemporaryFileCollection::Instance()->CleanFiles();
        QFile::remove(folder);
        QDir(folder).removeRecursively();
        QDir(theirs).removeRecursively();
        QDir().rmdir(desktop());
    });
    // The lines of this case alone, in a fresh default file.
    LoggerFactory::Instance()->CreateLogger()->Close();
    QFile::remove(defaultLogFile());
    QVERIFY(QDir().mkpath(desktop()));
    QVERIFY(QDir().mkdir(theirs));
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(theirs, folder));
    } else if (kind == QLatin1String("foreign")) {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    } else {
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    }

    StartupCommandLine::processCommandLineArguments({"tilso", "-pelk"});
    QCOMPARE(StartupLogging::setupLogging(), StartupLogging::Outcome::DesktopFolderMissing);
    StartupLogging::logVersionLine();
    QVERIFY(readAll(defaultLogFile()).contains(QStringLiteral("Tilso version:")));
    QCOMPARE(QDir(theirs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void tst_StartupLogging::testModeWritesANewDesktopFileWithSecretsMasked()
{
    // A level left lower by someone else does not hide the test mode's lines.
    LoggerFactory::Instance()->CreateLogger()->SetLoggingLevel(1);
    StartupCommandLine::processCommandLineArguments({"tilso", "-pelk"});
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    // Whatever the umask, the folder and the log are the user's alone.
    const mode_t oldMask = ::umask(0);
    QCOMPARE(StartupLogging::setupLogging(), StartupLogging::Outcome::DesktopLogFile);
    const QDateTime after = QDateTime::currentDateTime();
    StartupLogging::logVersionLine();
    ::umask(oldMask);

    // A WPA password on its way to the speaker, through the real link.
    SpeakerSimulator speaker;
    QVERIFY(speaker.isValid());
    QSharedPointer<SerialPortConnection> connection(new SerialPortConnection(speaker.slavePath()));
    QSharedPointer<MerrivoProxy> proxy(new MerrivoProxy(0, connection));
    connection->setMerrivoProxy(proxy.toWeakRef());
    QVERIFY(connection->open());
    QTRY_COMPARE_WITH_TIMEOUT(connection->getMerrivoConnectionState(), MerrivoConnection::TILSO_MODE,
                              TestWaits::EVENT_MS);
    RecordingResponseHandler handler;
    QString password = QStringLiteral("Garden-Key-77");
    QCOMPARE(proxy->setWifiWpaPassphraseRequest(&handler, password), REQUEST_SENT);
    QTRY_COMPARE_WITH_TIMEOUT(handler.calls.size(), 1, TestWaits::EVENT_MS);
    proxy.reset();
    connection.reset();

    const QDir folder(StartupLogging::logFolderPath());
    const QStringList files = folder.entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QDateTime started = QDateTime::fromString(files.first(), QStringLiteral("yyyy-MM-ddThh-mm-ss"));
    QVERIFY2(started.isValid(), qPrintable(files.first()));
    QVERIFY(started >= before.addMSecs(-before.time().msec()) && started <= after);

    // The missing desktop is open to be read, as usual, not to be written.
    QCOMPARE(modeOf(desktop()), mode_t(0755));
    QCOMPARE(modeOf(folder.path()), mode_t(0700));
    QCOMPARE(modeOf(folder.filePath(files.first())), mode_t(0600));

    const QString log = readAll(folder.filePath(files.first()));
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.first().endsWith(QStringLiteral("Tilso version:") + QLatin1String(VersionGetVersion())),
             qPrintable(lines.first()));
    QVERIFY(log.contains(
        QStringLiteral("Tilso: <methodCall><name>SetPassphrase</name><val>******</val></methodCall>")));
    QVERIFY(!log.contains(password));

    // Not a temporary file: it stays after the exit.
    TemporaryFileCollection::Instance()->CleanFiles();
    QVERIFY(QFileInfo::exists(folder.filePath(files.first())));
}

QTEST_GUILESS_MAIN(tst_StartupLogging)
#include "tst_StartupLogging.moc"
