#include "NamedTimer.h"

NamedTimer::NamedTimer(QObject *owner, const char *name, int intervalMs, bool singleShot) : QTimer(owner)
{
    setObjectName(QString::fromLatin1(name));
    setInterval(intervalMs);
    setSingleShot(singleShot);
    // The device's timings hold as given: a coarse timer moves each expiry by up to 5 %, which puts a whole
    // poll's worth of delay on a connection or an update.
    setTimerType(Qt::PreciseTimer);
}
