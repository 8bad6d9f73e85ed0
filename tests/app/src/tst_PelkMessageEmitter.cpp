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
    QCOMPARE(emitter, &PelkMessageEmitter::sEmitter);

    QString line = QStringLiteral("<methodCall><name>SetKey</name><val>******</val></methodCall>\\0d\\ff");
    const QString original = line;
    // Nothing connected yet: the line goes nowhere and stays as it is.
    emitter->logTilsoMessage(line);
    QCOMPARE(line, original);

    // QSignalSpy cannot record a QString& argument: a receiver captures it.
    QObject receiver;
    QList<const QString *> addresses;
    QStringList texts;
    connect(emitter, &PelkMessageEmitter::signalLogTilsoMessage, &receiver, [&](QString &message) {
        addresses << &message;
        texts << message;
    });
    emitter->logTilsoMessage(line);
    // Delivered before the call returns, as the very same string.
    QCOMPARE(addresses, QList<const QString *>{&line});
    QCOMPARE(texts, QStringList{original});
    QCOMPARE(line, original);
}

QTEST_GUILESS_MAIN(tst_PelkMessageEmitter)
#include "tst_PelkMessageEmitter.moc"
