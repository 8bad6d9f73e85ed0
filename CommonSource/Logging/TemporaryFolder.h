#ifndef TEMPORARYFOLDER_H
#define TEMPORARYFOLDER_H

#include <QString>

namespace OrvexCommon {

// The folder for the application's temporary files, private to the user. It is "tilso" inside
// $XDG_RUNTIME_DIR when that is an absolute folder of this user with mode 0700 (the login manager makes it;
// no other user can create it). Otherwise it is "tilso-<uid>" under the system temporary folder, where any
// local user may plant files and links first: there the folder is created with mode 0700, and an existing
// one is accepted only when it is a real folder (not a symbolic link) owned by this user with mode 0700.
// When that one is refused, it is "tilso-<host>" in the user's cache folder ($XDG_CACHE_HOME, else
// ~/.cache), with the same checks, under a folder of this user that group and others cannot write (a link
// of the user's to such a folder serves too).
// The folder also holds the single-instance socket, and a local socket's path has at most 107 bytes: a
// folder of that chain without room for the socket is passed over for the next one, and serves only when
// no safe folder of the chain has that room.
class TemporaryFolder
{
public:
    // The most bytes a local socket's path can have (its address holds 108, with the closing NUL).
    static constexpr int SOCKET_PATH_LIMIT = 107;
    // Whether a local socket can be made at that path.
    static bool FitsSocketAddress(const QString &path);

    // The folder's path ending with "/", created when missing; empty when it cannot be secured.
    static QString Path();
    // Why Path() is empty: which folder is unsafe and why (one sentence per folder tried); empty when a
    // safe folder exists.
    static QString Problem();
    // When path (as Path() gave it) is the folder in the shared temporary folder or the one in the cache
    // folder: the other of the two, with a trailing "/", when it exists and passes the same checks (it is
    // never made here); empty otherwise. Another user can take the shared folder's name and give it back
    // later, so that two starts of this user may each have used one of the two.
    static QString AlternateFolder(const QString &path);

private:
    struct Outcome
    {
        QString path;
        QString problem;
    };
    static Outcome Find();
};

} // namespace OrvexCommon

#endif // TEMPORARYFOLDER_H
