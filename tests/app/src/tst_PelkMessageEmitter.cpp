/*
 * Checks that the one shared emitter passes a logged traffic line to its connected receivers at
 * once and by reference, and that a call with nothing connected does no harm. The final comparison
 * expects the line's text to show the key value masked, with the carriage return and the 0xff byte
 * written as backslash codes.
 */
#include "PelkMessageEmitter.h"

#include <QtTest>

class tst_PelkMessageEmitter : public QObject
{
    Q_OBJECT

private slots:
    void relaysTheSameLineUnchanged();
};

void tst_PelkMessageEmitter::relaysTheSameLineUnchanged()
{
    PelkMessageEmitter *emitter = PelkMessageEmitter::emitter();
    // The accessor must return the static instance itself, so every caller emits through the same
    // object.
    QCOMPARE(emitter, &PelkMessageEmitter::sEmitter);

    const TrafficLine line(TrafficLine::Sent,
                           "<methodCall><name>SetKey</name><val>k</val></methodCall>\r\xff");
    // Nothing connected yet: the line goes nowhere.
    emitter->logTilsoMessage(line);

    QObject receiver;
    QList<const TrafficLine *> addresses;
    connect(emitter, &PelkMessageEmitter::signalLogTilsoMessage, &receiver,
            [&](const TrafficLine &relayed) { addresses << &relayed; });
    emitter->logTilsoMessage(line);
    // Delivered before the call returns, as the very same line.
    QCOMPARE(addresses, QList<const TrafficLine *>{&line});
    QCOMPARE(line.text(),
             QStringLiteral("<methodCall><name>SetKey</name><val>******</val></methodCall>\\0d\\ff"));
}

QTEST_GUILESS_MAIN(tst_PelkMessageEmitter)
#include "tst_PelkMessageEmitter.moc"
