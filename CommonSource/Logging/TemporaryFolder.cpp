#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {
const mode_t PRIVATE_FOLDER_MODE = 0700;
const mode_t WRITABLE_BY_GROUP_OR_OTHERS = 0022;
// The longest name of a local socket the folder holds: the single-instance socket's.
const char LONGEST_SOCKET_NAME[] = "OrvexTilsoUiApp.socket";

// What a folder must be beside a real folder of this user.
enum class Mode
{
    Private,       // mode 0700: the folder itself
    ClosedToOthers // neither group nor others may write: the folder that holds it
};

QString ModeText(mode_t mode)
{
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

QString ErrorText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// How a folder that is a symbolic link is taken.
enum class Link
{
    Refused, // a link may be another user's doing
    Followed // a link of the user's own: the folder it leads to is checked
};

// Why the folder at native may not hold private files; empty when it is a real folder of uid with the mode
// asked for.
QString Unsafe(const QString &folder, const QByteArray &native, uid_t uid, Mode mode,
               Link link = Link::Refused)
{
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        return QStringLiteral("%1 cannot be examined: %2.").arg(folder, ErrorText());
    }
    QString name = folder;
    if (S_ISLNK(info.st_mode)) {
        if (link == Link::Refused) {
            return QStringLiteral("%1 is a symbolic link.").arg(folder);
        }
        if (::stat(native.constData(), &info) != 0) {
            return QStringLiteral("%1 is a symbolic link that cannot be followed: %2.")
                .arg(folder, ErrorText());
        }
        name = QStringLiteral("%1 (a link to %2)").arg(folder, QFileInfo(folder).canonicalFilePath());
    }
    if (!S_ISDIR(info.st_mode)) {
        return QStringLiteral("%1 is not a folder.").arg(name);
    }
    if (info.st_uid != uid) {
        return QStringLiteral("%1 is owned by user %2, not by this user (%3).")
            .arg(name)
            .arg(info.st_uid)
            .arg(uid);
    }
    if (mode == Mode::Private && (info.st_mode & 07777) != PRIVATE_FOLDER_MODE) {
        return QStringLiteral("%1 has mode %2, not 0700.").arg(name, ModeText(info.st_mode));
    }
    if (mode == Mode::ClosedToOthers && (info.st_mode & WRITABLE_BY_GROUP_OR_OTHERS) != 0) {
        return QStringLiteral("%1 has mode %2: group or others may write in it.")
            .arg(name, ModeText(info.st_mode));
    }
    return QString();
}

// Makes the folder (mode 0700) when it is missing and checks it; the reason it is unsafe, or empty.
QString Secure(const QString &folder, uid_t uid, Mode mode = Mode::Private, Link link = Link::Refused)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), PRIVATE_FOLDER_MODE) == 0) {
        // The umask may have taken bits away; the folder must be usable by its owner.
        if (::chmod(native.constData(), PRIVATE_FOLDER_MODE) != 0) {
            return QStringLiteral("%1 cannot be given mode 0700: %2.").arg(folder, ErrorText());
        }
    } else if (errno != EEXIST) {
        return QStringLiteral("%1 cannot be created: %2.").arg(folder, ErrorText());
    }
    return Unsafe(folder, native, uid, mode, link);
}

// Makes the private folder and sets path to it, with a trailing "/"; the reason it is unsafe, or empty.
QString Claim(const QString &folder, uid_t uid, QString *path)
{
    const QString unsafe = Secure(folder, uid);
    if (unsafe.isEmpty()) {
        *path = folder + QLatin1Char('/');
    }
    return unsafe;
}

QString WithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

QString AbsoluteFolderFrom(const char *variable)
{
    const QString folder = WithoutTrailingSlashes(QFile::decodeName(qgetenv(variable)));
    return folder.startsWith(QLatin1Char('/')) ? folder : QString();
}

// The user's cache folder: $XDG_CACHE_HOME when it is an absolute path, else $HOME/.cache; empty when
// neither can be named.
QString CacheHome()
{
    const QString cache = AbsoluteFolderFrom("XDG_CACHE_HOME");
    if (!cache.isEmpty()) {
        return cache;
    }
    const QString home = AbsoluteFolderFrom("HOME");
    if (home.isEmpty()) {
        return QString();
    }
    return (home == QLatin1String("/") ? QString() : home) + QStringLiteral("/.cache");
}

// The private folder in the shared temporary folder, without a trailing "/".
QString SharedFolder(uid_t uid)
{
    QString base = QDir::tempPath();
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    return base + QStringLiteral("tilso-") + QString::number(uid);
}

// "tilso-<host>" in the user's cache folder, without a trailing "/". The home may be shared between machines,
// and a lock of another host never counts as stale: each host has a folder of its own.
QString CacheFolder(const QString &cache)
{
    QString host = QSysInfo::machineHostName();
    host.replace(QLatin1Char('/'), QLatin1Char('_'));
    return cache + QStringLiteral("/tilso-") + host;
}

// Why the user's cache folder may not hold the private folder; empty when it may. It may be a link of the
// user's (the cache on another disk, say): the folder it leads to is checked. With create, a missing one is
// made.
QString UnsafeCacheHome(const QString &cache, uid_t uid, bool create)
{
    if (cache.isEmpty()) {
        return QStringLiteral("Neither XDG_CACHE_HOME nor HOME is an absolute path.");
    }
    return create ? Secure(cache, uid, Mode::ClosedToOthers, Link::Followed)
                  : Unsafe(cache, QFile::encodeName(cache), uid, Mode::ClosedToOthers, Link::Followed);
}

// Makes the private folder in the user's cache folder and sets path to it, for a user whose folder in the
// shared temporary folder was taken by someone else; the reason it is unsafe, or empty.
QString InCacheHome(uid_t uid, QString *path)
{
    const QString cache = CacheHome();
    const QString unsafeCache = UnsafeCacheHome(cache, uid, true);
    if (!unsafeCache.isEmpty()) {
        return unsafeCache;
    }
    return Claim(CacheFolder(cache), uid, path);
}

// The folder with a trailing "/" when it exists and is a real private folder of the user; empty otherwise.
QString Existing(const QString &folder, uid_t uid)
{
    return Unsafe(folder, QFile::encodeName(folder), uid, Mode::Private).isEmpty() ? folder + QLatin1Char('/')
                                                                                   : QString();
}
} // namespace

bool TemporaryFolder::FitsSocketAddress(const QString &path)
{
    return QFile::encodeName(path).size() <= SOCKET_PATH_LIMIT;
}

QString TemporaryFolder::Path()
{
    return Find().path;
}

QString TemporaryFolder::Problem()
{
    return Find().problem;
}

QString TemporaryFolder::AlternateFolder(const QString &path)
{
    const uid_t uid = ::geteuid();
    const QString shared = SharedFolder(uid);
    const QString cache = CacheHome();
    if (path == shared + QLatin1Char('/')) {
        return UnsafeCacheHome(cache, uid, false).isEmpty() ? Existing(CacheFolder(cache), uid) : QString();
    }
    if (!cache.isEmpty() && path == CacheFolder(cache) + QLatin1Char('/')) {
        return Existing(shared, uid);
    }
    return QString();
}

TemporaryFolder::Outcome TemporaryFolder::Find()
{
    const uid_t uid = ::geteuid();
    Outcome outcome;
    // The first safe folder of the chain, kept in case no safe folder has room for the socket.
    QString withoutRoom;
    // Whether a safe folder has room for the socket, and so ends the search.
    const auto hasRoom = [&](const QString &path) {
        if (FitsSocketAddress(path + QLatin1String(LONGEST_SOCKET_NAME))) {
            return true;
        }
        if (withoutRoom.isEmpty()) {
            withoutRoom = path;
        }
        return false;
    };

    // The variable itself: Qt's runtime location falls back to a guessable name in the shared folder.
    const QString runtime = WithoutTrailingSlashes(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    if (!runtime.isEmpty()) {
        const QString unusable = runtime.startsWith(QLatin1Char('/'))
                                     ? Unsafe(runtime, QFile::encodeName(runtime), uid, Mode::Private)
                                     : QStringLiteral("%1 is not an absolute path.").arg(runtime);
        if (unusable.isEmpty()) {
            // Nobody else can write in the runtime folder: a refusal there is the user's own to mend.
            outcome.problem = Claim(runtime + QStringLiteral("/tilso"), uid, &outcome.path);
            if (!outcome.problem.isEmpty() || hasRoom(outcome.path)) {
                return outcome;
            }
        } else {
            outcome.problem = QStringLiteral("XDG_RUNTIME_DIR is not used: ") + unusable + QLatin1Char('\n');
        }
    }

    QString path;
    const QString unsafe = Claim(SharedFolder(uid), uid, &path);
    if (unsafe.isEmpty() && hasRoom(path)) {
        return Outcome{path, QString()};
    }
    // Anyone may make that name first; the user's own cache folder serves then.
    path.clear();
    const QString unsafeCache = InCacheHome(uid, &path);
    if (unsafeCache.isEmpty() && hasRoom(path)) {
        return Outcome{path, QString()};
    }
    if (!withoutRoom.isEmpty()) {
        return Outcome{withoutRoom, QString()};
    }
    outcome.problem += unsafe + QLatin1Char('\n') + unsafeCache;
    return outcome;
}

} // namespace OrvexCommon
