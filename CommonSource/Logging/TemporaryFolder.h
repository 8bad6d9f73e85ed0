#ifndef TEMPORARYFOLDER_H
#define TEMPORARYFOLDER_H

#include <QString>

namespace OrvexCommon {

// The folder for the application's temporary files: "tilso-<uid>" under the system temporary folder,
// private to the user. The shared temporary folder lets any local user plant files and links, so the
// folder is created with mode 0700 and an existing one is accepted only when it is a real directory
// (not a symbolic link) owned by this user with mode 0700.
class TemporaryFolder
{
public:
    // The folder's path ending with "/", created when missing; empty when it cannot be secured.
    static QString Path();
};

} // namespace OrvexCommon

#endif // TEMPORARYFOLDER_H
