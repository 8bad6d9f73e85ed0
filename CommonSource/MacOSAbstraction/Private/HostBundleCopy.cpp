/*
 * Copies a bundle folder tree through descriptors opened relative to their parent folder, refusing
 * any entry that is not a regular file or folder, is owned by neither root nor the effective user,
 * or is writable by group or others. The source folder is opened once by the constructor and
 * closed by the destructor; Entries lists it, FolderRefusal checks it, and Copy walks it
 * recursively through CopyEntry. Each entry is checked by name without following links and again
 * on the descriptor actually opened, so a name swapped in between is judged by what was opened.
 * Each destination path is recorded in the temporary file collection before it is created.
 */
#include "HostBundleCopy.h"

#include "TemporaryFileCollection.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrvexCommon {

namespace {

// Reads errno, so it must run before any other call can change it.
QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The names in an open folder, sorted; the descriptor stays open.
bool ReadNames(int folder, QStringList *names)
{
    // A duplicate is listed because closedir closes the descriptor it wraps; the caller's
    // descriptor stays open for later calls.
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR *listing = copy < 0 ? nullptr : ::fdopendir(copy);
    if (listing == nullptr) {
        if (copy >= 0) {
            ::close(copy);
        }
        return false;
    }
    // The copy shares the position with the original: start from the beginning.
    ::rewinddir(listing);
    // readdir returns null both at the end and on error, so errno is cleared first and a nonzero
    // value afterwards marks an incomplete listing.
    errno = 0;
    while (const dirent *entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names->append(QFile::decodeName(entry->d_name));
        }
    }
    const bool complete = errno == 0;
    ::closedir(listing);
    // Sorting fixes the order in which a folder's entries are copied.
    std::sort(names->begin(), names->end());
    return complete;
}

bool CopyContent(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(from, buffer, sizeof buffer);
        // A read of zero means end of file; only regular files reach here, so the non-blocking
        // open does not cause spurious empty reads.
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A short write is continued from where it stopped, and an interrupted write is retried.
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = ::write(to, buffer + done, size_t(count - done));
            if (written < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return false;
            }
            done += written;
        }
    }
}

} // namespace

// The descriptor is -1 when the path cannot be opened or is not a folder; every method checks for
// that.
HostBundleCopy::HostBundleCopy(const QString &folder)
    : m_folder(folder),
      m_descriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
}

HostBundleCopy::~HostBundleCopy()
{
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
    }
}

// Returns empty both for an unreadable folder and when nothing matches; the suffix ignores case,
// so "Foo.KEXT" matches ".kext".
QStringList HostBundleCopy::Entries(const QString &suffix) const
{
    QStringList names;
    if (m_descriptor < 0 || !ReadNames(m_descriptor, &names)) {
        return QStringList();
    }
    QStringList matching;
    for (const QString &name : names) {
        if (name.endsWith(suffix, Qt::CaseInsensitive)) {
            matching << name;
        }
    }
    return matching;
}

// Checks the folder opened at construction, not whatever the path names now.
QString HostBundleCopy::FolderRefusal() const
{
    struct stat status;
    if (m_descriptor < 0 || ::fstat(m_descriptor, &status) != 0) {
        return QStringLiteral("cannot be read");
    }
    return Refusal(status);
}

QString HostBundleCopy::Refusal(const struct stat &status)
{
    // Checks run in order type, owner, mode, and the first failure is the reason: a root-owned
    // file of mode 0664 gives "is writable by group or others".
    if (!(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
        return QStringLiteral("is neither a file nor a folder");
    }
    if (status.st_uid != 0 && status.st_uid != ::geteuid()) {
        return QStringLiteral("is owned by user %1, neither root nor this user").arg(status.st_uid);
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return QStringLiteral("is writable by group or others");
    }
    return QString();
}

bool HostBundleCopy::Copy(const QString &name, const QString &destination, QString *entry,
                          QString *reason) const
{
    // Cleared so that, after a false return, a non-empty entry means a refusal and an empty one
    // means an input or output error.
    entry->clear();
    if (m_descriptor < 0) {
        *reason = QStringLiteral("%1 cannot be read").arg(m_folder);
        return false;
    }
    // The joined path is used only in messages and destinations; every access goes through the
    // descriptor.
    return CopyEntry(m_descriptor, name, m_folder + QLatin1Char('/') + name, destination, entry, reason);
}

bool HostBundleCopy::CopyEntry(int parent, const QString &name, const QString &source,
                               const QString &destination, QString *entry, QString *reason) const
{
    const QByteArray nativeName = QFile::encodeName(name);
    struct stat status;
    // A symbolic link is seen as a link, not its target, and Refusal rejects it by type.
    if (::fstatat(parent, nativeName.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        *reason = QStringLiteral("%1 cannot be read: %2").arg(source, SystemError());
        return false;
    }
    QString refusal = Refusal(status);
    int opened = -1;
    if (refusal.isEmpty()) {
        // Opened without following a link and without waiting on a pipe. The checks then apply to what was
        // opened, whatever the name held a moment before.
        opened = ::openat(parent, nativeName.constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        // ELOOP means the name became a link after the fstatat check; that counts as a refusal
        // rather than a read error.
        if (opened < 0 && errno != ELOOP) {
            *reason = QStringLiteral("%1 cannot be read: %2").arg(source, SystemError());
            return false;
        }
        if (opened < 0) {
            refusal = QStringLiteral("is neither a file nor a folder");
        } else if (::fstat(opened, &status) != 0) {
            *reason = QStringLiteral("%1 cannot be read: %2").arg(source, SystemError());
            ::close(opened);
            return false;
        } else {
            refusal = Refusal(status);
        }
    }
    if (!refusal.isEmpty()) {
        if (opened >= 0) {
            ::close(opened);
        }
        *entry = source;
        *reason = refusal;
        return false;
    }

    const QByteArray nativeDestination = QFile::encodeName(destination);
    // Recorded before creation, so a copy that fails halfway is still listed.
    TemporaryFileCollection::Instance()->AddFile(destination);
    bool copied = false;
    if (S_ISDIR(status.st_mode)) {
        QStringList names;
        // Folders are made 0700 and files 0600, so only the owner can reach the copy.
        copied = ::mkdir(nativeDestination.constData(), 0700) == 0 && ReadNames(opened, &names);
        if (!copied) {
            *reason = QStringLiteral("%1 cannot be copied to %2: %3").arg(source, destination, SystemError());
        }
        // Stops at the first failing child, whose entry and reason are then reported.
        for (int i = 0; copied && i < names.size(); ++i) {
            copied = CopyEntry(opened, names.at(i), source + QLatin1Char('/') + names.at(i),
                               destination + QLatin1Char('/') + names.at(i), entry, reason);
        }
    } else {
        // O_EXCL with O_NOFOLLOW fails if anything, a link included, already has the destination
        // name.
        const int written =
            ::open(nativeDestination.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        copied = written >= 0 && CopyContent(opened, written);
        // An error on close also counts as a failed copy.
        if (written >= 0 && ::close(written) != 0) {
            copied = false;
        }
        if (!copied) {
            *reason = QStringLiteral("%1 cannot be copied to %2: %3").arg(source, destination, SystemError());
        }
    }
    ::close(opened);
    return copied;
}

} // namespace OrvexCommon
