/*
 * Quotes a value for a shell: each embedded quote becomes '\'' inside single quotes.
 */
#include "HostShell.h"

namespace OrvexCommon {

QString HostShell::Quote(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace OrvexCommon
