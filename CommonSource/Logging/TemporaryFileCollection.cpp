#include "TemporaryFileCollection.h"

#include "SingletonInstance.h"
#include "TemporaryFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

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
    bool complete = true;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        const int zero = line.indexOf('\0');
        if (zero >= 0) {
            line.truncate(zero);
        }
        line.replace("\n", "");
        if (line.isEmpty()) {
            continue;
        }
        const QString path = QFile::decodeName(line);
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            complete = false;
        }
    }
    list.close();
    if (complete) {
        list.remove();
    }
}

} // namespace OrvexCommon
