#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {
const mode_t PRIVATE_FOLDER_MODE = 0700;
}

QString TemporaryFolder::Path()
{
    QString base = QDir::tempPath();
    if (!base.endsWith(QLatin1Char('/'))) {
        base += QLatin1Char('/');
    }
    const uid_t uid = ::geteuid();
    const QString folder = base + QStringLiteral("tilso-") + QString::number(uid);
    const QByteArray nativeFolder = QFile::encodeName(folder);

    if (::mkdir(nativeFolder.constData(), PRIVATE_FOLDER_MODE) == 0) {
        // The umask may have taken bits away; the folder must be usable by its owner.
        if (::chmod(nativeFolder.constData(), PRIVATE_FOLDER_MODE) != 0) {
            return QString();
        }
    } else if (errno != EEXIST) {
        return QString();
    }

    struct stat info;
    if (::lstat(nativeFolder.constData(), &info) != 0) {
        return QString();
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != uid || (info.st_mode & 07777) != PRIVATE_FOLDER_MODE) {
        return QString();
    }
    return folder + QLatin1Char('/');
}

} // namespace OrvexCommon
