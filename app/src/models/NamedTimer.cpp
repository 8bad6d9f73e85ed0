#include "NamedTimer.h"

NamedTimer::NamedTimer(QObject *owner, const char *name, int intervalMs, bool singleShot) : QTimer(owner)
{
    setObjectName(QString::fromLatin1(name));
    setInterval(intervalMs);
    setSingleShot(singleShot);
}
