#include "ScopedTempPath.h"

#include <QFile>

#include <unistd.h>

ScopedTempPath::ScopedTempPath()
    : m_previous(qgetenv("TMPDIR")), m_hadPrevious(qEnvironmentVariableIsSet("TMPDIR"))
{
    if (m_dir.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
    }
}

ScopedTempPath::~ScopedTempPath()
{
    if (m_hadPrevious) {
        qputenv("TMPDIR", m_previous);
    } else {
        qunsetenv("TMPDIR");
    }
}

bool ScopedTempPath::isValid() const
{
    return m_dir.isValid();
}

QString ScopedTempPath::path() const
{
    return m_dir.path();
}

QString ScopedTempPath::privateFolder() const
{
    return m_dir.path() + QStringLiteral("/tilso-") + QString::number(::geteuid()) + QLatin1Char('/');
}
