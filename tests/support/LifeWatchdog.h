#ifndef LIFEWATCHDOG_H
#define LIFEWATCHDOG_H

#include <QObject>
#include <QTimer>

// Ends an application life that does not end by itself: after the time given, the event loop is left with
// code 2 and stuck() answers true, so that the test fails instead of hanging.
class LifeWatchdog : public QObject
{
    Q_OBJECT
public:
    explicit LifeWatchdog(int timeoutMs, QObject *parent = nullptr);

    bool stuck() const { return mStuck; }

private:
    QTimer mTimer;
    bool mStuck = false;
};

#endif // LIFEWATCHDOG_H
