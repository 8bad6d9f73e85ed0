#include "StartupLogging.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "TilsoGlobals.h"
#include "TilsoPathNames.h"
#include "Version.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

namespace {
const QString LOG_FILE_NAME_FORMAT = QStringLiteral("yyyy-MM-ddThh-mm-ss");
const OrvexCommon::ILogger::LogLevel TEST_MODE_LEVEL = 7;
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
    if (!QDir().mkpath(folder)) {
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
