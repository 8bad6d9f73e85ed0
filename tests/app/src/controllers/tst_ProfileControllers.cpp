/*
 * Checks WifiProfileController and NetworkConfigurationController, two fronts over one shared
 * WifiProfileModel, against a scripted speaker. Each controller owns a single-shot timer named
 * FAIL_SAFE_TIMER_NAME. It arms that timer for a request the model must send and leaves it idle
 * when the model answers from what it holds. On expiry it signals, logs one line and empties the
 * model's request queue, including items the other controller queued. The open-network profile
 * needs SetSSID, SetSecurity and NetCfgFin; the WPA copy adds SetCipher and SetPassphrase between
 * them.
 */
#include "LogCapture.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "NetworkConfigurationController.h"
#include "ScriptedSpeaker.h"
#include "WifiProfileController.h"
#include "WifiProfileModel.h"

#include <QSignalSpy>
#include <QtTest>

// The fail-safe fronts of the Wi-Fi profile model for the manual entry and advanced configuration
// screens.
class tst_ProfileControllers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedConfigurationAnsweredAtOnce();
    void fetchFailSafeExpires();
    void profileSentAndAcknowledged();
    void profileRefusedWhileQueuedThenFailSafe();
    void refusedSettingsReported_data();
    void refusedSettingsReported();

private:
    // Static so it serves either controller; both use the same timer name, but each controller is
    // searched separately.
    static QTimer *failSafe(QObject *controller)
    {
        return controller->findChild<QTimer *>(QString::fromLatin1(ModelTimings::FAIL_SAFE_TIMER_NAME));
    }

    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<WifiProfileModel> mModel;
    WifiProfileController *mProfileController = nullptr;
    NetworkConfigurationController *mConfigController = nullptr;
    MerrivoWifiProfile mWifiProfile;
};

void tst_ProfileControllers::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel.reset(new WifiProfileModel);
    mModel->setMerrivoManager(mSpeaker->manager());
    // The speaker is plugged in and in method mode before the controllers exist, so requests they
    // trigger go out at once.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mProfileController = new WifiProfileController;
    mProfileController->setWifiProfileModel(mModel);
    mConfigController = new NetworkConfigurationController;
    mConfigController->setWifiProfileModel(mModel);
    mWifiProfile.ssid = QStringLiteral("Cafe");
    // NONE security means no cipher or key steps are sent.
    mWifiProfile.securityType = QStringLiteral("NONE");
}

void tst_ProfileControllers::cleanup()
{
    // The controllers go before the model they share, then the speaker.
    delete mConfigController;
    delete mProfileController;
    mModel.reset();
    delete mSpeaker;
}

void tst_ProfileControllers::savedConfigurationAnsweredAtOnce()
{
    MerrivoNetworkConfiguration config;
    config.ipAddress = QStringLiteral("10.1.1.1");
    // Saving stores the configuration in the model without sending anything or arming the
    // fail-safe.
    mProfileController->saveNetworkConfiguration(config);
    QVERIFY(!failSafe(mProfileController)->isActive());
    QList<MerrivoNetworkConfiguration> relayed;
    connect(mConfigController, &NetworkConfigurationController::sigGetNetConfigComplete, this,
            [&](MerrivoNetworkConfiguration &c) { relayed << c; });
    // Answered inside the call from the saved configuration, so the lambda has already run by the
    // time getNetworkConfiguration returns.
    mConfigController->getNetworkConfiguration();
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(relayed.first().ipAddress, QStringLiteral("10.1.1.1"));
    QVERIFY(!failSafe(mConfigController)->isActive());
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_ProfileControllers::fetchFailSafeExpires()
{
    LogCapture log;
    // With nothing saved, the model must ask the speaker; it sends GetDHCP and the controller arms
    // its 60000 ms fail-safe.
    mConfigController->getNetworkConfiguration();
    QTimer *timer = failSafe(mConfigController);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 60000);
    QSignalSpy expired(mConfigController, &NetworkConfigurationController::sigFailSafeTimerExpired);
    ScriptedSpeaker::expire(timer);
    QCOMPARE(expired.count(), 1);
    QCOMPARE(
        log.count(QStringLiteral("NetworkConfigurationController fail-safe timer expired. lost contact with "
                                 "device while fetching net data.")),
        1);
    // The model's queue was emptied: the answer to GetDHCP sends nothing further.
    mSpeaker->answer(QStringLiteral("ON"));
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("GetDHCP")});
}

void tst_ProfileControllers::profileSentAndAcknowledged()
{
    QStringList relayed;
    connect(mProfileController, &WifiProfileController::sigAddWifiProfileComplete, this,
            [&](QString &ssid) { relayed << ssid; });
    // Arms the fail-safe and starts the three-step send; each answer below releases the next step.
    mProfileController->addWifiProfile(mWifiProfile);
    QVERIFY(failSafe(mProfileController)->isActive());
    mSpeaker->answer();
    mSpeaker->answer();
    mSpeaker->answer();
    QCOMPARE(mSpeaker->sent(), (QStringList{"SetSSID=Cafe", "SetSecurity=NONE", "NetCfgFin"}));
    // The relayed value is the SSID of the acknowledged profile.
    QCOMPARE(relayed, QStringList{QStringLiteral("Cafe")});
    QVERIFY(!failSafe(mProfileController)->isActive());
}

void tst_ProfileControllers::profileRefusedWhileQueuedThenFailSafe()
{
    LogCapture log;
    mSpeaker->leaveMethodMode(); // an earlier fetch stays queued
    // The fetch is queued but not sent while the speaker is outside method mode.
    mConfigController->getNetworkConfiguration();
    MessageCapture capture;
    // The model refuses a second send while the earlier item waits and warns twice. The controller
    // still arms its fail-safe, so only the expiry ends this attempt.
    mProfileController->addWifiProfile(mWifiProfile);
    const QString warnings = capture.warnings().join('\n');
    QVERIFY(warnings.contains(QStringLiteral("addWifiProfile  called before have sent previous profile.")));
    QVERIFY(warnings.contains(
        QStringLiteral("sendSettingsToMerrivo  called before have sent previous profile.")));
    QTimer *timer = failSafe(mProfileController);
    QVERIFY(timer->isActive());
    QSignalSpy expired(mProfileController, &WifiProfileController::sigFailSafeTimerExpired);
    // Expiry clears the queue, including the fetch the other controller put there.
    ScriptedSpeaker::expire(timer);
    QCOMPARE(expired.count(), 1);
    QCOMPARE(
        log.count(QStringLiteral(
            "WifiProfileController fail-safe timer expired. lost contact with device while adding profile.")),
        1);
    // The shared queue was emptied, whoever filled it.
    mSpeaker->enterMethodMode();
    // Nothing goes out on re-entering method mode, not even the queued GetDHCP.
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_ProfileControllers::refusedSettingsReported_data()
{
    QTest::addColumn<bool>("sentByController");
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a step refused with an error") << true << "error" << true;
    QTest::newRow("unknown method drops only that step") << true << "unknownmethod" << false;
    QTest::newRow("a profile sent by another user") << false << "error" << false;
}

void tst_ProfileControllers::refusedSettingsReported()
{
    QFETCH(bool, sentByController);
    QFETCH(QString, ret);
    QFETCH(bool, refused);
    QSignalSpy refusal(mProfileController, &WifiProfileController::sigWifiProfileRefused);
    QStringList relayed;
    connect(mProfileController, &WifiProfileController::sigAddWifiProfileComplete, this,
            [&](QString &ssid) { relayed << ssid; });
    // A copy of the open profile keeps the SSID "Cafe" and adds the cipher and passphrase steps.
    MerrivoWifiProfile wpa = mWifiProfile;
    wpa.securityType = QStringLiteral("WPAPSK");
    wpa.cipher = QStringLiteral("AES");
    wpa.key = QStringLiteral("Zq7-passphrase");
    if (sentByController) {
        mProfileController->addWifiProfile(wpa);
    } else {
        // Sent through the model directly, so the controller did not start it and must not report
        // a refusal.
        mModel->addWifiProfile(wpa);
        mModel->sendSettingsToMerrivo();
    }
    mSpeaker->answer(); // SetSSID
    mSpeaker->answer(); // SetSecurity
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetCipher"));
    // An error on SetCipher in the controller's own send is a refusal: it stops the fail-safe and
    // no NetCfgFin is sent. unknownmethod drops only SetCipher, and the send carries on.
    mSpeaker->answerRet(ret);
    QCOMPARE(refusal.count(), refused ? 1 : 0);
    QTimer *timer = failSafe(mProfileController);
    if (refused) {
        QVERIFY(!timer->isActive());
        QVERIFY(!mSpeaker->sent().contains(QStringLiteral("NetCfgFin")));
    } else if (sentByController) {
        mSpeaker->answer(); // SetPassphrase
        mSpeaker->answer(); // NetCfgFin
        QCOMPARE(mSpeaker->sent().last(), QStringLiteral("NetCfgFin"));
        QCOMPARE(relayed, QStringList{QStringLiteral("Cafe")});
        QVERIFY(!timer->isActive());
    }
}

QTEST_GUILESS_MAIN(tst_ProfileControllers)
#include "tst_ProfileControllers.moc"
