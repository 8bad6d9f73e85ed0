#include "Logger.h"

#include "OrvexException.h"
#include "SingletonInstance.h"
#include "TemporaryFileCollection.h"
#include "TemporaryFolder.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QMutexLocker>
#include <QTextStream>

#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace OrvexCommon {

namespace {
const char *const DEFAULT_ERROR_LOG_FILE_NAME = "OrvexError.log";
const char *const ERROR_TYPE = "Error,    ";
const char *const EXCEPTION_TYPE = "Exception,";
const char *const WARNING_TYPE = "Warning,  ";
const char *const INFO_TYPE = "Info,     ";
const char *const ERROR_ID = "Error";
const char *const EXCEPTION_ID = "Exception";
const char *const DATE_TIME_FORMAT = "M/d/yyyy hh:mm:ss.zzz";

const ILogger::LogLevel ERROR_LEVEL_BIT = 1;
const ILogger::LogLevel WARNING_LEVEL_BIT = 2;
const ILogger::LogLevel INFO_LEVEL_BIT = 4;
const ILogger::LogLevel DEFAULT_LEVEL = 7;
} // namespace

QAtomicPointer<Logger> Logger::s_pInstance;
QMutex Logger::s_mutex;

Logger *Logger::Instance()
{
    return SingletonInstance(s_pInstance, s_mutex, [] { return new Logger; });
}

Logger::Logger() : m_level(DEFAULT_LEVEL), m_pLogFile(nullptr), m_loggingOn(true)
{
    // Recorded as temporary on every run, whether or not a line is ever written there.
    SetLogFilename(QString::fromLatin1(DEFAULT_ERROR_LOG_FILE_NAME), true);
}

Logger::~Logger()
{
    delete m_pLogFile;
    s_pInstance.testAndSetOrdered(this, nullptr);
}

void Logger::TurnLoggingOn()
{
    m_loggingOn.storeRelaxed(true);
}

void Logger::TurnLoggingOff()
{
    m_loggingOn.storeRelaxed(false);
}

void Logger::SetLogFilename(const QString &name, bool temporary)
{
    // Without a private temporary folder no default file is used: its lines are dropped.
    const QString folder = TemporaryFolder::Path();
    if (folder.isEmpty()) {
        SetLogFilePath(QString(), false);
        return;
    }
    SetLogFilePath(folder + name, temporary);
}

void Logger::SetLogFilePath(const QString &path, bool temporary)
{
    // An open file keeps receiving the lines until Close().
    m_logFilePath = path;
    if (temporary) {
        TemporaryFileCollection::Instance()->AddFile(path);
    }
}

void Logger::SetLoggingLevel(ILogger::LogLevel level)
{
    m_level.storeRelaxed(level);
}

bool Logger::Passes(ILogger::LogLevel bit) const
{
    return (m_level.loadRelaxed() & bit) != 0;
}

void Logger::LogError(const QString &text)
{
    if (Passes(ERROR_LEVEL_BIT)) {
        WriteMessage(text, ERROR_TYPE);
    }
}

void Logger::LogException(const OrvexException &exception)
{
    if (Passes(ERROR_LEVEL_BIT)) {
        WriteMessage(exception.GetErrorCode() + QStringLiteral(": ") + exception.GetMessage(),
                     EXCEPTION_TYPE);
    }
}

void Logger::LogWarning(const QString &text)
{
    if (Passes(WARNING_LEVEL_BIT)) {
        WriteMessage(text, WARNING_TYPE);
    }
}

void Logger::LogInfo(const QString &text)
{
    if (Passes(INFO_LEVEL_BIT)) {
        WriteMessage(text, INFO_TYPE);
    }
}

bool Logger::WritesInfo() const
{
    return m_loggingOn.loadRelaxed() && !m_logFilePath.isEmpty() && Passes(INFO_LEVEL_BIT);
}

std::unique_ptr<QFile> Logger::OpenLogFile(int flags, QIODevice::OpenMode mode) const
{
    // Never through a link: whoever planted it would choose the file that gets the lines.
    const int fd = ::open(QFile::encodeName(m_logFilePath).constData(), flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, mode | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}

void Logger::WriteMessage(const QString &text, const char *type)
{
    if (!m_loggingOn.loadRelaxed() || m_logFilePath.isEmpty()) {
        return;
    }
    QMutexLocker lock(&s_mutex);
    if (!m_pLogFile) {
        // A new log is readable by its owner alone: it tells what the user did and which speaker was set up.
        // A log that is there already is appended to (two starts in one second share a file).
        m_pLogFile =
            OpenLogFile(O_WRONLY | O_APPEND | O_CREAT, QIODevice::WriteOnly | QIODevice::Append).release();
        if (!m_pLogFile) {
            // The line is lost; the next one tries again.
            return;
        }
    }
    // The C locale keeps the time stamp in ASCII digits whatever the user's locale.
    const QString stamp =
        QLocale::c().toString(QDateTime::currentDateTime(), QString::fromLatin1(DATE_TIME_FORMAT));
    QTextStream stream(m_pLogFile);
    stream << stamp << ",  " << type << "  " << text << "\n";
    stream.flush();
    m_pLogFile->flush();
}

QStringList Logger::ReadLog() const
{
    QStringList lines;
    if (!m_loggingOn.loadRelaxed() || m_logFilePath.isEmpty()) {
        return lines;
    }
    QMutexLocker lock(&s_mutex);
    const std::unique_ptr<QFile> file = OpenLogFile(O_RDONLY, QIODevice::ReadOnly);
    if (!file) {
        return lines;
    }
    const QString errorId = QString::fromLatin1(ERROR_ID);
    const QString exceptionId = QString::fromLatin1(EXCEPTION_ID);
    while (!file->atEnd()) {
        QByteArray bytes = file->readLine();
        const int zero = bytes.indexOf('\0');
        if (zero >= 0) {
            bytes.truncate(zero);
        }
        // Decoded as it was written: in the locale's encoding.
        QString line = QString::fromLocal8Bit(bytes);
        const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() >= 2 && (parts.at(1).contains(errorId) || parts.at(1).contains(exceptionId))) {
            line.remove(QLatin1Char('\n'));
            lines.append(line);
        }
    }
    return lines;
}

void Logger::Close()
{
    QMutexLocker lock(&s_mutex);
    delete m_pLogFile;
    m_pLogFile = nullptr;
}

} // namespace OrvexCommon
