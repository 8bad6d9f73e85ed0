/*
 * Tests how TemporaryFolder picks its private folder, trying in order a folder in XDG_RUNTIME_DIR,
 * then a per-user folder in the shared temporary folder, then a per-host folder in the cache
 * folder. A candidate is refused when it is a link, a file, owned by another user or open to
 * others. Path() gives the chosen folder with a trailing slash, or an empty string when none can
 * be used. Problem() stays empty when a folder serves; otherwise it gives the reasons, one per
 * line, in the order the candidates were tried. plant() puts a bad file, folder or link at a
 * candidate's name before Path() runs, and each test makes its own ScopedTempPath.
 */
#include "ILogger.h"
#include "LoggerFactory.h"
#include "ScopedTempPath.h"
#include "TemporaryFileCollection.h"
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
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

// Drops the trailing slash the folder accessors carry, because lstat on a name ending in a slash
// would follow a link; an empty string stays empty.
QString withoutSlash(QString folder)
{
    folder.chop(1);
    return folder;
}

// Owner given to "foreign" plants and named in the expected refusal text; it must differ from the
// effective user.
const uid_t OTHER_USER = 65534;

// Puts something of that kind at folder, as another user (or a mistake) would: "link" (to a private folder
// elsewhere), "link to mode 0777" (to a folder elsewhere with that mode), "mode 0755" (or any other mode),
// "file", "foreign" (another user's folder; needs root).
void plant(const QString &kind, const QString &folder, const QString &elsewhere)
{
    const QByteArray native = QFile::encodeName(folder);
    if (kind == QLatin1String("link") || kind.startsWith(QLatin1String("link to mode "))) {
        QVERIFY(QDir().mkdir(elsewhere));
        // "link" leads to a folder of mode 0700; otherwise the octal digits after the 13
        // characters of "link to mode " are parsed, so "link to mode 0777" gives 0777.
        const uint mode = kind == QLatin1String("link") ? 0700 : kind.mid(13).toUInt(nullptr, 8);
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), mode), 0);
        QVERIFY(QFile::link(elsewhere, folder));
    } else if (kind.startsWith(QLatin1String("mode "))) {
        // Made with 0700 and then set by chmod, so the umask cannot strip bits: "mode 0755" gives
        // exactly 0755; mid(5) skips "mode ".
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chmod(native.constData(), kind.mid(5).toUInt(nullptr, 8)), 0);
    } else if (kind == QLatin1String("file")) {
        QVERIFY(writeFile(folder, "x"));
    } else if (kind == QLatin1String("foreign")) {
        // Only root may give a folder to another user, so the row is skipped otherwise.
        if (::geteuid() != 0) {
            QSKIP("giving a folder to another user needs root");
        }
        QCOMPARE(::mkdir(native.constData(), 0700), 0);
        QCOMPARE(::chown(native.constData(), OTHER_USER, OTHER_USER), 0);
    } else if (kind == QLatin1String("missing")) {
        QVERIFY(!QFile::exists(folder));
    } else {
        QFAIL("unknown kind");
    }
}
} // namespace

class tst_TemporaryFolder : public QObject
{
    Q_OBJECT

private slots:
    void createdPrivateToTheUserInTheRuntimeFolder();
    void runtimeFolderNotUsable_data();
    void runtimeFolderNotUsable();
    void plantedSharedFolderDoesNotBlockTheUser_data();
    void plantedSharedFolderDoesNotBlockTheUser();
    void unsafeFolderRefusedWithItsReason_data();
    void unsafeFolderRefusedWithItsReason();
    void takenSharedFolderFallsBackToTheCache_data();
    void takenSharedFolderFallsBackToTheCache();
    void unsafeCacheFolderRefusedWithItsReason_data();
    void unsafeCacheFolderRefusedWithItsReason();
    void noCacheFolderNamed();
    void folderWithoutRoomForTheSocketPassedOver_data();
    void folderWithoutRoomForTheSocketPassedOver();
    void plantedFolderIsNeverUsed();
};

void tst_TemporaryFolder::createdPrivateToTheUserInTheRuntimeFolder()
{
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    // With the mask cleared, the 0700 mode checked below must come from Path() itself and not from
    // the process umask.
    const mode_t oldMask = ::umask(0);
    const QString path = TemporaryFolder::Path();
    ::umask(oldMask);
    QCOMPARE(path, temp.privateFolder());
    QCOMPARE(TemporaryFolder::Problem(), QString());

    struct stat info;
    // lstat rather than stat, so a link at the name would fail S_ISDIR instead of being followed.
    QCOMPARE(::lstat(QFile::encodeName(withoutSlash(path)).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, ::geteuid());
    // 07777 keeps the setuid, setgid and sticky bits as well as the permissions, so any extra bit
    // fails the compare.
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
    // An existing folder of the right kind is used again.
    QCOMPARE(TemporaryFolder::Path(), path);
    // The runtime folder served, so the shared fallback was never made.
    QVERIFY(!QFile::exists(temp.fallbackFolder()));
}

void tst_TemporaryFolder::runtimeFolderNotUsable_data()
{
    // "not set" unsets the variable and "relative" sets a relative value with nothing planted; the
    // other rows plant that kind at a name inside the test path.
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("kind");
    QTest::newRow("not set") << QString() << QString();
    QTest::newRow("relative") << QStringLiteral("relative/runtime") << QString();
    QTest::newRow("missing") << QStringLiteral("gone") << QStringLiteral("missing");
    QTest::newRow("open to others") << QStringLiteral("open") << QStringLiteral("mode 0755");
    QTest::newRow("a link to a private folder") << QStringLiteral("link") << QStringLiteral("link");
    QTest::newRow("another user's") << QStringLiteral("foreign") << QStringLiteral("foreign");
}

void tst_TemporaryFolder::runtimeFolderNotUsable()
{
    QFETCH(QString, runtime);
    QFETCH(QString, kind);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    // An empty runtime means unset; an empty kind means the value is used as given, with nothing
    // planted.
    if (runtime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (kind.isEmpty()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    } else {
        const QString folder = temp.path() + QLatin1Char('/') + runtime;
        plant(kind, folder, temp.path() + QStringLiteral("/elsewhere"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    // The private folder in the shared temporary folder serves instead.
    QCOMPARE(TemporaryFolder::Path(), temp.fallbackFolder());
    // Problem() stays empty because a folder was found, even though XDG_RUNTIME_DIR was passed
    // over.
    QCOMPARE(TemporaryFolder::Problem(), QString());
}

void tst_TemporaryFolder::plantedSharedFolderDoesNotBlockTheUser_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("another user's folder") << QStringLiteral("foreign");
    QTest::newRow("a link") << QStringLiteral("link");
}

void tst_TemporaryFolder::plantedSharedFolderDoesNotBlockTheUser()
{
    // Another user made the guessable name in the shared folder first; the runtime folder is safe.
    QFETCH(QString, kind);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    // The shared folder's name is taken before Path() runs; the runtime folder is expected to
    // serve, so that name is never reached.
    plant(kind, withoutSlash(temp.fallbackFolder()), temp.path() + QStringLiteral("/elsewhere"));
    QCOMPARE(TemporaryFolder::Path(), temp.privateFolder());
}

void tst_TemporaryFolder::unsafeFolderRefusedWithItsReason_data()
{
    QTest::addColumn<bool>("inRuntimeFolder");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Expected ending for "foreign" plants; it names both the folder's owner and the effective
    // user id.
    const QString otherOwner =
        QStringLiteral(" is owned by user %1, not by this user (%2).").arg(OTHER_USER).arg(::geteuid());
    // Every kind is refused both as the runtime candidate and as the shared one, giving eight
    // rows.
    for (const bool inRuntime : {false, true}) {
        const char *where = inRuntime ? "runtime folder: " : "shared folder: ";
        QTest::addRow("%s%s", where, "symbolic link")
            << inRuntime << QStringLiteral("link") << QStringLiteral(" is a symbolic link.");
        QTest::addRow("%s%s", where, "open to group and others")
            << inRuntime << QStringLiteral("mode 0755") << QStringLiteral(" has mode 0755, not 0700.");
        QTest::addRow("%s%s", where, "regular file")
            << inRuntime << QStringLiteral("file") << QStringLiteral(" is not a folder.");
        QTest::addRow("%s%s", where, "owned by another user")
            << inRuntime << QStringLiteral("foreign") << otherOwner;
    }
}

void tst_TemporaryFolder::unsafeFolderRefusedWithItsReason()
{
    QFETCH(bool, inRuntimeFolder);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    QString cacheReason;
    if (!inRuntimeFolder) {
        // A relative XDG_RUNTIME_DIR is passed over, so the shared folder is tried; the file
        // planted at the cache folder leaves no fallback, so Path() must give nothing.
        qputenv("XDG_RUNTIME_DIR", "relative");
        // The cache folder, which would serve instead, is refused as well.
        plant(QStringLiteral("file"), temp.cacheHome(), QString());
        // The cache's reason comes after the shared folder's, on a line of its own.
        cacheReason = QLatin1Char('\n') + temp.cacheHome() + QStringLiteral(" is not a folder.");
    }
    const QString folder = withoutSlash(inRuntimeFolder ? temp.privateFolder() : temp.fallbackFolder());
    plant(kind, folder, temp.path() + QStringLiteral("/elsewhere"));
    QCOMPARE(TemporaryFolder::Path(), QString());
    const QString problem = TemporaryFolder::Problem();
    // The reasons end with the candidate planted here and, when the shared one was tried, the
    // cache folder after it.
    QVERIFY2(problem.endsWith(folder + reason + cacheReason), qPrintable(problem));
    // Why the runtime folder was passed over comes first.
    QCOMPARE(problem.startsWith(
                 QStringLiteral("XDG_RUNTIME_DIR is not used: relative is not an absolute path.\n")),
             !inRuntimeFolder);
}

void tst_TemporaryFolder::takenSharedFolderFallsBackToTheCache_data()
{
    QTest::addColumn<QString>("kind");
    // "cache" keeps the test's cache folder, an empty value unsets XDG_CACHE_HOME, "relative" sets
    // a relative one, and "link" makes the cache folder a link.
    QTest::addColumn<QString>("cacheVariable");
    // The cache folder named by XDG_CACHE_HOME, or ~/.cache when that is unset or not absolute.
    QTest::newRow("open to everyone") << QStringLiteral("mode 0777") << QStringLiteral("cache");
    QTest::newRow("another user's") << QStringLiteral("foreign") << QStringLiteral("cache");
    QTest::newRow("a link") << QStringLiteral("link") << QStringLiteral("cache");
    QTest::newRow("no XDG_CACHE_HOME") << QStringLiteral("mode 0777") << QString();
    QTest::newRow("relative XDG_CACHE_HOME") << QStringLiteral("mode 0777") << QStringLiteral("relative");
    // The cache on another disk, say: the folder the link leads to is checked.
    QTest::newRow("the cache folder a link to a private folder of the user's")
        << QStringLiteral("mode 0777") << QStringLiteral("link");
}

void tst_TemporaryFolder::takenSharedFolderFallsBackToTheCache()
{
    // Without a runtime folder (as after sudo -u), another user made the guessable name first.
    QFETCH(QString, kind);
    QFETCH(QString, cacheVariable);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString home = temp.path() + QStringLiteral("/home");
    QVERIFY(QDir().mkdir(home));
    const QByteArray savedHome = qgetenv("HOME");
    // HOME points at a fresh folder so that ~/.cache falls inside the test path; the old value is
    // put back right after Path() and Problem() are read.
    qputenv("HOME", QFile::encodeName(home));
    QString cacheHome = temp.cacheHome();
    if (cacheVariable.isEmpty()) {
        qunsetenv("XDG_CACHE_HOME");
        // Both when unset and when relative, the cache is expected in HOME's .cache.
        cacheHome = home + QStringLiteral("/.cache");
    } else if (cacheVariable == QLatin1String("relative")) {
        qputenv("XDG_CACHE_HOME", "relative/cache");
        cacheHome = home + QStringLiteral("/.cache");
    } else if (cacheVariable == QLatin1String("link")) {
        // The cache folder becomes a link to a 0700 folder of the user's elsewhere; it must be
        // accepted and followed.
        plant(QStringLiteral("link"), cacheHome, temp.path() + QStringLiteral("/other-disk"));
    }
    plant(kind, withoutSlash(temp.fallbackFolder()), temp.path() + QStringLiteral("/elsewhere"));
    // The mask is cleared so that the 0700 checked below for folders Path() made must come from
    // Path() itself.
    const mode_t oldMask = ::umask(0);
    const QString path = TemporaryFolder::Path();
    const QString problem = TemporaryFolder::Problem();
    ::umask(oldMask);
    qputenv("HOME", savedHome);

    // Named after the host: machines that share the home do not block each other.
    QCOMPARE(path, cacheHome + QStringLiteral("/tilso-") + QSysInfo::machineHostName() + QLatin1Char('/'));
    QCOMPARE(problem, QString());
    // The missing cache folder was made for the user alone, and the private folder in it.
    for (const QString &folder : {cacheHome, withoutSlash(path)}) {
        struct stat info;
        // Through the user's own link to the cache folder.
        QCOMPARE(folder == cacheHome ? ::stat(QFile::encodeName(folder).constData(), &info)
                                     : ::lstat(QFile::encodeName(folder).constData(), &info),
                 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
    }
}

void tst_TemporaryFolder::unsafeCacheFolderRefusedWithItsReason_data()
{
    QTest::addColumn<bool>("inCacheHome");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const QString otherOwner =
        QStringLiteral(" is owned by user %1, not by this user (%2).").arg(OTHER_USER).arg(::geteuid());
    // The cache folder itself may be read by others, but nobody else may write in it.
    // A link is followed: the folder it leads to ("%1") is checked.
    QTest::newRow("cache folder: a link to a folder others may write")
        << true << QStringLiteral("link to mode 0777")
        << QStringLiteral(" (a link to %1) has mode 0777: group or others may write in it.");
    // 0775 sets the group write bit and 0757 the others write bit; either one refuses the cache
    // folder.
    QTest::newRow("cache folder: writable by the group")
        << true << QStringLiteral("mode 0775")
        << QStringLiteral(" has mode 0775: group or others may write in it.");
    QTest::newRow("cache folder: writable by others")
        << true << QStringLiteral("mode 0757")
        << QStringLiteral(" has mode 0757: group or others may write in it.");
    QTest::newRow("cache folder: regular file")
        << true << QStringLiteral("file") << QStringLiteral(" is not a folder.");
    QTest::newRow("cache folder: owned by another user") << true << QStringLiteral("foreign") << otherOwner;
    // The folder inside the cache is held to the same rule as the shared one: exactly 0700, not a
    // link.
    QTest::newRow("folder in the cache: symbolic link")
        << false << QStringLiteral("link") << QStringLiteral(" is a symbolic link.");
    QTest::newRow("folder in the cache: open to group and others")
        << false << QStringLiteral("mode 0755") << QStringLiteral(" has mode 0755, not 0700.");
    QTest::newRow("folder in the cache: owned by another user")
        << false << QStringLiteral("foreign") << otherOwner;
}

void tst_TemporaryFolder::unsafeCacheFolderRefusedWithItsReason()
{
    QFETCH(bool, inCacheHome);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    // The shared folder is taken with mode 0777, so Path() must go on to the cache; elsewhere is
    // not used for this kind.
    plant(QStringLiteral("mode 0777"), withoutSlash(temp.fallbackFolder()), QString());
    if (!inCacheHome) {
        // A cache folder of mode 0755, which others may read but not write, is accepted, so these
        // rows test only the folder inside it.
        QCOMPARE(::mkdir(QFile::encodeName(temp.cacheHome()).constData(), 0755), 0);
    }
    const QString folder = inCacheHome ? temp.cacheHome() : withoutSlash(temp.cacheFolder());
    const QString elsewhere = temp.path() + QStringLiteral("/elsewhere");
    plant(kind, folder, elsewhere);
    // Only the link row holds %1; it becomes the canonical path of the link's target, which the
    // message names.
    if (reason.contains(QLatin1String("%1"))) {
        reason = reason.arg(QFileInfo(elsewhere).canonicalFilePath());
    }
    QCOMPARE(TemporaryFolder::Path(), QString());
    // Both refusals are told, the shared folder's first.
    QCOMPARE(TemporaryFolder::Problem(), withoutSlash(temp.fallbackFolder()) +
                                             QStringLiteral(" has mode 0777, not 0700.\n") + folder + reason);
}

void tst_TemporaryFolder::noCacheFolderNamed()
{
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    plant(QStringLiteral("mode 0777"), withoutSlash(temp.fallbackFolder()), QString());
    qunsetenv("XDG_CACHE_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    // With neither variable set, there is no cache folder to try.
    qunsetenv("HOME");
    const QString path = TemporaryFolder::Path();
    const QString problem = TemporaryFolder::Problem();
    qputenv("HOME", savedHome);
    QCOMPARE(path, QString());
    // The cache's reason is the last line, after the shared folder's.
    QVERIFY2(problem.endsWith(QStringLiteral("\nNeither XDG_CACHE_HOME nor HOME is an absolute path.")),
             qPrintable(problem));
}

void tst_TemporaryFolder::folderWithoutRoomForTheSocketPassedOver_data()
{
    // Which folders of the chain are too long for the single-instance socket ("runtime", "shared", "cache"),
    // whether the cache folder is refused or no runtime folder is named, and which one serves.
    QTest::addColumn<QStringList>("tooLong");
    QTest::addColumn<bool>("cacheRefused");
    QTest::addColumn<QString>("serves");
    QTest::newRow("the runtime folder: the shared one serves") << QStringList{"runtime"} << false << "shared";
    QTest::newRow("the runtime and shared folders: the cache one serves")
        << QStringList{"runtime", "shared"} << false << "cache";
    QTest::newRow("every folder: the first one serves")
        << QStringList{"runtime", "shared", "cache"} << false << "runtime";
    QTest::newRow("the shared folder, no runtime one, the cache one refused: the shared one serves")
        << QStringList{"shared"} << true << "shared";
    QTest::newRow("the cache folder alone: the runtime one serves")
        << QStringList{"cache"} << false << "runtime";
}

void tst_TemporaryFolder::folderWithoutRoomForTheSocketPassedOver()
{
    QFETCH(QStringList, tooLong);
    QFETCH(bool, cacheRefused);
    QFETCH(QString, serves);
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    // A folder name that takes every socket path in the folders below it past the limit.
    const QString longFolder = temp.path() + QLatin1Char('/') + QString(100, QLatin1Char('x'));
    QCOMPARE(::mkdir(QFile::encodeName(longFolder).constData(), 0700), 0);
    // The folders expected when nothing is long; each row replaces the ones it lengthens.
    QHash<QString, QString> expected{
        {"runtime", temp.privateFolder()}, {"shared", temp.fallbackFolder()}, {"cache", temp.cacheFolder()}};
    if (tooLong.contains(QLatin1String("runtime"))) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(longFolder));
        // Inside XDG_RUNTIME_DIR the folder is named "tilso", in TMPDIR "tilso-" plus the
        // effective user id, and in the cache "tilso-" plus the host name.
        expected[QStringLiteral("runtime")] = longFolder + QStringLiteral("/tilso/");
    }
    if (tooLong.contains(QLatin1String("shared"))) {
        qputenv("TMPDIR", QFile::encodeName(longFolder));
        expected[QStringLiteral("shared")] =
            longFolder + QStringLiteral("/tilso-") + QString::number(::geteuid()) + QLatin1Char('/');
    }
    if (tooLong.contains(QLatin1String("cache"))) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(longFolder));
        expected[QStringLiteral("cache")] =
            longFolder + QStringLiteral("/tilso-") + QSysInfo::machineHostName() + QLatin1Char('/');
    }
    if (cacheRefused) {
        // With no runtime folder: the shared folder is the only safe one.
        qunsetenv("XDG_RUNTIME_DIR");
        // A file at the cache folder refuses it, so with no runtime folder the too-long shared
        // folder is the only one left.
        plant(QStringLiteral("file"), temp.cacheHome(), QString());
    }
    const QString path = TemporaryFolder::Path();
    // A folder too long for the socket is passed over only while a later one fits; when none fits,
    // the first usable one serves anyway.
    QCOMPARE(path, expected.value(serves));
    QCOMPARE(TemporaryFolder::Problem(), QString());
    // The socket name fits only in a folder that this row did not lengthen.
    QCOMPARE(TemporaryFolder::FitsSocketAddress(path + QStringLiteral("OrvexTilsoUiApp.socket")),
             !tooLong.contains(serves));
}

void tst_TemporaryFolder::plantedFolderIsNeverUsed()
{
    // Without a runtime folder, another user plants the shared folder's name as a link to a place of theirs,
    // holding a list that names our files. Nothing may be deleted through it, and no line may be written
    // there.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString planted = temp.path() + QStringLiteral("/planted");
    QVERIFY(QDir().mkdir(planted));
    // The planted folder is private to the owner, so only its being reached through a link can
    // make it look like the user's own folder.
    QVERIFY(QFile::setPermissions(planted,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString victim = temp.path() + QStringLiteral("/precious.txt");
    QVERIFY(writeFile(victim, "keep me"));
    const QByteArray plantedList = QFile::encodeName(victim) + '\n';
    QVERIFY(writeFile(planted + QStringLiteral("/OrvexTempFiles.txt"), plantedList));
    // The shared folder's name becomes a link to the planted folder, whose list names a file
    // outside it.
    QVERIFY(QFile::link(planted, withoutSlash(temp.fallbackFolder())));

    // The first use of the singletons in this process.
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    // Logging an error must not make a log file in the planted folder.
    logger->LogError(QStringLiteral("must not land in the planted folder"));
    TemporaryFileCollection::Instance()->AddFile(temp.path() + QStringLiteral("/ours"));
    // CleanFiles must not read the planted list and delete what it names.
    TemporaryFileCollection::Instance()->CleanFiles();

    QVERIFY(QFile::exists(victim));
    // The planted list is unchanged, so AddFile wrote no line into it.
    QCOMPARE(readFile(planted + QStringLiteral("/OrvexTempFiles.txt")), plantedList);
    QVERIFY(!QFile::exists(planted + QStringLiteral("/OrvexError.log")));
}

QTEST_GUILESS_MAIN(tst_TemporaryFolder)
#include "tst_TemporaryFolder.moc"
