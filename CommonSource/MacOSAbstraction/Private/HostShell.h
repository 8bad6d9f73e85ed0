#ifndef HOSTSHELL_H
#define HOSTSHELL_H

#include <QString>

namespace OrvexCommon {

// Writing values into shell scripts.
class HostShell
{
public:
    // The value in single quotes, each embedded quote written as '\'', so that the shell takes every
    // character literally: blanks, quotes, "$", back-quotes and "$(...)" do nothing.
    static QString Quote(const QString &value);
};

} // namespace OrvexCommon

#endif // HOSTSHELL_H
