#ifndef ANIMATEDSIGNALTRANSITION_H
#define ANIMATEDSIGNALTRANSITION_H

#include "GuardedSignalTransition.h"

#include <QPointer>

class QAbstractAnimation;

// A signal transition that runs an animation (group) each time it is taken. A running animation is
// stopped first, then started again from its beginning. Qt 5 starts animations attached with
// addAnimation() only when the target state assigns a property, so every fade of the state machines
// goes through this class instead. It can be guarded as its base is.
class AnimatedSignalTransition : public GuardedSignalTransition
{
    Q_OBJECT
public:
    AnimatedSignalTransition(const QObject *sender, const char *signal, QAbstractAnimation *animation,
                             QState *sourceState);
    template <typename Func>
    AnimatedSignalTransition(const typename QtPrivate::FunctionPointer<Func>::Object *sender, Func signal,
                             QAbstractAnimation *animation, QState *sourceState)
        : GuardedSignalTransition(sender, signal, {}, sourceState), mAnimation(animation)
    {
    }

    QAbstractAnimation *animation() const { return mAnimation; }

protected:
    void onTransition(QEvent *event) override;

private:
    QPointer<QAbstractAnimation> mAnimation;
};

#endif // ANIMATEDSIGNALTRANSITION_H
