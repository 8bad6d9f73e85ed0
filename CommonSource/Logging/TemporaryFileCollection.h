#ifndef TEMPORARYFILECOLLECTION_H
#define TEMPORARYFILECOLLECTION_H

#include <QAtomicPointer>
#include <QMutex>
#include <QString>

namespace OrvexCommon {

// The list of temporary files (and folders) to delete when the application exits: "OrvexTempFiles.txt" in the
// private temporary folder, one path a line in the local 8-bit encoding, only ever appended to.
// Any thread may add a file.
class TemporaryFileCollection
{
public:
    // The one collection, created on first use; never null.
    static TemporaryFileCollection *Instance();

    // Records `path`; an entry that cannot be recorded is dropped.
    void AddFile(const QString &path);
    // Deletes the listed files and folders, the last listed first (a folder only once it is empty), and,
    // when all of them are gone, the list. One that cannot be deleted keeps the whole list for the next run.
    void CleanFiles();

private:
    TemporaryFileCollection();
    Q_DISABLE_COPY(TemporaryFileCollection)

    void SetFilename(const QString &name);

    QString m_tempFileLogPath;

    static QAtomicPointer<TemporaryFileCollection> s_pInstance;
    static QMutex s_mutex;
};

} // namespace OrvexCommon

#endif // TEMPORARYFILECOLLECTION_H
