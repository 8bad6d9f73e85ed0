#ifndef FLOWRECORDER_H
#define FLOWRECORDER_H

#include <QObject>
#include <QStringList>

class QAbstractAnimation;
class QStateMachine;

// Writes down, in the order they happen, every entry ("+Name") and exit ("-Name") of the states of the
// machines it watches, named as BuiltApplication names them, and every start of a fade it watches ("fade
// open", "fade close", ...; a fade started again while it runs is written again).
class FlowRecorder : public QObject
{
    Q_OBJECT
public:
    explicit FlowRecorder(QObject *parent = nullptr);

    void watch(QStateMachine *machine);
    void watchFade(QAbstractAnimation *fade, const QString &name);

    QStringList events() const { return mEvents; }
    // The events so far, which are then forgotten.
    QStringList take();
    // Only the fades of take().
    QStringList takeFades();

private:
    QStringList mEvents;
};

#endif // FLOWRECORDER_H
