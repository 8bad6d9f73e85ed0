/*
 * After Qt matches the signal, the stored guard must also hold before the transition fires.
 */
#include "GuardedSignalTransition.h"

GuardedSignalTransition::GuardedSignalTransition(const QObject *sender, const char *signal,
                                                 std::function<bool()> guard, QState *sourceState)
    : QSignalTransition(sender, signal, sourceState), mGuard(std::move(guard))
{
}

bool GuardedSignalTransition::eventTest(QEvent *event)
{
    return QSignalTransition::eventTest(event) && (!mGuard || mGuard());
}
