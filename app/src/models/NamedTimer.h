#ifndef NAMEDTIMER_H
#define NAMEDTIMER_H

#include <QTimer>

// A timer owned by the object that uses it and named, so that it can be found among its owner's children;
// precise, so that its interval holds.
class NamedTimer : public QTimer
{
    Q_OBJECT

public:
    NamedTimer(QObject *owner, const char *name, int intervalMs, bool singleShot);
};

#endif // NAMEDTIMER_H
