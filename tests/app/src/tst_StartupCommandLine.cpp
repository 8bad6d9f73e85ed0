/*
 * Checks that processCommandLineArguments sets or clears TilsoGlobals::pelkMode from the argument
 * list: only an exact, lower-case "-pelk" after the program name turns it on.
 */
#include "StartupCommandLine.h"
#include "TilsoGlobals.h"

#include <QtTest>

// The hidden test mode switch on the command line.
class tst_StartupCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void testModeSwitch_data();
    void testModeSwitch();
};

void tst_StartupCommandLine::testModeSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The value expected in TilsoGlobals::pelkMode after processing.
    QTest::addColumn<bool>("pelkMode");
    QTest::newRow("no arguments") << QStringList{"tilso"} << false;
    QTest::newRow("empty list") << QStringList{} << false;
    QTest::newRow("first") << QStringList{"tilso", "-pelk"} << true;
    QTest::newRow("among others") << QStringList{"tilso", "-style", "fusion", "-pelk", "x"} << true;
    QTest::newRow("last of several") << QStringList{"tilso", "a", "b", "-pelk"} << true;
    // Giving the switch twice is the same as giving it once.
    QTest::newRow("twice") << QStringList{"tilso", "-pelk", "-pelk"} << true;
    // The match is exact: case, hyphens, a value or blanks all leave the mode off.
    QTest::newRow("capitals") << QStringList{"tilso", "-PELK"} << false;
    QTest::newRow("mixed case") << QStringList{"tilso", "-Pelk"} << false;
    QTest::newRow("two hyphens") << QStringList{"tilso", "--pelk"} << false;
    QTest::newRow("no hyphen") << QStringList{"tilso", "pelk"} << false;
    QTest::newRow("with a value") << QStringList{"tilso", "-pelk=1"} << false;
    QTest::newRow("with blanks") << QStringList{"tilso", " -pelk"} << false;
    // The first element is the program name and is never taken for the switch.
    QTest::newRow("program name only") << QStringList{"-pelk"} << false;
    QTest::newRow("program name and others") << QStringList{"-pelk", "x"} << false;
}

void tst_StartupCommandLine::testModeSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, pelkMode);
    // The switch is cleared as well as set.
    TilsoGlobals::pelkMode = !pelkMode;
    StartupCommandLine::processCommandLineArguments(arguments);
    QCOMPARE(TilsoGlobals::pelkMode, pelkMode);
}

QTEST_GUILESS_MAIN(tst_StartupCommandLine)
#include "tst_StartupCommandLine.moc"
