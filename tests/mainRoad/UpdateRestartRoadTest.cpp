#include "MainRoad.h"
#include "ProgramTestMain.h"
#include "SpeakerRoadBench.h"

#include <QTimer>
#include <QtTest>

// The main road with a speaker whose name the update would not keep (a character beyond ASCII) and whose
// installation restarts it: its USB device goes off the bus during the installation and comes back. The
// speaker is given the factory name for the update and its own name back at the end.
class UpdateRestartRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void wholeRoad();
};

void UpdateRestartRoadTest::wholeRoad()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    SpeakerRoadBench bench(QStringLiteral("UpdateRestartRoadTest"));
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QSKIP("needs umockdev-wrapper");
    }
    QVERIFY(bench.isValid());
    const QString ownName = QStringLiteral("K\u00fcche");
    bench.setup().setSpeakerName(ownName);
    bench.setup().setUpdateSteps({{QStringLiteral("checking"), 0},
                                  {QStringLiteral("loading"), 50},
                                  {QStringLiteral("installing"), 80},
                                  {QStringLiteral("updated"), 0}});
    // Once the installation is reported, the speaker restarts: away for a moment, then back on a new port.
    bool restarted = false;
    connect(&bench.speaker(), &SpeakerSimulator::messageReceived, this, [&](const QByteArray &message) {
        if (restarted || bench.setup().updatePolls() != 3 || !message.contains("GetUpSts")) {
            return;
        }
        restarted = true;
        // After the answer to this poll has gone out.
        QTimer::singleShot(200, this, [&] { bench.unplugSpeaker(); });
        QTimer::singleShot(1500, this, [&] { bench.plugSpeakerBack(); });
    });

    MainRoad road(QStringLiteral("update-restart-road"));
    road.start([](MainRoad &r) { return r.wholeRoad(SimulatedSpeakerSetup::HOME_PASSPHRASE); });
    const int code = bench.run();
    QVERIFY2(SpeakerRoadBench::openGlDrivers().isEmpty(),
             qPrintable(SpeakerRoadBench::openGlDrivers().join(", ")));
    QVERIFY2(road.failure().isEmpty(), qPrintable(road.failure()));
    QVERIFY(road.finished());
    QCOMPARE(code, 0);

    QVERIFY(restarted);
    QCOMPARE(bench.speaker().countReceived("<methodCall><name>DoWifiUp</name></methodCall>"), 1);
    const QList<QByteArray> received = bench.speaker().receivedMessages();
    const QByteArray factory =
        "<methodCall><name>SetDevName</name><val>Orvex Tonalis Ilvo</val></methodCall>";
    const QByteArray own =
        "<methodCall><name>SetDevName</name><val>" + ownName.toUtf8() + "</val></methodCall>";
    const int factoryAt = received.indexOf(factory);
    const int ownAt = received.lastIndexOf(own);
    QVERIFY2(factoryAt >= 0 && factoryAt < received.indexOf("<methodCall><name>DoWifiUp</name></methodCall>"),
             "the factory name goes out before the update");
    QVERIFY2(ownAt > factoryAt, "the own name goes back after the update");
    QCOMPARE(bench.setup().speakerName(), ownName);
    QCOMPARE(bench.lastReceived(), QByteArray("<methodCall><name>Bye</name></methodCall>"));
}

TILSO_PROGRAM_TEST_MAIN(UpdateRestartRoadTest)
#include "UpdateRestartRoadTest.moc"
