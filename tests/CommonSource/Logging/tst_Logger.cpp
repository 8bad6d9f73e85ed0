/*
 * Tests the process-wide logger through its public calls, each test writing to its own fresh file
 * in a scoped temporary folder. init closes the logger, switches it on at level 7 and points it at
 * a new test-N.log, so no test inherits another's open file or settings. The tests check the line
 * format and stamps, the level bit mask, the filtering done by ReadLog, when a new path takes
 * effect, recovery from an unwritable path, refusal to write through a symbolic link, and whole,
 * ordered lines from several threads.
 */
#include "ILogger.h"
#include "LoggerFactory.h"
#include "OrvexException.h"
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using namespace OrvexCommon;

namespace {
// Month and day without leading zeros, 24-hour time with milliseconds.
const QString STAMP = QStringLiteral(
    R"((?:[1-9]|1[0-2])/(?:[1-9]|[12]\d|3[01])/\d{4} (?:[01]\d|2[0-3]):[0-5]\d:[0-5]\d\.\d{3})");

// A missing or unopenable file reads as empty, so a file that must not exist compares equal to an
// empty array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileLines(const QString &path)
{
    // Splitting leaves an empty last element after the final newline; it is dropped, so a file
    // holding a, newline, b, newline gives two lines and an empty file gives none.
    QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

QString withoutStamp(QString line)
{
    // Only a stamp at the very start is removed, keeping the comma and type column for comparison.
    return line.remove(QRegularExpression(QLatin1Char('^') + STAMP));
}
} // namespace

class tst_Logger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultFileIsTemporaryAndLoggingOffWritesNothing();
    void lineFormat();
    void levelMask_data();
    void levelMask();
    void readLogReturnsErrorAndExceptionLines();
    void newPathTakesEffectAfterClose();
    void unwritablePathDropsLinesUntilItWorks();
    void logPathThatIsALinkIsNotFollowed_data();
    void logPathThatIsALinkIsNotFollowed();
    void writesFromSeveralThreads();

private:
    std::unique_ptr<ScopedTempPath> m_temp;
    // The single shared logger; every CreateLogger call returns this same pointer, as initTestCase
    // checks.
    ILogger *m_logger = nullptr;
    QString m_logPath;
    // Counts tests so each gets a new file name: test-1.log, test-2.log and so on.
    int m_fileNumber = 0;
};

void tst_Logger::initTestCase()
{
    // Known encoding for the non-ASCII cases, whatever the machine's locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    m_temp = std::make_unique<ScopedTempPath>();
    QVERIFY(m_temp->isValid());
    m_logger = LoggerFactory::Instance()->CreateLogger();
    QVERIFY(m_logger);
    QCOMPARE(LoggerFactory::Instance()->CreateLogger(), m_logger);
}

void tst_Logger::init()
{
    // Closing first matters, since a new path is used only once the open file is closed. Level 7
    // sets all three bits: 1 for errors and exceptions, 2 for warnings, 4 for information.
    m_logger->Close();
    m_logger->TurnLoggingOn();
    m_logger->SetLoggingLevel(7);
    m_logPath = m_temp->path() + QStringLiteral("/test-%1.log").arg(++m_fileNumber);
    m_logger->SetLogFilePath(m_logPath, false);
}

void tst_Logger::defaultFileIsTemporaryAndLoggingOffWritesNothing()
{
    const QString defaultLog = m_temp->privateFolder() + QStringLiteral("OrvexError.log");
    const QString list = m_temp->privateFolder() + QStringLiteral("OrvexTempFiles.txt");
    // Before any write, the temporary-file list holds exactly one entry, the default log's encoded
    // path.
    QCOMPARE(readFile(list), QFile::encodeName(defaultLog) + '\n');

    m_logger->SetLogFilename(QStringLiteral("OrvexError.log"), false);
    QVERIFY(m_logger->WritesInfo());
    // With logging off, none of the four calls writes or even creates the file, and WritesInfo
    // turns false.
    m_logger->TurnLoggingOff();
    QVERIFY(!m_logger->WritesInfo());
    m_logger->LogError(QStringLiteral("error"));
    m_logger->LogException(OrvexException(QStringLiteral("internal-error"), QStringLiteral("message")));
    m_logger->LogWarning(QStringLiteral("warning"));
    m_logger->LogInfo(QStringLiteral("info"));
    QVERIFY(!QFile::exists(defaultLog));
    QVERIFY(m_logger->ReadLog().isEmpty());

    // Switched on again, the default file in the private folder receives the lines.
    m_logger->TurnLoggingOn();
    m_logger->LogError(QStringLiteral("error"));
    QCOMPARE(fileLines(defaultLog).size(), 1);
    QCOMPARE(m_logger->ReadLog().size(), 1);
    // The list did not grow: the path was recorded once, when the logger was made.
    QCOMPARE(readFile(list), QFile::encodeName(defaultLog) + '\n');

    // The clean-up at exit removes the default file, then the list.
    m_logger->Close();
    TemporaryFileCollection::Instance()->CleanFiles();
    QVERIFY(!QFile::exists(defaultLog));
    QVERIFY(!QFile::exists(list));
}

void tst_Logger::lineFormat()
{
    const QDateTime before = QDateTime::currentDateTime();
    m_logger->LogError(QStringLiteral("disk full"));
    m_logger->LogException(
        OrvexException(QStringLiteral("usb-driver-install-error"), QStringLiteral("Unable to get ILogger")));
    m_logger->LogWarning(QStringLiteral("low battery, retrying"));
    m_logger->LogInfo(QStringLiteral("Tilso version:1.1.7.5018"));
    m_logger->LogError(QStringLiteral("first line\nsecond line"));
    const QDateTime after = QDateTime::currentDateTime();

    // Each stamped line is the stamp, a comma and two blanks, a ten-character type column padded
    // with blanks, two blanks and the text; Error, for example, comes as Error, plus four blanks.
    // An exception's text is its code, a colon, a blank and its message.
    const auto line = [](const char *type, const char *text) {
        return STAMP + QStringLiteral(",  ") + QRegularExpression::escape(QLatin1String(type)) +
               QStringLiteral("  ") + QRegularExpression::escape(QString::fromUtf8(text)) + QLatin1Char('\n');
    };
    // A newline inside a message is written as is, so its second line follows with no stamp of its
    // own.
    const QRegularExpression whole(QLatin1Char('^') + line("Error,    ", "disk full") +
                                   line("Exception,", "usb-driver-install-error: Unable to get ILogger") +
                                   line("Warning,  ", "low battery, retrying") +
                                   line("Info,     ", "Tilso version:1.1.7.5018") +
                                   line("Error,    ", "first line") + QStringLiteral("second line\n$"));
    QVERIFY(whole.isValid());
    const QString content = QString::fromUtf8(readFile(m_logPath));
    QVERIFY2(whole.match(content).hasMatch(), qPrintable(content));

    // The stamps are the local time of the writes.
    QRegularExpressionMatchIterator stamps = QRegularExpression(STAMP).globalMatch(content);
    int count = 0;
    while (stamps.hasNext()) {
        const QDateTime stamp =
            QDateTime::fromString(stamps.next().captured(), QStringLiteral("M/d/yyyy hh:mm:ss.zzz"));
        QVERIFY(stamp.isValid());
        QVERIFY(stamp >= before && stamp <= after);
        ++count;
    }
    // Five calls give five stamps, since the continuation line carries none.
    QCOMPARE(count, 5);
}

void tst_Logger::levelMask_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("types");

    QTest::newRow("0 nothing") << 0 << QStringList();
    QTest::newRow("1 errors and exceptions") << 1 << QStringList{"Error", "Exception"};
    QTest::newRow("2 warnings") << 2 << QStringList{"Warning"};
    QTest::newRow("4 information") << 4 << QStringList{"Info"};
    // 6 is 2 plus 4, so warnings and information pass while errors and exceptions are dropped.
    QTest::newRow("6 warnings and information") << 6 << QStringList{"Warning", "Info"};
    QTest::newRow("7 everything") << 7 << QStringList{"Error", "Exception", "Warning", "Info"};
}

void tst_Logger::levelMask()
{
    QFETCH(int, level);
    QFETCH(QStringList, types);

    m_logger->SetLoggingLevel(level);
    m_logger->LogError(QStringLiteral("e"));
    m_logger->LogException(OrvexException(QStringLiteral("internal-error"), QStringLiteral("x")));
    m_logger->LogWarning(QStringLiteral("w"));
    m_logger->LogInfo(QStringLiteral("i"));
    // WritesInfo follows bit 4 alone; its expected value for each row is read off the expected
    // types.
    QCOMPARE(m_logger->WritesInfo(), types.contains(QStringLiteral("Info")));

    // A filtered call has no effect at all: not even the file is created.
    QCOMPARE(QFile::exists(m_logPath), !types.isEmpty());
    QStringList written;
    const QRegularExpression typeColumn(QLatin1Char('^') + STAMP + QStringLiteral(",  (\\w+),"));
    for (const QString &line : fileLines(m_logPath)) {
        // The captured type column lists the written lines in call order, so the comparison checks
        // order as well as presence.
        written << typeColumn.match(line).captured(1);
    }
    QCOMPARE(written, types);
}

void tst_Logger::readLogReturnsErrorAndExceptionLines()
{
    m_logger->LogError(QStringLiteral("disk full"));
    m_logger->LogInfo(QStringLiteral("Error and Exception in an information text"));
    m_logger->LogWarning(QStringLiteral("Error, in a warning"));
    m_logger->LogException(OrvexException(QStringLiteral("internal-error"), QStringLiteral("no device")));
    m_logger->LogError(QStringLiteral("first line\nsecond line"));
    // Non-ASCII text, several bytes per character in UTF-8, must come back from ReadLog unchanged.
    m_logger->LogError(QStringLiteral("Gerät fehlt – 接続できません"));

    QStringList lines;
    // ReadLog selects by the type column, not the text: the information and warning lines mention
    // Error and Exception yet are left out, and the unstamped continuation line is not returned.
    for (const QString &line : m_logger->ReadLog()) {
        QVERIFY2(QRegularExpression(QLatin1Char('^') + STAMP).match(line).hasMatch(), qPrintable(line));
        lines << withoutStamp(line);
    }
    const QStringList expected{
        QStringLiteral(",  Error,      disk full"),
        QStringLiteral(",  Exception,  internal-error: no device"),
        QStringLiteral(",  Error,      first line"),
        QStringLiteral(",  Error,      Gerät fehlt – 接続できません"),
    };
    QCOMPARE(lines, expected);
}

void tst_Logger::newPathTakesEffectAfterClose()
{
    const QString second = m_temp->path() + QStringLiteral("/second.log");
    m_logger->LogInfo(QStringLiteral("one"));
    m_logger->SetLogFilePath(second, false);
    m_logger->LogInfo(QStringLiteral("two"));
    // After SetLogFilePath the open file keeps receiving lines, so both lines are in the first
    // file and the second file does not exist yet.
    QCOMPARE(fileLines(m_logPath).size(), 2);
    QVERIFY(!QFile::exists(second));

    m_logger->Close();
    QVERIFY(QFile::exists(m_logPath));
    m_logger->LogInfo(QStringLiteral("three"));
    QCOMPARE(fileLines(m_logPath).size(), 2);
    const QStringList lines = fileLines(second);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QStringLiteral("  three")));

    // A log that is there already is appended to, as by a second start in the same second.
    m_logger->Close();
    m_logger->SetLogFilePath(m_logPath, false);
    m_logger->LogInfo(QStringLiteral("four"));
    // The reopened first log is appended to, growing from two lines to three.
    QCOMPARE(fileLines(m_logPath).size(), 3);
}

void tst_Logger::unwritablePathDropsLinesUntilItWorks()
{
    // A path below a regular file cannot be created, even by root.
    const QString blocker = m_temp->path() + QStringLiteral("/blocker");
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString path = blocker + QStringLiteral("/log");
    m_logger->SetLogFilePath(path, false);

    // The failed write is dropped, not queued: once the folder exists, only kept appears.
    m_logger->LogError(QStringLiteral("lost"));
    QVERIFY(!QFile::exists(path));
    QVERIFY(m_logger->ReadLog().isEmpty());

    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkdir(blocker));
    // The next write after the obstacle is gone creates the file, with no call needed to set the
    // path again.
    m_logger->LogError(QStringLiteral("kept"));
    const QStringList lines = fileLines(path);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QStringLiteral("  kept")));
}

void tst_Logger::logPathThatIsALinkIsNotFollowed_data()
{
    QTest::addColumn<bool>("targetExists");
    // Whoever can write the log's folder would choose the file that gets the lines.
    QTest::newRow("the log path is a link") << true;
    QTest::newRow("the log path is a link to a missing file") << false;
}

void tst_Logger::logPathThatIsALinkIsNotFollowed()
{
    QFETCH(bool, targetExists);
    const QString target = m_temp->path() + QStringLiteral("/notes-%1.txt").arg(m_fileNumber);
    const QByteArray notes = "1/2/2024 10:00:00.000,  Error,      the user's own notes\n";
    if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(notes), notes.size());
        file.close();
    }
    // On Unix-like systems QFile::link makes a symbolic link at the log path pointing to target,
    // whether or not target exists.
    QVERIFY(QFile::link(target, m_logPath));

    m_logger->LogError(QStringLiteral("lost"));
    // A refused write leaves the target as it was: not created when missing, and holding only its
    // own content when present.
    QCOMPARE(QFile::exists(target), targetExists);
    QCOMPARE(readFile(target), targetExists ? notes : QByteArray());
    QVERIFY(m_logger->ReadLog().isEmpty());

    // Once the link is gone, the next line makes the log.
    QVERIFY(QFile::remove(m_logPath));
    m_logger->LogError(QStringLiteral("kept"));
    QCOMPARE(fileLines(m_logPath).size(), 1);
    QCOMPARE(readFile(target), targetExists ? notes : QByteArray());
}

void tst_Logger::writesFromSeveralThreads()
{
    const int threadCount = 8;
    const int linesPerThread = 500;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([t]() {
            for (int n = 0; n < linesPerThread; ++n) {
                // Each thread fetches the logger itself, so the singleton is reached from many
                // threads at once.
                ILogger *logger = LoggerFactory::Instance()->CreateLogger();
                const QString text = QStringLiteral("thread %1 line %2").arg(t).arg(n);
                if (n % 2 == 0) {
                    logger->LogError(text);
                } else {
                    logger->LogInfo(text);
                }
            }
        }));
    }
    for (auto &thread : threads) {
        thread->start();
    }
    for (auto &thread : threads) {
        QVERIFY(thread->wait());
    }

    // One digit for the thread suffices with eight threads; every line must match whole, so no two
    // writes interleave inside a line.
    const QRegularExpression whole(QLatin1Char('^') + STAMP +
                                   QStringLiteral(",  (?:Error,    |Info,     )  thread (\\d) line (\\d+)$"));
    std::vector<int> next(threadCount, 0);
    const QStringList lines = fileLines(m_logPath);
    QCOMPARE(lines.size(), threadCount * linesPerThread);
    for (const QString &line : lines) {
        const QRegularExpressionMatch match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const int t = match.captured(1).toInt();
        // next holds each thread's expected line number, so one thread's lines must appear in the
        // order written: 0, 1, 2 and on.
        QCOMPARE(match.captured(2).toInt(), next[t]++);
    }
    // Even line numbers are errors, 250 per thread and 2000 in all, and ReadLog returns just
    // those.
    QCOMPARE(m_logger->ReadLog().size(), threadCount * linesPerThread / 2);
}

QTEST_GUILESS_MAIN(tst_Logger)
#include "tst_Logger.moc"
