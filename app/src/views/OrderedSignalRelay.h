#ifndef ORDEREDSIGNALRELAY_H
#define ORDEREDSIGNALRELAY_H

#include <QObject>

// Relays one signal as two, first() then second(), so that two state machines hearing the same event act in a
// fixed order instead of the order in which their transitions were registered.
class OrderedSignalRelay : public QObject
{
    Q_OBJECT
public:
    explicit OrderedSignalRelay(const QString &name, QObject *parent);

signals:
    void first();
    void second();

public slots:
    void relay();
};

#endif // ORDEREDSIGNALRELAY_H
