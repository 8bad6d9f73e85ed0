#include "MainRoad.h"
#include "ProgramTestMain.h"
#include "SpeakerRoadBench.h"

#include <QtTest>

// The road next to a hostile neighbour: an access point whose name holds carriage returns around "rrr" (on
// a line of its own, the speaker's console command to restart) is left out of the network list, and a
// paste of carriage returns around "rrr" into the password gives the field "rrr" alone: the speaker joins
// the home network with the typed password and "rrr". Nothing but whole requests reaches the wire.
class HostileNetworkRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void hostileNameAndPaste();
};

void HostileNetworkRoadTest::hostileNameAndPaste()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    SpeakerRoadBench bench(QStringLiteral("HostileNetworkRoadTest"));
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QSKIP("needs umockdev-wrapper");
    }
    QVERIFY(bench.isValid());
    const QString hostile = QStringLiteral("Cafe\rrrr\rFree");
    const QString passphrase = SimulatedSpeakerSetup::HOME_PASSPHRASE + QStringLiteral("rrr");
    bench.setup().setNetworks({{hostile, 95, QStringLiteral("1"), QStringLiteral("none"), QString()},
                               {SimulatedSpeakerSetup::HOME_NETWORK, 80, QStringLiteral("6"),
                                QStringLiteral("wpa2aes"), passphrase}});

    QStringList listed;
    MainRoad road(QStringLiteral("hostile-network-road"));
    road.start([&listed](MainRoad &r) {
        if (!(r.splash() && r.languageScreen() && r.chooseLanguage(QStringLiteral("English")) &&
              r.acceptLicence() && r.installDriver() && r.networkList())) {
            return false;
        }
        listed = MainRoad::listedNetworks();
        return r.enterPassword(SimulatedSpeakerSetup::HOME_PASSPHRASE) && r.pastePassword("\rrrr\r") &&
               r.connectToNetwork() && r.joinSucceeds() && r.finish();
    });
    const int code = bench.run();
    QVERIFY2(SpeakerRoadBench::openGlDrivers().isEmpty(),
             qPrintable(SpeakerRoadBench::openGlDrivers().join(", ")));
    QVERIFY2(road.failure().isEmpty(), qPrintable(road.failure()));
    QVERIFY(road.finished());
    QCOMPARE(code, 0);

    QCOMPARE(listed.size(), 2); // the home network and "Other..."
    QCOMPARE(listed.first(), SimulatedSpeakerSetup::HOME_NETWORK);
    QCOMPARE(bench.setup().joinedNetwork(), SimulatedSpeakerSetup::HOME_NETWORK);
    QCOMPARE(bench.speaker().countReceived("<methodCall><name>SetPassphrase</name><val>" +
                                           passphrase.toUtf8() + "</val></methodCall>"),
             1);
    for (const QByteArray &message : bench.speaker().receivedMessages()) {
        QVERIFY2(message.startsWith("<methodCall>") && message.endsWith("</methodCall>"),
                 message.constData());
    }
    QCOMPARE(bench.lastReceived(), QByteArray("<methodCall><name>Bye</name></methodCall>"));
}

TILSO_PROGRAM_TEST_MAIN(HostileNetworkRoadTest)
#include "HostileNetworkRoadTest.moc"
