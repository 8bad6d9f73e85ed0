#ifndef LOGGER_H
#define LOGGER_H

#include "ILogger.h"

#include <QAtomicInteger>
#include <QAtomicPointer>
#include <QIODevice>
#include <QMutex>

#include <memory>

class QFile;

namespace OrvexCommon {

// The logger behind ILogger. The log file is opened at the first written line and appended to;
// every line is written and flushed under one mutex, so any thread may log.
class Logger : public ILogger
{
public:
    // The one logger, created on first use; never null.
    static Logger *Instance();

    ~Logger() override;

    void TurnLoggingOn() override;
    void TurnLoggingOff() override;
    void SetLogFilename(const QString &name, bool temporary) override;
    void SetLogFilePath(const QString &path, bool temporary) override;
    void SetLoggingLevel(ILogger::LogLevel level) override;
    void LogError(const QString &text) override;
    void LogException(const OrvexException &exception) override;
    void LogWarning(const QString &text) override;
    void LogInfo(const QString &text) override;
    bool WritesInfo() const override;
    QStringList ReadLog() const override;
    void Close() override;

private:
    Logger();
    Q_DISABLE_COPY(Logger)

    bool Passes(ILogger::LogLevel bit) const;
    void WriteMessage(const QString &text, const char *type);
    // The file at the log path opened with these open(2) flags, or null; never through a link. Caller holds
    // s_mutex.
    std::unique_ptr<QFile> OpenLogFile(int flags, QIODevice::OpenMode mode) const;

    // The switches are read by every thread that logs, so they are atomic.
    QAtomicInteger<ILogger::LogLevel> m_level;
    QString m_logFilePath;
    QFile *m_pLogFile;
    QAtomicInteger<bool> m_loggingOn;

    static QAtomicPointer<Logger> s_pInstance;
    static QMutex s_mutex;
};

} // namespace OrvexCommon

#endif // LOGGER_H
