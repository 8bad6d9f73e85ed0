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

namespace {
const QString LOG_FILE_NAME_FORMAT = QStringLiteral("yyyy-MM-ddThh-mm-ss");
const OrvexCommon::ILogger::LogLevel TEST_MODE_LEVEL = 7;

// The desktop when it is missing, then the log folder for its owner alone (the logs tell what the user did).
bool makeLogFolder(const QString &folder)
{
    if (!QDir().mkpath(QFileInfo(folder).path())) {
        return false;
    }
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 ||
           (errno == EEXIST && QFileInfo(folder).isDir());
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
