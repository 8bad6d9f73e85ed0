/*
 * A bench with a simulated speaker is built first. A MainRoad is given every step as one chain of
 * calls, and bench.run() runs the program while the road walks them. Only after run returns are
 * the results read: the road's failure text and finished flag, the exit code, then the setup's
 * join count and the messages the speaker received, in order.
 */
#include "MainRoad.h"
#include "ProgramTestMain.h"
#include "SpeakerRoadBench.h"

#include <QtTest>

// The road with a wrong password: the speaker takes the settings but cannot join, the unable-to-connect
// page's Close returns to the network list, and the right password then joins; Finish says goodbye.
class RetryPasswordRoadTest : public QObject
{
    Q_OBJECT
private slots:
    void wrongPasswordThenRight();
};

void RetryPasswordRoadTest::wrongPasswordThenRight()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X display");
    }
    SpeakerRoadBench bench(QStringLiteral("RetryPasswordRoadTest"));
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QSKIP("needs umockdev-wrapper");
    }
    QVERIFY(bench.isValid());

    MainRoad road(QStringLiteral("retry-password-road"));
    // The && chain runs each step only after the one before it returned true. networkList() comes
    // twice because the failed join leads back to the list before the second password is typed.
    road.start([](MainRoad &r) {
        return r.splash() && r.languageScreen() && r.chooseLanguage(QStringLiteral("English")) &&
               r.acceptLicence() && r.installDriver() && r.networkList() &&
               r.enterPassword(QStringLiteral("wrong horse")) && r.connectToNetwork() && r.joinFails() &&
               r.networkList() && r.enterPassword(SimulatedSpeakerSetup::HOME_PASSPHRASE) &&
               r.connectToNetwork() && r.joinSucceeds() && r.finish();
    });
    const int code = bench.run();
    QVERIFY2(SpeakerRoadBench::openGlDrivers().isEmpty(),
             qPrintable(SpeakerRoadBench::openGlDrivers().join(", ")));
    QVERIFY2(road.failure().isEmpty(), qPrintable(road.failure()));
    QVERIFY(road.finished());
    QCOMPARE(code, 0);

    // One join attempt per Connect: the first with "wrong horse", the second with the home
    // passphrase.
    QCOMPARE(bench.setup().joinAttempts(), 2);
    QCOMPARE(bench.setup().joinedNetwork(), SimulatedSpeakerSetup::HOME_NETWORK);
    const QByteArray wrong = "<methodCall><name>SetPassphrase</name><val>wrong horse</val></methodCall>";
    // This literal must match SimulatedSpeakerSetup::HOME_PASSPHRASE, which the road types; with
    // any other value the count of right below is 0.
    const QByteArray right = "<methodCall><name>SetPassphrase</name><val>correct horse</val></methodCall>";
    const QList<QByteArray> received = bench.speaker().receivedMessages();
    QCOMPARE(bench.speaker().countReceived(wrong), 1);
    QCOMPARE(bench.speaker().countReceived(right), 1);
    // indexOf gives -1 for a missing message, but both counts above are already 1 here, so this
    // compares real positions: the wrong passphrase went out first.
    QVERIFY(received.indexOf(wrong) < received.indexOf(right));
    // No update is started on this road.
    QCOMPARE(bench.speaker().countReceived("<methodCall><name>DoWifiUp</name></methodCall>"), 0);
    QCOMPARE(bench.lastReceived(), QByteArray("<methodCall><name>Bye</name></methodCall>"));
}

TILSO_PROGRAM_TEST_MAIN(RetryPasswordRoadTest)
#include "RetryPasswordRoadTest.moc"
