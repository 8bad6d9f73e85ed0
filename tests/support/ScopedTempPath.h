#ifndef SCOPEDTEMPPATH_H
#define SCOPEDTEMPPATH_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the system temporary folder (TMPDIR, QDir::tempPath()), the user's runtime folder
// (XDG_RUNTIME_DIR, a folder of mode 0700 inside it) and the user's cache folder (XDG_CACHE_HOME, not made)
// at a fresh empty folder for its lifetime, and restores the previous values afterwards. Processes started
// meanwhile inherit them, so that no two tests share a lock, a socket or a file list, and none writes into
// the real home. The fresh folder has a short name in the system temporary folder as it was before the first
// of these, also while another one lives.
class ScopedTempPath
{
public:
    ScopedTempPath();
    ~ScopedTempPath();

    bool isValid() const;
    // The fresh folder, without a trailing "/".
    QString path() const;
    // The runtime folder inside it, without a trailing "/".
    QString runtimeFolder() const;
    // The application's private folder, as the library names it, with a trailing "/".
    QString privateFolder() const;
    // The folder the library falls back to without a usable runtime folder, with a trailing "/".
    QString fallbackFolder() const;
    // The user's cache folder inside it, without a trailing "/".
    QString cacheHome() const;
    // The folder the library falls back to when the shared one is refused too, with a trailing "/".
    QString cacheFolder() const;

private:
    Q_DISABLE_COPY(ScopedTempPath)

    struct Saved
    {
        const char *name;
        QByteArray value;
        bool set;
    };
    static Saved save(const char *name);
    static void restore(const Saved &saved);

    QTemporaryDir m_dir;
    Saved m_tmpdir;
    Saved m_runtime;
    Saved m_cache;
    bool m_valid = false;
};

#endif // SCOPEDTEMPPATH_H
