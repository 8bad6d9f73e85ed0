/*
 * Runs table-driven checks of PrintableText's two helpers. One reports whether a string holds a
 * control character: the rows flag NUL, carriage return, line feed, unit separator and DEL, and
 * pass plain text, tilde, accented letters, the no-break space and an emoji. The other drops
 * UTF-16 surrogate halves that do not form a high-then-low pair and keeps complete pairs.
 */
#include "PrintableText.h"

#include <QtTest>

// What counts as a control character, and which halves of a character are dropped.
class tst_PrintableText : public QObject
{
    Q_OBJECT

private slots:
    void controlCharacters_data();
    void controlCharacters();
    void halfCharacters_data();
    void halfCharacters();
};

void tst_PrintableText::controlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("holds");
    QTest::newRow("plain") << "Cafe Free" << false;
    // An empty string holds nothing, so it holds no control character either.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("NUL") << QString(QChar(0)) << true;
    QTest::newRow("carriage return") << "a\rb" << true;
    QTest::newRow("line feed at the end") << "ab\n" << true;
    QTest::newRow("unit separator") << "\x1f" << true;
    QTest::newRow("DEL") << "\x7f" << true;
    QTest::newRow("tilde") << "~" << false;
    // Printable characters above DEL, including U+00A0, must not be flagged.
    QTest::newRow("no-break space and accents") << QString::fromUtf8("Caf\xC3\xA9\xC2\xA0") << false;
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80") << false;
}

void tst_PrintableText::controlCharacters()
{
    QFETCH(QString, text);
    QFETCH(bool, holds);
    QCOMPARE(PrintableText::holdsControlCharacter(text), holds);
}

void tst_PrintableText::halfCharacters_data()
{
    // The emoji is one character stored as two UTF-16 units, so at(0) is its high (first) half and
    // at(1) its low (second) half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QChar high = emoji.at(0);
    const QChar low = emoji.at(1);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("whole");
    QTest::newRow("whole emoji") << "a" + emoji << "a" + emoji;
    QTest::newRow("first half at the end") << QString("ab") + high << "ab";
    QTest::newRow("first half inside") << QString("a") + high + "b"
                                       << "ab";
    QTest::newRow("second half alone") << QString("a") + low << "a";
    // A low half followed by a high half is not a pair, so both are dropped and the empty string
    // is left.
    QTest::newRow("halves in the wrong order") << QString(low) + high << "";
    // Only the leading high half is unmatched; the complete pair after it is kept whole.
    QTest::newRow("first half before a whole emoji") << QString(high) + emoji << emoji;
}

void tst_PrintableText::halfCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, whole);
    QCOMPARE(PrintableText::withoutHalfCharacters(text), whole);
}

QTEST_APPLESS_MAIN(tst_PrintableText)
#include "tst_PrintableText.moc"
