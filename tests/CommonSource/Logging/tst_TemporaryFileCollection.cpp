/*
 * Tests the temporary-file collection. AddFile appends each path as a line to a list file in the
 * private folder, and CleanFiles deletes what the list names and removes the list only when every
 * entry could be removed. initTestCase sets the locale codec and keeps the singleton pointer for
 * all tests. cleanup() deletes the list and the work folder after each test, so each one starts
 * from an empty list. The helpers readFile and writeFile wrap QFile and give an empty array or
 * false on failure.
 */
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"

#include <QDir>
#include <QFile>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using namespace OrvexCommon;

namespace {
// Returns an empty array when the file cannot be opened, so a missing list reads the same as an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content,
               QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    // Fails on a short write as well as on a failed open; pass Append in mode to add to an
    // existing file.
    return file.open(mode) && file.write(content) == content.size();
}
} // namespace

class tst_TemporaryFileCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void addFileAppendsPathsInLocalEncoding();
    void cleanFiles_data();
    void cleanFiles();
    void addsFromSeveralThreads();

private:
    // Held by pointer so that it is made in initTestCase rather than at construction; it lives
    // until the test object is destroyed.
    std::unique_ptr<ScopedTempPath> m_temp;
    QString m_list;
    TemporaryFileCollection *m_collection = nullptr;
};

void tst_TemporaryFileCollection::initTestCase()
{
    // Paths outside Latin-1 need a known local encoding.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    m_temp = std::make_unique<ScopedTempPath>();
    QVERIFY(m_temp->isValid());
    m_list = m_temp->privateFolder() + QStringLiteral("OrvexTempFiles.txt");
    // The pointer is kept once; asking again must give the same one.
    m_collection = TemporaryFileCollection::Instance();
    QCOMPARE(TemporaryFileCollection::Instance(), m_collection);
}

void tst_TemporaryFileCollection::cleanup()
{
    // Runs after every test function and every data row, so each starts without a list or a work
    // folder.
    QFile::remove(m_list);
    QDir work(m_temp->path() + QStringLiteral("/work"));
    work.removeRecursively();
}

void tst_TemporaryFileCollection::addFileAppendsPathsInLocalEncoding()
{
    const QString plain = m_temp->path() + QStringLiteral("/plain.sh");
    const QString wide = m_temp->path() + QStringLiteral("/ユーザー/スクリプト");
    m_collection->AddFile(plain);
    m_collection->AddFile(wide);
    // Adding the same path twice writes two lines; the collection does not drop duplicates.
    m_collection->AddFile(wide);
    // With the UTF-8 locale codec the list holds UTF-8 bytes, one path per line, each ending in a
    // newline.
    QCOMPARE(readFile(m_list), plain.toUtf8() + '\n' + wide.toUtf8() + '\n' + wide.toUtf8() + '\n');
}

void tst_TemporaryFileCollection::cleanFiles_data()
{
    // Entries: "file:<name>" an existing file, "gone:<name>" a file that no longer exists,
    // "dir:<name>" a non-empty directory (cannot be removed as a file, even by root), "folder:<name>" a
    // folder made empty by the entries after it, "" an empty line.
    QTest::addColumn<QStringList>("entries");
    // Whether the list file must still exist after CleanFiles.
    QTest::addColumn<bool>("listKept");

    QTest::newRow("empty list") << QStringList() << false;
    QTest::newRow("files already gone") << QStringList{"gone:a", "gone:b"} << false;
    QTest::newRow("existing, repeated, outside Latin-1 and empty lines")
        << QStringList{"file:a", "file:a", "file:日本語.txt", "", "gone:b"} << false;
    // The non-empty folder cannot be removed, so the whole list stays, while the files listed
    // before and after it are still deleted.
    QTest::newRow("one file cannot be deleted") << QStringList{"file:a", "dir:busy", "file:b"} << true;
    // The folders are listed before what they hold, yet every one must be gone after a single
    // CleanFiles call.
    QTest::newRow("folders listed before what they hold")
        << QStringList{"folder:copy", "folder:copy/Contents", "file:copy/Contents/Info.plist",
                       "folder:copy/Contents/Resources", "file:copy/Contents/Resources/a.rules"}
        << false;
}

void tst_TemporaryFileCollection::cleanFiles()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, listKept);

    const QString work = m_temp->path() + QStringLiteral("/work/");
    QVERIFY(QDir().mkpath(work));
    // Starts the list empty; blank entries are then written straight into it, since AddFile is
    // only given paths.
    QVERIFY(writeFile(m_list, QByteArray()));
    QStringList removable;
    QStringList kept;
    for (const QString &entry : entries) {
        if (entry.isEmpty()) {
            QVERIFY(writeFile(m_list, "\n", QIODevice::WriteOnly | QIODevice::Append));
            continue;
        }
        // "file:a" gives kind "file" and path work + "a"; section from index 1 keeps any later
        // colons in the name.
        const QString kind = entry.section(QLatin1Char(':'), 0, 0);
        const QString path = work + entry.section(QLatin1Char(':'), 1);
        if (kind == QLatin1String("file")) {
            QVERIFY(writeFile(path, "temporary"));
            removable << path;
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
            removable << path;
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(writeFile(path + QStringLiteral("/inside"), "x"));
            kept << path;
        }
        // A "gone" entry matches no branch above, so nothing is created for it and only its path
        // is listed.
        m_collection->AddFile(path);
    }
    // Kept to check that a failed cleanup leaves the list unchanged byte for byte.
    const QByteArray listBefore = readFile(m_list);

    m_collection->CleanFiles();

    for (const QString &path : removable) {
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    }
    for (const QString &path : kept) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    QCOMPARE(QFile::exists(m_list), listKept);
    if (listKept) {
        // The whole list stays for the next run, which tries every line again.
        QCOMPARE(readFile(m_list), listBefore);
        for (const QString &path : kept) {
            QVERIFY(QDir(path).removeRecursively());
        }
        // With the blocking folder gone, a second run removes every entry and then the list.
        m_collection->CleanFiles();
        QVERIFY(!QFile::exists(m_list));
    }
}

void tst_TemporaryFileCollection::addsFromSeveralThreads()
{
    const int threadCount = 8;
    const int filesPerThread = 200;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        // Eight threads each add 200 distinct paths through Instance(), with no start barrier, so
        // their appends overlap.
        threads.emplace_back(QThread::create([this, t]() {
            for (int n = 0; n < filesPerThread; ++n) {
                TemporaryFileCollection::Instance()->AddFile(
                    m_temp->path() + QStringLiteral("/thread-%1-file-%2").arg(t).arg(n));
            }
        }));
    }
    for (auto &thread : threads) {
        thread->start();
    }
    for (auto &thread : threads) {
        QVERIFY(thread->wait());
    }
    QStringList lines = QString::fromUtf8(readFile(m_list)).split(QLatin1Char('\n'));
    // The list ends in a newline, so split leaves one empty string last.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), threadCount * filesPerThread);
    lines.removeDuplicates();
    // The count stays 1600 after removeDuplicates, so every path was written exactly once.
    QCOMPARE(lines.size(), threadCount * filesPerThread);
    for (const QString &line : lines) {
        // Each line must end in a one-digit thread number (0 to 7) and a file number.
        QVERIFY2(QRegularExpression(QStringLiteral("/thread-\\d-file-\\d+$")).match(line).hasMatch(),
                 qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(tst_TemporaryFileCollection)
#include "tst_TemporaryFileCollection.moc"
