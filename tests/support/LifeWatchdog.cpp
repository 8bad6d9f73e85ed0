/*
 * Arms a single-shot timer at construction; it fires only while an event loop runs.
 */
#include "LifeWatchdog.h"

#include <QCoreApplication>

LifeWatchdog::LifeWatchdog(int timeoutMs, QObject *parent) : QObject(parent)
{
    mTimer.setSingleShot(true);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        mStuck = true;
        QCoreApplication::exit(2);
    });
    mTimer.start(timeoutMs);
}
