#ifndef LOGCAPTURE_H
#define LOGCAPTURE_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Sends the process-wide logger's lines (all levels) into a fresh file for its lifetime and reads them
// back as "Type: text" ("Error: ...", "Exception: ...", "Warning: ...", "Info: ...").
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();

    QStringList entries() const;
    // How many entries contain the text.
    int count(const QString &text) const;
    // Forgets the lines written so far.
    void clear();

private:
    Q_DISABLE_COPY(LogCapture)

    QTemporaryDir m_dir;
    QString m_path;
};

#endif // LOGCAPTURE_H
