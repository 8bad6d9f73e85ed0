#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {
const mode_t PRIVATE_FOLDER_MODE = 0700;

QString ModeText(mode_t mode)
{
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// Why the folder at native may not hold private files; empty when it is a real folder of uid with mode
// 0700.
QString Unsafe(const QString &folder, const QByteArray &native, uid_t uid)
{
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        return QStringLiteral("%1 cannot be examined: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (S_ISLNK(info.st_mode)) {
        return QStringLiteral("%1 is a symbolic link.").arg(folder);
    }
    if (!S_ISDIR(info.st_mode)) {
        return QStringLiteral("%1 is not a folder.").arg(folder);
    }
    if (info.st_uid != uid) {
        return QStringLiteral("%1 is owned by user %2, not by this user (%3).")
            .arg(folder)
            .arg(info.st_uid)
            .arg(uid);
    }
    if ((info.st_mode & 07777) != PRIVATE_FOLDER_MODE) {
        return QStringLiteral("%1 has mode %2, not 0700.").arg(folder, ModeText(info.st_mode));
    }
    return QString();
}

// Makes the folder when it is missing and checks it; the reason it is unsafe, or empty.
QString Secure(const QString &folder, uid_t uid)
{
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), PRIVATE_FOLDER_MODE) == 0) {
        // The umask may have taken bits away; the folder must be usable by its owner.
        if (::chmod(native.constData(), PRIVATE_FOLDER_MODE) != 0) {
            return QStringLiteral("%1 cannot be given mode 0700: %2.")
                .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        }
    } else if (errno != EEXIST) {
        return QStringLiteral("%1 cannot be created: %2.")
            .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return Unsafe(folder, native, uid);
}

QString WithoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}
} // namespace

QString TemporaryFolder::Path()
{
    return Find().path;
}

QString TemporaryFolder::Problem()
{
    return Find().problem;
}

TemporaryFolder::Outcome TemporaryFolder::Find()
{
    const uid_t uid = ::geteuid();
    Outcome outcome;

    // The variable itself: Qt's runtime location falls back to a guessable name in the shared folder.
    const QString runtime = WithoutTrailingSlashes(QFile::decodeName(qgetenv("XDG_RUNTIME_DIR")));
    if (!runtime.isEmpty()) {
        const QString unusable = runtime.startsWith(QLatin1Char('/'))
                                     ? Unsafe(runtime, QFile::encodeName(runtime), uid)
                                     : QStringLiteral("%1 is not an absolute path.").arg(runtime);
        if (unusable.isEmpty()) {
            const QString folder = runtime + QStringLiteral("/tilso");
            outcome.problem = Secure(folder, uid);
            if (outcome.problem.isEmpty()) {
                outcome.path = folder + QLatin1Char('/');
            }
            return outcome;
        }
        outcome.problem = QStringLiteral("XDG_RUNTIME_DIR is not used: ") + unusable + QLatin1Char('\n');
    }

    QString base = QDir::tempPath();
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    const QString folder = base + QStringLiteral("tilso-") + QString::number(uid);
    const QString unsafe = Secure(folder, uid);
    if (unsafe.isEmpty()) {
        outcome.path = folder + QLatin1Char('/');
        outcome.problem.clear();
    } else {
        outcome.problem += unsafe;
    }
    return outcome;
}

} // namespace OrvexCommon
