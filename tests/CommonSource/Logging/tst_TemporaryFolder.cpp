#include "ILogger.h"
#include "LoggerFactory.h"
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace OrvexCommon;

namespace {
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The private folder's name without the trailing "/".
QString folderOf(const ScopedTempPath &temp)
{
    QString folder = temp.privateFolder();
    folder.chop(1);
    return folder;
}
} // namespace

class tst_TemporaryFolder : public QObject
{
    Q_OBJECT

private slots:
    void createdPrivateToTheUser();
    void unsafeFolderRefused_data();
    void unsafeFolderRefused();
    void plantedFolderIsNeverUsed();
};

void tst_TemporaryFolder::createdPrivateToTheUser()
{
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    const mode_t oldMask = ::umask(0);
    const QString path = TemporaryFolder::Path();
    ::umask(oldMask);
    QCOMPARE(path, temp.privateFolder());

    struct stat info;
    QCOMPARE(::lstat(QFile::encodeName(folderOf(temp)).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, ::geteuid());
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    // An existing folder of the right kind is used again.
    QCOMPARE(TemporaryFolder::Path(), path);
}

void tst_TemporaryFolder::unsafeFolderRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link to a private folder") << "link";
    QTest::newRow("open to group and others") << "mode 0755";
    QTest::newRow("regular file") << "file";
    QTest::newRow("owned by another user") << "foreign";
}

void tst_TemporaryFolder::unsafeFolderRefused()
{
    QFETCH(QString, kind);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    const QString folder = folderOf(temp);
    const QByteArray native = QFile::encodeName(folder);

    if (kind == QLatin1String("link")) {
        const QString target = temp.path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkdir(target));
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        QVERIFY(QFile::link(target, folder));
    } else if (kind == QLatin1String("mode 0755")) {
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chmod(native.constData(), 0755), 0);
    } else if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(folder, "x"));
    } else {
        if (::geteuid() != 0) {
            QSKIP("giving a folder to another user needs root");
        }
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    }
    QCOMPARE(TemporaryFolder::Path(), QString());
}

void tst_TemporaryFolder::plantedFolderIsNeverUsed()
{
    // Another user plants the folder as a link to a place of theirs, holding a list that names our
    // files. Nothing may be deleted through it, and no line may be written there.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    const QString planted = temp.path() + QStringLiteral("/planted");
    QVERIFY(QDir().mkdir(planted));
    QVERIFY(QFile::setPermissions(planted,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString victim = temp.path() + QStringLiteral("/precious.txt");
    QVERIFY(writeFile(victim, "keep me"));
    const QByteArray plantedList = QFile::encodeName(victim) + '\n';
    QVERIFY(writeFile(planted + QStringLiteral("/OrvexTempFiles.txt"), plantedList));
    QVERIFY(QFile::link(planted, folderOf(temp)));

    // The first use of the singletons in this process.
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->LogError(QStringLiteral("must not land in the planted folder"));
    TemporaryFileCollection::Instance()->AddFile(temp.path() + QStringLiteral("/ours"));
    TemporaryFileCollection::Instance()->CleanFiles();

    QVERIFY(QFile::exists(victim));
    QCOMPARE(readFile(planted + QStringLiteral("/OrvexTempFiles.txt")), plantedList);
    QVERIFY(!QFile::exists(planted + QStringLiteral("/OrvexError.log")));
}

QTEST_GUILESS_MAIN(tst_TemporaryFolder)
#include "tst_TemporaryFolder.moc"
