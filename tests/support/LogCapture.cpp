/*
 * Points the process-wide logger at a file in a temporary folder for this object's lifetime and
 * parses that file back into entries. entries drops the time stamp of each line and keeps the type
 * and the text; lines without a stamp are joined to the entry before them. clear closes the logger
 * and removes the file.
 */
#include "LogCapture.h"

#include "ILogger.h"
#include "LoggerFactory.h"

#include <QFile>
#include <QRegularExpression>

using namespace OrvexCommon;

// m_dir is declared before m_path, so the folder exists when the path is built from it.
LogCapture::LogCapture() : m_path(m_dir.filePath(QStringLiteral("capture.log")))
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    // Closes whatever file the logger had open before it is pointed at the capture file.
    logger->Close();
    logger->TurnLoggingOn();
    logger->SetLoggingLevel(7);
    logger->SetLogFilePath(m_path, false);
}

LogCapture::~LogCapture()
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->Close();
    // Logging stays off after the capture; the temporary folder takes the file with it.
    logger->TurnLoggingOff();
}

QStringList LogCapture::entries() const
{
    QFile file(m_path);
    QStringList result;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return result;
    }
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    // A final newline leaves an empty last piece, which would otherwise become an empty
    // continuation.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3},  "));
    for (const QString &line : lines) {
        // Time stamp, ",  ", ten-character type column, two blanks, text; a line without a time stamp
        // continues the text before it.
        const int start = line.indexOf(QStringLiteral(",  "));
        // A line too short to reach the text column is also taken as a continuation; a
        // continuation before any entry becomes an entry of its own.
        if (!stamp.match(line).hasMatch() || line.size() < start + 3 + 12) {
            if (result.isEmpty()) {
                result.append(line);
            } else {
                result.last() += QLatin1Char('\n') + line;
            }
            continue;
        }
        // The type is the ten-character column up to its first comma: a column reading "Info,
        // " gives "Info".
        const QString type = line.mid(start + 3, 10).section(QLatin1Char(','), 0, 0);
        result.append(type + QStringLiteral(": ") + line.mid(start + 3 + 12));
    }
    return result;
}

int LogCapture::count(const QString &text) const
{
    int n = 0;
    for (const QString &entry : entries()) {
        // Case-sensitive substring match; a multi-line entry counts once however often the text
        // appears in it.
        if (entry.contains(text)) {
            ++n;
        }
    }
    return n;
}

void LogCapture::clear()
{
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->Close();
    // The file is closed first, so that it can be removed.
    QFile::remove(m_path);
}
