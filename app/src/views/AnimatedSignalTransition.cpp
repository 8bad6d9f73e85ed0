/*
 * Runs the transition's animation from its start each time the transition is taken, and does
 * nothing once the animation has been destroyed.
 */
#include "AnimatedSignalTransition.h"

#include <QAbstractAnimation>

AnimatedSignalTransition::AnimatedSignalTransition(const QObject *sender, const char *signal,
                                                   QAbstractAnimation *animation, QState *sourceState)
    : GuardedSignalTransition(sender, signal, {}, sourceState), mAnimation(animation)
{
}

void AnimatedSignalTransition::onTransition(QEvent *event)
{
    QSignalTransition::onTransition(event);
    if (!mAnimation) {
        return;
    }
    // Stopping a running animation first makes start() replay it from the beginning.
    if (mAnimation->state() == QAbstractAnimation::Running) {
        mAnimation->stop();
    }
    mAnimation->start();
}
