#ifndef HOSTBUNDLECOPY_H
#define HOSTBUNDLECOPY_H

#include <QString>
#include <QStringList>

struct stat;

namespace OrvexCommon {

// Copies a driver bundle out of a folder into one of this user's, so that what runs as root later reads a
// copy nobody else can change. The folder is opened once; its entries are then reached only through what
// was opened, links are never followed, and each entry is checked as the very object that is read: what is
// copied is what was checked, whatever the folder's path leads to meanwhile. Every file and folder of the
// copy is recorded in the temporary file list before it is made, so it is deleted at exit.
class HostBundleCopy
{
public:
    // Opens the folder (a link naming it is followed).
    explicit HostBundleCopy(const QString &folder);
    ~HostBundleCopy();

    // The names of the folder's entries that end with the suffix, letter case ignored, sorted; empty when
    // the folder could not be opened.
    QStringList Entries(const QString &suffix) const;
    // Why nothing in the folder may be installed; empty when it may.
    QString FolderRefusal() const;
    // Copies the entry and everything inside it to the destination, which must not exist yet. False when
    // the copy is refused (*entry is the path of the refused entry inside the folder, *reason why) or fails
    // (*entry empty, *reason what failed).
    bool Copy(const QString &name, const QString &destination, QString *entry, QString *reason) const;

private:
    Q_DISABLE_COPY(HostBundleCopy)

    // Why an entry of that status may not be installed: neither a regular file nor a folder (a copied link
    // could point at a file anyone may change), or another user could change it. Empty when it may.
    static QString Refusal(const struct stat &status);
    bool CopyEntry(int parent, const QString &name, const QString &source, const QString &destination,
                   QString *entry, QString *reason) const;

    QString m_folder;
    int m_descriptor = -1;
};

} // namespace OrvexCommon

#endif // HOSTBUNDLECOPY_H
