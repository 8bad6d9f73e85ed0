#include "LogCapture.h"

#include "ILogger.h"
#include "LoggerFactory.h"

#include <QFile>

namespace {
OrvexCommon::ILogger *logger()
{
    return OrvexCommon::LoggerFactory::Instance()->CreateLogger();
}

// Everything up to the type column: "M/d/yyyy hh:mm:ss.zzz,  Error,      ".
constexpr int TEXT_OFFSET_AFTER_TYPE = 2;
} // namespace

LogCapture::LogCapture() : mPath(mDir.filePath(QStringLiteral("capture.log")))
{
    logger()->Close();
    logger()->SetLogFilePath(mPath, false);
    logger()->SetLoggingLevel(7);
    logger()->TurnLoggingOn();
}

LogCapture::~LogCapture()
{
    logger()->TurnLoggingOff();
    logger()->Close();
    logger()->SetLogFilePath(QString(), false);
}

QString LogCapture::contents() const
{
    QFile file(mPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QString();
    }
    return QString::fromLocal8Bit(file.readAll());
}

QStringList LogCapture::lines() const
{
    QStringList texts;
    const QStringList raw = contents().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : raw) {
        // Time stamp, ",  ", the ten-character type column, "  ", then the text.
        const int comma = line.indexOf(QLatin1Char(','));
        texts << (comma < 0 ? line : line.mid(comma + 3 + 10 + TEXT_OFFSET_AFTER_TYPE));
    }
    return texts;
}

int LogCapture::count(const QString &text) const
{
    int n = 0;
    for (const QString &line : lines()) {
        if (line.contains(text)) {
            ++n;
        }
    }
    return n;
}
