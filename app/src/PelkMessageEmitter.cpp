#include "PelkMessageEmitter.h"

PelkMessageEmitter PelkMessageEmitter::sEmitter;

PelkMessageEmitter *PelkMessageEmitter::emitter()
{
    return &sEmitter;
}

void PelkMessageEmitter::logTilsoMessage(QString &line)
{
    emit signalLogTilsoMessage(line);
}
