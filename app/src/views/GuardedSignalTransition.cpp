#include "GuardedSignalTransition.h"

bool GuardedSignalTransition::eventTest(QEvent *event)
{
    return QSignalTransition::eventTest(event) && mGuard && mGuard();
}
