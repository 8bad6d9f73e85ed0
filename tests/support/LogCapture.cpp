#include "LogCapture.h"

#include "ILogger.h"
#include "LoggerFactory.h"

#include <QFile>

using namespace OrvexCommon;

LogCapture::LogCapture() : m_path(m_dir.filePath(QStringLiteral("capture.log")))
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->Close();
    logger->TurnLoggingOn();
    logger->SetLoggingLevel(7);
    logger->SetLogFilePath(m_path, false);
}

LogCapture::~LogCapture()
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->Close();
    logger->TurnLoggingOff();
}

QStringList LogCapture::entries() const
{
    QFile file(m_path);
    QStringList result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return result;
    }
    const QStringList lines =
        QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Time stamp, ",  ", ten-character type column, two blanks, text.
        const int start = line.indexOf(QStringLiteral(",  "));
        if (start < 0 || line.size() < start + 3 + 12) {
            result.append(line);
            continue;
        }
        const QString type = line.mid(start + 3, 10).section(QLatin1Char(','), 0, 0);
        result.append(type + QStringLiteral(": ") + line.mid(start + 3 + 12));
    }
    return result;
}

void LogCapture::clear()
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->Close();
    QFile::remove(m_path);
}
