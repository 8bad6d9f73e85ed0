#ifndef PELKMESSAGEEMITTER_H
#define PELKMESSAGEEMITTER_H

#include "TrafficLine.h"

#include <QObject>

// The relay of every line the serial link sends or receives to the traffic log window.
// Lines fed while nothing is connected go nowhere.
class PelkMessageEmitter : public QObject
{
    Q_OBJECT

public:
    static PelkMessageEmitter *emitter();

    // Emits signalLogTilsoMessage with the same line.
    void logTilsoMessage(const TrafficLine &line);

    // The one instance, alive for the whole process.
    static PelkMessageEmitter sEmitter;

signals:
    void signalLogTilsoMessage(const TrafficLine &line);

private:
    PelkMessageEmitter();
    Q_DISABLE_COPY(PelkMessageEmitter)
};

#endif // PELKMESSAGEEMITTER_H
