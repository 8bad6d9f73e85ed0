/*
 * Checks the version texts and VersionCompareVersions. The texts must be composed from their
 * separate parts, and the comparison is driven by a table of version pairs with their expected
 * results.
 */
#include "Version.h"

#include <QtTest>

class tst_Version : public QObject
{
    Q_OBJECT

private slots:
    void textsAreComposedFromTheirParts();
    void compare_data();
    void compare();
    void nullArgument();
};

void tst_Version::textsAreComposedFromTheirParts()
{
    // The full version is written out here, so this check has to follow the version's parts.
    QCOMPARE(QByteArray(VersionGetVersion()), QByteArray("1.1.7.5018"));
    const QByteArray shortForm =
        QByteArray(VersionGetMajor()) + '.' + VersionGetMinor() + '.' + VersionGetPatch();
    QCOMPARE(QByteArray(VersionGetVersionShort()), shortForm);
    // The full form is the short form plus the build number as a fourth field.
    QCOMPARE(QByteArray(VersionGetVersion()), shortForm + '.' + VersionGetBuildNumber());
    QCOMPARE(QByteArray(VersionGetVersionLong()), QByteArray(VersionGetVersion()) + ' ' +
                                                      VersionGetBuildDeveloper() + '.' +
                                                      VersionGetBuildMachine() + '.' + VersionGetBuildTime());
    QCOMPARE(QByteArray(VersionGetBuildTime()), QByteArray("2013-10-02T12:23:47"));
    // The long form's text after the space does not count, so it compares equal to the full form.
    QCOMPARE(VersionCompareVersions(VersionGetVersion(), VersionGetVersionLong()), 0);
}

void tst_Version::compare_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    // result is 1 when a is newer, -1 when it is older, 0 when they are equal and -2 when the two
    // cannot be compared.
    QTest::addColumn<int>("result");

    QTest::newRow("equal") << QByteArray("1.1.7.5018") << QByteArray("1.1.7.5018") << 0;
    // Fields compare as numbers: 10 beats 9, where text order would put "10" first.
    QTest::newRow("numeric, not text") << QByteArray("1.1.10.1") << QByteArray("1.1.9.1") << 1;
    QTest::newRow("smaller") << QByteArray("1.1.9.1") << QByteArray("1.1.10.1") << -1;
    // Three fields against four gives -2, not -1.
    QTest::newRow("different counts") << QByteArray("1.1.7") << QByteArray("1.1.7.5018") << -2;
    QTest::newRow("long forms") << QByteArray("1.1.7.5018 a.b.c") << QByteArray("1.1.7.5019 d.e.f") << -1;
    // A marked build, with an M suffix or a colon range, beats the unmarked same number; two marks
    // tie.
    QTest::newRow("marked M wins") << QByteArray("1.1.7.5018M") << QByteArray("1.1.7.5018") << 1;
    QTest::newRow("marked colon wins") << QByteArray("1.1.7.5018") << QByteArray("1.1.7.5018:5020") << -1;
    QTest::newRow("both marked") << QByteArray("1.1.7.5018M") << QByteArray("1.1.7.5018:5020") << 0;
    // The first field already decides 2 over 1, yet the letter in the next field still gives -2.
    QTest::newRow("letter field after a decided field") << QByteArray("2.a.7") << QByteArray("1.1.7") << -2;
    // 0x1A is 26, so it is above 25 and equal to 26.
    QTest::newRow("hexadecimal field") << QByteArray("1.0x1A") << QByteArray("1.25") << 1;
    QTest::newRow("hexadecimal equal") << QByteArray("1.0x1A") << QByteArray("1.26") << 0;
    QTest::newRow("empty field") << QByteArray("1..7") << QByteArray("1.1.7") << -2;
    // Numbers too large to hold saturate, so two huge values tie but still beat a small one.
    QTest::newRow("huge numbers saturate")
        << QByteArray("1.99999999999999999999999999") << QByteArray("1.99999999999999999999999998") << 0;
    QTest::newRow("huge against small")
        << QByteArray("1.99999999999999999999999999") << QByteArray("1.7") << 1;
    QTest::newRow("huge hexadecimal")
        << QByteArray("1.0xffffffffffffffffffffffff") << QByteArray("1.0x10") << 1;
}

void tst_Version::compare()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, result);
    QCOMPARE(VersionCompareVersions(a.constData(), b.constData()), result);
}

void tst_Version::nullArgument()
{
    // A null on either side gives -2.
    QCOMPARE(VersionCompareVersions(nullptr, "1.1"), -2);
    QCOMPARE(VersionCompareVersions("1.1", nullptr), -2);
}

QTEST_GUILESS_MAIN(tst_Version)
#include "tst_Version.moc"
