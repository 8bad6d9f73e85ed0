#ifndef GUARDEDSIGNALTRANSITION_H
#define GUARDEDSIGNALTRANSITION_H

#include <QSignalTransition>

#include <functional>

// A signal transition taken only while its guard holds; an empty guard always holds. The screen machine
// returns to the screen the user came from through one such transition per screen, each guarded by its
// screen being the current one: Qt 5's history state without a default state stops the machine at its
// first use.
class GuardedSignalTransition : public QSignalTransition
{
    Q_OBJECT
public:
    GuardedSignalTransition(const QObject *sender, const char *signal, std::function<bool()> guard,
                            QState *sourceState);
    template <typename Func>
    GuardedSignalTransition(const typename QtPrivate::FunctionPointer<Func>::Object *sender, Func signal,
                            std::function<bool()> guard, QState *sourceState)
        : QSignalTransition(sender, signal, sourceState), mGuard(std::move(guard))
    {
    }

    void setGuard(std::function<bool()> guard) { mGuard = std::move(guard); }

protected:
    bool eventTest(QEvent *event) override;

private:
    std::function<bool()> mGuard;
};

#endif // GUARDEDSIGNALTRANSITION_H
