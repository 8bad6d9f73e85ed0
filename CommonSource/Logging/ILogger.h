#ifndef ILOGGER_H
#define ILOGGER_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace OrvexCommon {

class OrvexException;

// The process-wide logger. One line per message: time stamp, type column and text.
class ILogger
{
public:
    // Bit mask: 1 errors and exceptions, 2 warnings, 4 information; any sum is valid.
    using LogLevel = qint32;

    virtual ~ILogger() = default;

    virtual void TurnLoggingOn() = 0;
    virtual void TurnLoggingOff() = 0;
    // Uses the file `name` in the temporary folder.
    virtual void SetLogFilename(const QString &name, bool temporary) = 0;
    // A temporary log file is deleted when the application exits.
    virtual void SetLogFilePath(const QString &path, bool temporary) = 0;
    virtual void SetLoggingLevel(ILogger::LogLevel level) = 0;
    virtual void LogError(const QString &text) = 0;
    virtual void LogException(const OrvexException &exception) = 0;
    virtual void LogWarning(const QString &text) = 0;
    virtual void LogInfo(const QString &text) = 0;
    // True when LogInfo writes its line: logging is on, a file is set and the level takes information. A
    // caller whose text is costly to make asks first.
    virtual bool WritesInfo() const = 0;
    // The error and exception lines of the log file.
    virtual QStringList ReadLog() const = 0;
    virtual void Close() = 0;
};

} // namespace OrvexCommon

#endif // ILOGGER_H
