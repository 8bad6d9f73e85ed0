#ifndef SCOPEDTEMPPATH_H
#define SCOPEDTEMPPATH_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the system temporary folder (TMPDIR, QDir::tempPath()) at a fresh empty folder for its
// lifetime, and restores the previous value afterwards.
class ScopedTempPath
{
public:
    ScopedTempPath();
    ~ScopedTempPath();

    bool isValid() const;
    // The fresh folder, without a trailing "/".
    QString path() const;
    // The application's private folder inside it, as the library names it, with a trailing "/".
    QString privateFolder() const;

private:
    Q_DISABLE_COPY(ScopedTempPath)

    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};

#endif // SCOPEDTEMPPATH_H
