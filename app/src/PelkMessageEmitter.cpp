#include "PelkMessageEmitter.h"

PelkMessageEmitter PelkMessageEmitter::sEmitter;

PelkMessageEmitter::PelkMessageEmitter()
{
    // A line fed from another thread than the log window's is queued to it, and so must be copyable there.
    qRegisterMetaType<TrafficLine>();
}

PelkMessageEmitter *PelkMessageEmitter::emitter()
{
    return &sEmitter;
}

void PelkMessageEmitter::logTilsoMessage(const TrafficLine &line)
{
    emit signalLogTilsoMessage(line);
}
