/*
 * Each data row gives raw bytes, whether isUtf8 accepts them, and the text shown() must produce.
 * roundTrip checks all three from a single decode, and for valid input also checks that decode
 * already equals the shown text. The last test builds text that decode does not produce from
 * bytes, and checks both encode's fallback for it and shown() leaving it alone.
 */
#include "WireText.h"

#include <QtTest>

// Bytes to wire text and back give the same bytes, whatever they are; the text shows each byte that is
// not UTF-8 as U+FFFD, and nothing else changes.
class tst_WireText : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void otherHalfSurrogatesGoOutAsQuestionMarks();
};

void tst_WireText::roundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("shown");
    const QString r(QChar::ReplacementCharacter);
    QTest::newRow("ASCII") << QByteArray("Home") << true << "Home";
    QTest::newRow("two, three and four bytes") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\xa9") << true
                                               << QString::fromUtf8("\xc3\xa9\xe2\x82\xac\xf0\x9f\x93\xa9");
    QTest::newRow("zero byte") << QByteArray("a\0b", 3) << true << QString::fromLatin1("a\0b", 3);
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbfX") << true << QChar(0xfeff) + QString("X");
    QTest::newRow("the replacement character itself") << QByteArray("\xef\xbf\xbd") << true << r;
    QTest::newRow("Latin-1") << QByteArray("Caf\xe9") << false << "Caf" + r;
    QTest::newRow("FF and FE") << QByteArray("\xff\xfe") << false << r + r;
    // Invalid input is replaced one byte at a time, so two bytes of a cut sequence before an ASCII
    // letter show two replacements, then the letter.
    QTest::newRow("cut sequence, then ASCII") << QByteArray("\xe2\x82z") << false << r + r + "z";
    QTest::newRow("lone continuation bytes") << QByteArray("\x80\xbf") << false << r + r;
    QTest::newRow("overlong") << QByteArray("\xc0\xaf\xe0\x80\xaf") << false << r + r + r + r + r;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xa9") << false << r + r + r;
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false << r + r + r + r;
}

void tst_WireText::roundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, shown);
    QCOMPARE(WireText::isUtf8(bytes), utf8);
    const QString text = WireText::decode(bytes);
    QCOMPARE(WireText::encode(text), bytes);
    QCOMPARE(WireText::shown(text), shown);
    // Only for valid UTF-8 does decode give the shown form directly; invalid bytes decode to
    // something else that encode turns back into the same bytes.
    if (utf8) {
        QCOMPARE(text, shown);
    }
}

void tst_WireText::otherHalfSurrogatesGoOutAsQuestionMarks()
{
    // 0xd83d is a high half with no low half after it, and 0xdc7f a low half with no high half
    // before it.
    const QString text = QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b") + QChar(0xdc7f);
    QCOMPARE(WireText::encode(text), QByteArray("a?b?"));
    // shown() keeps the lone halves as they are; only encode replaces them.
    QCOMPARE(WireText::shown(text), text);
}

QTEST_GUILESS_MAIN(tst_WireText)
#include "tst_WireText.moc"
