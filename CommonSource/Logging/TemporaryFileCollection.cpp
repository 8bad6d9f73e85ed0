#include "TemporaryFileCollection.h"

#include "SingletonInstance.h"
#include "TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>

namespace OrvexCommon {

namespace {
const char *const DEFAULT_TEMP_FILE_LOG_FILE_NAME = "OrvexTempFiles.txt";
}

QAtomicPointer<TemporaryFileCollection> TemporaryFileCollection::s_pInstance;
QMutex TemporaryFileCollection::s_mutex;

TemporaryFileCollection *TemporaryFileCollection::Instance()
{
    return SingletonInstance(s_pInstance, s_mutex, [] { return new TemporaryFileCollection; });
}

TemporaryFileCollection::TemporaryFileCollection()
{
    SetFilename(QString::fromLatin1(DEFAULT_TEMP_FILE_LOG_FILE_NAME));
}

void TemporaryFileCollection::SetFilename(const QString &name)
{
    // Without a private folder there is no list: entries are dropped and nothing is cleaned.
    const QString folder = TemporaryFolder::Path();
    m_tempFileLogPath = folder.isEmpty() ? QString() : folder + name;
}

void TemporaryFileCollection::AddFile(const QString &path)
{
    QMutexLocker lock(&s_mutex);
    if (m_tempFileLogPath.isEmpty()) {
        return;
    }
    QFile list(m_tempFileLogPath);
    if (list.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        list.write(QFile::encodeName(path) + '\n');
    }
}

void TemporaryFileCollection::CleanFiles()
{
    QMutexLocker lock(&s_mutex);
    if (m_tempFileLogPath.isEmpty()) {
        return;
    }
    QFile list(m_tempFileLogPath);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return;
    }
    QStringList paths;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        const int zero = line.indexOf('\0');
        if (zero >= 0) {
            line.truncate(zero);
        }
        line.replace("\n", "");
        if (!line.isEmpty()) {
            paths.prepend(QFile::decodeName(line));
        }
    }
    list.close();
    // From the last entry back: a folder is recorded before what it holds, and goes once that has gone.
    // Only an empty folder is removed.
    bool complete = true;
    for (const QString &path : qAsConst(paths)) {
        if (QFileInfo::exists(path) && !QFile::remove(path) && !QDir().rmdir(path)) {
            complete = false;
        }
    }
    if (complete) {
        list.remove();
    }
}

} // namespace OrvexCommon
