#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Turns the process-wide logger on at every level for its lifetime, writing to a fresh file that the
// test reads back; turns it off again afterwards.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The text of every line written so far (time stamp and type column removed), in order.
    QStringList lines() const;
    // The whole file as written.
    QString contents() const;
    // Lines whose text contains the given text.
    int count(const QString &text) const;

private:
    QTemporaryDir mDir;
    QString mPath;
};

#endif // LOGCAPTURE_H
