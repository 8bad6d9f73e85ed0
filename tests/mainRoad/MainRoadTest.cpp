#include "MainRoad.h"
#include "ProgramTestMain.h"
#include "SpeakerRoadBench.h"

#include <QFileInfo>
#include <QtTest>

// The main road as a person walks it: start, splash, language, licence, driver installation, the network
// list, a WPA2 password, Connect, the connection's progress, setup complete, the update to its end and
// Finish, with the goodbye the last thing on the wire.
class MainRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void wholeRoad();
};

void MainRoadTest::wholeRoad()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    SpeakerRoadBench bench(QStringLiteral("MainRoadTest"));
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QSKIP("needs umockdev-wrapper");
    }
    QVERIFY(bench.isValid());

    MainRoad road(QStringLiteral("main-road"));
    road.start([](MainRoad &r) { return r.wholeRoad(SimulatedSpeakerSetup::HOME_PASSPHRASE); });
    const int code = bench.run();
    QVERIFY2(SpeakerRoadBench::openGlDrivers().isEmpty(),
             qPrintable(SpeakerRoadBench::openGlDrivers().join(", ")));
    QVERIFY2(road.failure().isEmpty(), qPrintable(road.failure()));
    QVERIFY(road.finished());
    QCOMPARE(code, 0);

    QVERIFY(QFileInfo::exists(bench.installedBundlePlist()));
    QCOMPARE(bench.setup().joinAttempts(), 1);
    QCOMPARE(bench.setup().joinedNetwork(), SimulatedSpeakerSetup::HOME_NETWORK);
    QCOMPARE(bench.speaker().countReceived("<methodCall><name>DoWifiUp</name></methodCall>"), 1);
    QCOMPARE(bench.lastReceived(), QByteArray("<methodCall><name>Bye</name></methodCall>"));
}

TILSO_PROGRAM_TEST_MAIN(MainRoadTest)
#include "MainRoadTest.moc"
