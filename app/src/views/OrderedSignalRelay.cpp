/*
 * The relay only names itself and emits its two signals in a fixed order.
 */
#include "OrderedSignalRelay.h"

OrderedSignalRelay::OrderedSignalRelay(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

void OrderedSignalRelay::relay()
{
    emit first();
    emit second();
}
