#include "StartupLogging.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "TilsoGlobals.h"
#include "TilsoPathNames.h"
#include "Version.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString LOG_FILE_NAME_FORMAT = QStringLiteral("yyyy-MM-ddThh-mm-ss");
const OrvexCommon::ILogger::LogLevel TEST_MODE_LEVEL = 7;

// Each missing folder of the path with mode 0755, narrowed by the umask (QDir::mkpath would take 0777): the
// desktop and whatever leads to it.
bool makeFolders(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    for (int end = clean.indexOf(QLatin1Char('/'), 1);; end = clean.indexOf(QLatin1Char('/'), end + 1)) {
        const QString part = end < 0 ? clean : clean.left(end);
        if (::mkdir(QFile::encodeName(part).constData(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
        if (end < 0) {
            return QFileInfo(clean).isDir();
        }
    }
}

// The desktop when it is missing, then the log folder for its owner alone (the logs tell what the user did).
// A log folder that is there already must be a real folder of this user that group and others cannot write:
// a link or another user's folder would hand the logs to someone else, and in a folder others can write they
// could plant a file or link named after the next start time.
bool makeLogFolder(const QString &folder)
{
    if (!makeFolders(QFileInfo(folder).path())) {
        return false;
    }
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), 0700) == 0) {
        return true;
    }
    struct stat info;
    return errno == EEXIST && ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
} // namespace

StartupLogging::Outcome StartupLogging::setupLogging()
{
    OrvexCommon::ILogger *logger = OrvexCommon::LoggerFactory::Instance()->CreateLogger();
    if (!TilsoGlobals::pelkMode) {
        logger->TurnLoggingOff();
        return Outcome::LoggingOff;
    }
    logger->TurnLoggingOn();
    const QString folder = logFolderPath();
    if (!makeLogFolder(folder)) {
        return Outcome::DesktopFolderMissing;
    }
    const QString name = QDateTime::currentDateTime().toString(LOG_FILE_NAME_FORMAT);
    // A file already open keeps the lines until it is closed; every later line goes to the new file.
    logger->Close();
    logger->SetLogFilePath(folder + QLatin1Char('/') + name, false);
    logger->SetLoggingLevel(TEST_MODE_LEVEL);
    return Outcome::DesktopLogFile;
}

QString StartupLogging::logFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/') +
           TilsoPathNames::TILSO_LOG_FILE_DIRECTORY;
}

void StartupLogging::logVersionLine()
{
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(QStringLiteral("Tilso version:") +
                                                                    QString::fromLatin1(VersionGetVersion()));
}
