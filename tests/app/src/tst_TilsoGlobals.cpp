#include "TilsoGlobals.h"

#include <QtTest>

class tst_TilsoGlobals : public QObject
{
    Q_OBJECT

private slots:
    void initialValues();
};

void tst_TilsoGlobals::initialValues()
{
    // Nothing has read a command line or a console version reply in this process.
    QCOMPARE(TilsoGlobals::pelkMode, false);
    QCOMPARE(TilsoGlobals::bcoBuildVer, QStringLiteral("----"));
}

QTEST_GUILESS_MAIN(tst_TilsoGlobals)
#include "tst_TilsoGlobals.moc"
