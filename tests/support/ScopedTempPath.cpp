#include "ScopedTempPath.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// The system temporary folder before any of these took its place: each fresh folder lies directly in it,
// never in another's, and has a short name, so that the paths of the sockets made in it stay within the 107
// bytes of a local socket's address, with a long host name and a per-user TMPDIR too.
QString outerTempPath()
{
    static const QString outer = QDir::tempPath();
    return outer;
}
} // namespace

ScopedTempPath::ScopedTempPath()
    : m_dir(outerTempPath() + QStringLiteral("/t-XXXXXX")), m_tmpdir(save("TMPDIR")),
      m_runtime(save("XDG_RUNTIME_DIR")), m_cache(save("XDG_CACHE_HOME"))
{
    if (!m_dir.isValid()) {
        return;
    }
    const QByteArray runtime = QFile::encodeName(runtimeFolder());
    m_valid = ::mkdir(runtime.constData(), 0700) == 0 && ::chmod(runtime.constData(), 0700) == 0;
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    qputenv("XDG_RUNTIME_DIR", runtime);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome()));
}

ScopedTempPath::~ScopedTempPath()
{
    restore(m_tmpdir);
    restore(m_runtime);
    restore(m_cache);
}

ScopedTempPath::Saved ScopedTempPath::save(const char *name)
{
    return Saved{name, qgetenv(name), qEnvironmentVariableIsSet(name)};
}

void ScopedTempPath::restore(const Saved &saved)
{
    if (saved.set) {
        qputenv(saved.name, saved.value);
    } else {
        qunsetenv(saved.name);
    }
}

bool ScopedTempPath::isValid() const
{
    return m_valid;
}

QString ScopedTempPath::path() const
{
    return m_dir.path();
}

QString ScopedTempPath::runtimeFolder() const
{
    return m_dir.path() + QStringLiteral("/runtime");
}

QString ScopedTempPath::privateFolder() const
{
    return runtimeFolder() + QStringLiteral("/tilso/");
}

QString ScopedTempPath::fallbackFolder() const
{
    return m_dir.path() + QStringLiteral("/tilso-") + QString::number(::geteuid()) + QLatin1Char('/');
}

QString ScopedTempPath::cacheHome() const
{
    return m_dir.path() + QStringLiteral("/cache");
}

QString ScopedTempPath::cacheFolder() const
{
    return cacheHome() + QStringLiteral("/tilso-") + QSysInfo::machineHostName() + QLatin1Char('/');
}
