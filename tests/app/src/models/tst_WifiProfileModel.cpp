/*
 * Runs WifiProfileModel against a ScriptedSpeaker in method-call mode. A send is addWifiProfile
 * followed by sendSettingsToMerrivo. The model writes one request at a time: saved IP settings if
 * any, then SetSSID, SetSecurity, the key or cipher and passphrase steps, and NetCfgFin, whose
 * acknowledgement emits sigWifiProfileAdded. Tests answer through answerAll or the speaker and
 * read the held key and network name straight from mProfile to see when the key is forgotten.
 * Other tests cover cancel with NetCfgStop, the eight-step IP settings fetch, calls refused while
 * a send is queued, what logs and messages contain, and the connecting clock.
 */
#include "LogCapture.h"
#include "MessageCapture.h"
#include "ScriptedSpeaker.h"
#include "WifiProfileModel.h"

#include <QtTest>

// The profile send sequence, its acknowledgement and failures, the IP settings fetch, cancel and the
// connecting clock, over a scripted speaker.
class tst_WifiProfileModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendOrder_data();
    void sendOrder();
    void ssidOnTheWire_data();
    void ssidOnTheWire();
    void savedSettingsGoInFrontOfEveryProfileUntilCleared();
    void acknowledgementForgetsKeyAndProfile();
    void retriedAndDroppedSteps_data();
    void retriedAndDroppedSteps();
    void refusedStepEndsSendWithoutNetCfgFin();
    void lateAcknowledgementAfterCancelIsNotASuccess();
    void cancelIsRefusedUntilAcknowledged();
    void failedCancelCanBeRepeated_data();
    void failedCancelCanBeRepeated();
    void fetchConfiguration();
    void failedGetStoresNothing();
    void callsRefusedWhileQueued();
    void noSpeakerResetsEverything();
    void keyForgottenAtEveryEndOfASend_data();
    void keyForgottenAtEveryEndOfASend();
    void keyOfAProfileNotYetSentForgottenByReset();
    void forgottenKeyIsNeverSent();
    void keyNeverInDiagnosticsOrLog();
    void connectingClockLogsOnce();

private:
    // Answers every request the model writes with the given return code until nothing new is written.
    void answerAll(const QString &ret = QStringLiteral("ok"));
    MerrivoWifiProfile profile(const QString &security, const QString &cipher, const QString &key) const;
    // Reads the model's mProfile directly, to see what key is held between steps.
    const QString &storedKey() const { return mModel->mProfile.key; }
    const QString &storedSsid() const { return mModel->mProfile.ssid; }

    ScriptedSpeaker *mSpeaker = nullptr;
    WifiProfileModel *mModel = nullptr;
    // The network name of each sigWifiProfileAdded.
    QStringList mAdded;
};

void tst_WifiProfileModel::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel = new WifiProfileModel;
    mModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mAdded.clear();
    connect(mModel, &WifiProfileModel::sigWifiProfileAdded, this, [this](QString &ssid) { mAdded << ssid; });
}

void tst_WifiProfileModel::cleanup()
{
    delete mModel;
    delete mSpeaker;
}

void tst_WifiProfileModel::answerAll(const QString &ret)
{
    // Each round answers the latest request and stops once an answer writes nothing new. An open
    // profile takes three rounds: SetSSID's answer writes SetSecurity, that one writes NetCfgFin,
    // and NetCfgFin's answer writes nothing. The guard bounds the loop at 50 rounds.
    for (int guard = 0; guard < 50; ++guard) {
        const int before = mSpeaker->sent().size();
        if (before == 0) {
            return;
        }
        // Empty value, with ret as the return code.
        mSpeaker->answer(QString(), ret);
        if (mSpeaker->sent().size() == before) {
            return;
        }
    }
}

MerrivoWifiProfile tst_WifiProfileModel::profile(const QString &security, const QString &cipher,
                                                 const QString &key) const
{
    MerrivoWifiProfile p;
    // Every test profile has the network name "Home Net".
    p.ssid = QStringLiteral("Home Net");
    p.securityType = security;
    p.cipher = cipher;
    p.key = key;
    return p;
}

void tst_WifiProfileModel::sendOrder_data()
{
    QTest::addColumn<QString>("security");
    QTest::addColumn<QString>("cipher");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("saved"); // 0 none, 1 DHCP on, 2 DHCP off
    QTest::addColumn<QStringList>("expected");

    const QStringList tail = {QStringLiteral("NetCfgFin")};
    const QStringList head = {QStringLiteral("SetSSID=Home Net")};
    // With DHCP on, all eight settings are still written, with every other field empty.
    const QStringList dhcpOn = {"SetDHCP=ON", "SetIPAddr=",    "SetIPMask=", "SetGateway=",
                                "SetProxy=",  "SetProxyPort=", "SetDNS1=",   "SetDNS2="};
    // With DHCP off, fields left unset in the config (proxy server, DNS2) go out as empty values.
    const QStringList dhcpOff = {
        "SetDHCP=OFF", "SetIPAddr=10.0.0.5", "SetIPMask=255.255.255.0", "SetGateway=10.0.0.1",
        "SetProxy=",   "SetProxyPort=8080",  "SetDNS1=10.0.0.2",        "SetDNS2="};

    QTest::newRow("open") << "NONE"
                          << ""
                          << "" << 0 << head + QStringList{"SetSecurity=NONE"} + tail;
    // A WEP key goes out unchanged as SetKey, in hex or as text.
    QTest::newRow("WEP hex key") << "WEP"
                                 << ""
                                 << "0x0123456789" << 0
                                 << head + QStringList{"SetSecurity=WEP", "SetKey=0x0123456789"} + tail;
    QTest::newRow("WEP text key") << "WEP"
                                  << ""
                                  << "abcde" << 0
                                  << head + QStringList{"SetSecurity=WEP", "SetKey=abcde"} + tail;
    // The WPA variants write SetCipher and then SetPassphrase in place of SetKey.
    QTest::newRow("WPA TKIP") << "WPAPSK"
                              << "TKIP"
                              << "secret pass" << 0
                              << head +
                                     QStringList{"SetSecurity=WPAPSK", "SetCipher=TKIP",
                                                 "SetPassphrase=secret pass"} +
                                     tail;
    // The passphrase's &, < and > are written as XML entities.
    QTest::newRow("WPA2 AES") << "WPAPSK"
                              << "AES"
                              << "p&ss<word>" << 0
                              << head +
                                     QStringList{"SetSecurity=WPAPSK", "SetCipher=AES",
                                                 "SetPassphrase=p&amp;ss&lt;word&gt;"} +
                                     tail;
    QTest::newRow("mixed") << "WPA2WPA"
                           << "AES"
                           << "mixedpass" << 0
                           << head +
                                  QStringList{"SetSecurity=WPA2WPA", "SetCipher=AES",
                                              "SetPassphrase=mixedpass"} +
                                  tail;
    // Saved settings come before SetSSID, ahead of the profile's own steps.
    QTest::newRow("saved, DHCP on, empty texts")
        << "NONE"
        << ""
        << "" << 1 << dhcpOn + head + QStringList{"SetSecurity=NONE"} + tail;
    QTest::newRow("saved, DHCP off, WPA2")
        << "WPAPSK"
        << "AES"
        << "pw12345678" << 2
        << dhcpOff + head + QStringList{"SetSecurity=WPAPSK", "SetCipher=AES", "SetPassphrase=pw12345678"} +
               tail;
}

void tst_WifiProfileModel::sendOrder()
{
    QFETCH(QString, security);
    QFETCH(QString, cipher);
    QFETCH(QString, key);
    QFETCH(int, saved);
    QFETCH(QStringList, expected);

    if (saved != 0) {
        MerrivoNetworkConfiguration config;
        // Row 1 sets only DHCP on; row 2 turns DHCP off and fills some of the fields.
        config.dhcpOn = saved == 1;
        if (saved == 2) {
            config.ipAddress = QStringLiteral("10.0.0.5");
            config.subnetMask = QStringLiteral("255.255.255.0");
            config.gateway = QStringLiteral("10.0.0.1");
            config.proxyPort = QStringLiteral("8080");
            config.dns1 = QStringLiteral("10.0.0.2");
        }
        mModel->saveNetworkConfiguration(config);
    }
    MerrivoWifiProfile p = profile(security, cipher, key);
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    // One request at a time: only the first is written before its answer.
    QCOMPARE(mSpeaker->sent(), QStringList{expected.first()});
    answerAll();
    QCOMPARE(mSpeaker->sent(), expected);
    // One acknowledged NetCfgFin gives one announcement, carrying the network name.
    QCOMPARE(mAdded, QStringList{QStringLiteral("Home Net")});
}

// A network chosen from the list is sent as the speaker reported it, byte for byte; a typed name as UTF-8.
// The acknowledgement carries the name as shown.
void tst_WifiProfileModel::ssidOnTheWire_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QByteArray>("ssidBytes");
    QTest::addColumn<QByteArray>("value"); // of SetSSID, as written
    // The replacement character is how a byte that isn't valid UTF-8 shows in the listed name.
    const QString replacement(QChar::ReplacementCharacter);
    // No listed bytes: the typed name is encoded as UTF-8 and its & is escaped.
    QTest::newRow("typed name") << QString::fromUtf8("Caf\xc3\xa9 & Bar") << QByteArray()
                                << QByteArray("Caf\xc3\xa9 &amp; Bar");
    QTest::newRow("listed name in UTF-8")
        << QString::fromUtf8("Caf\xc3\xa9") << QByteArray("Caf\xc3\xa9") << QByteArray("Caf\xc3\xa9");
    // The listed Latin-1 byte is written raw, not re-encoded from the shown name.
    QTest::newRow("listed name in Latin-1")
        << "Caf" + replacement << QByteArray("Caf\xe9") << QByteArray("Caf\xe9");
    // Escaping applies to the raw bytes too: the FF byte stays, the & becomes &amp;.
    QTest::newRow("listed name with FF and an ampersand")
        << replacement + "&" << QByteArray("\xff&") << QByteArray("\xff&amp;");
}

void tst_WifiProfileModel::ssidOnTheWire()
{
    QFETCH(QString, ssid);
    QFETCH(QByteArray, ssidBytes);
    QFETCH(QByteArray, value);
    MerrivoWifiProfile p = profile(QStringLiteral("NONE"), QString(), QString());
    p.ssid = ssid;
    p.ssidBytes = ssidBytes;
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    answerAll();
    // written() gives whole frames; the first is SetSSID's method call.
    QCOMPARE(mSpeaker->written().first(),
             "<methodCall><name>SetSSID</name><val>" + value + "</val></methodCall>");
    // The announcement carries the shown name, not the listed bytes.
    QCOMPARE(mAdded, QStringList{ssid});
}

void tst_WifiProfileModel::savedSettingsGoInFrontOfEveryProfileUntilCleared()
{
    MerrivoNetworkConfiguration config;
    config.dhcpOn = true;
    mModel->saveNetworkConfiguration(config);
    MerrivoWifiProfile p = profile(QStringLiteral("NONE"), QString(), QString());
    for (int round = 0; round < 2; ++round) {
        mModel->addWifiProfile(p);
        mModel->sendSettingsToMerrivo();
        answerAll();
        const QStringList sent = mSpeaker->takeSent();
        // Eight IP settings, then SetSSID, SetSecurity and NetCfgFin: 11 requests, in both rounds.
        QCOMPARE(sent.size(), 11);
        QCOMPARE(sent.first(), QStringLiteral("SetDHCP=ON"));
    }
    mModel->clearNetworkConfiguration();
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    answerAll();
    // Once cleared, only the profile's three steps remain.
    QCOMPARE(mSpeaker->takeSent(), (QStringList{"SetSSID=Home Net", "SetSecurity=NONE", "NetCfgFin"}));
}

void tst_WifiProfileModel::acknowledgementForgetsKeyAndProfile()
{
    QString keyAtSignal;
    connect(mModel, &WifiProfileModel::sigWifiProfileAdded, this,
            [&](QString &) { keyAtSignal = storedKey(); });
    MerrivoWifiProfile p =
        profile(QStringLiteral("WPAPSK"), QStringLiteral("AES"), QStringLiteral("hunter22"));
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    answerAll();
    QCOMPARE(mAdded, QStringList{QStringLiteral("Home Net")});
    // The key is still held when the announcement is emitted, and is gone right after.
    QCOMPARE(keyAtSignal, QStringLiteral("hunter22"));
    QCOMPARE(storedKey(), QString());
    QCOMPARE(storedSsid(), QString());
}

void tst_WifiProfileModel::retriedAndDroppedSteps_data()
{
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<QStringList>("expected");

    // Each row's trouble hits SetCipher. A time-out, an unreadable reply ("what") or busy writes
    // SetCipher again before going on; an unknown method skips it and goes on to SetPassphrase.
    const QString fin = QStringLiteral("NetCfgFin");
    // SetCipher is the step that meets the trouble.
    QTest::newRow("time-out: sent again first")
        << "" << true << QStringList{"SetSSID=Home Net", "SetSecurity=WPAPSK", "SetCipher=AES",
                                     "SetCipher=AES",    "SetPassphrase=pw",   fin};
    QTest::newRow("bad reply: sent again first")
        << "what" << false << QStringList{"SetSSID=Home Net", "SetSecurity=WPAPSK", "SetCipher=AES",
                                          "SetCipher=AES",    "SetPassphrase=pw",   fin};
    QTest::newRow("busy: sent again first")
        << "busy" << false << QStringList{"SetSSID=Home Net", "SetSecurity=WPAPSK", "SetCipher=AES",
                                          "SetCipher=AES",    "SetPassphrase=pw",   fin};
    QTest::newRow("unknown method: only that step dropped")
        << "unknownmethod" << false
        << QStringList{"SetSSID=Home Net", "SetSecurity=WPAPSK", "SetCipher=AES", "SetPassphrase=pw", fin};
}

void tst_WifiProfileModel::retriedAndDroppedSteps()
{
    QFETCH(QString, ret);
    QFETCH(bool, timeOut);
    QFETCH(QStringList, expected);

    MerrivoWifiProfile p = profile(QStringLiteral("WPAPSK"), QStringLiteral("AES"), QStringLiteral("pw"));
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    // These two answers acknowledge SetSSID and SetSecurity, leaving SetCipher outstanding.
    mSpeaker->answer();
    mSpeaker->answer();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetCipher"));
    if (timeOut) {
        mSpeaker->timeOut();
        // The resend from the time-out finds the link probing and goes out when it is back.
        mSpeaker->enterMethodMode();
    } else {
        mSpeaker->answerRet(ret);
    }
    answerAll();
    QCOMPARE(mSpeaker->sent(), expected);
    // In every row the send still ends with exactly one announcement.
    QCOMPARE(mAdded.size(), 1);
}

void tst_WifiProfileModel::refusedStepEndsSendWithoutNetCfgFin()
{
    const QString ret = QStringLiteral("error");
    int failed = 0;
    connect(mModel, &WifiProfileModel::sigWifiProfileSetParametersFailed, this, [&] { ++failed; });
    MerrivoWifiProfile p =
        profile(QStringLiteral("WPAPSK"), QStringLiteral("AES"), QStringLiteral("pw-secret"));
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    mSpeaker->answer();
    mSpeaker->answer();
    // The third answer acknowledges SetCipher, leaving SetPassphrase outstanding.
    mSpeaker->answer();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetPassphrase"));
    mSpeaker->answerRet(ret);
    QCOMPARE(mSpeaker->sent().last(), QStringLiteral("SetPassphrase=pw-secret"));
    QVERIFY(!mSpeaker->sent().contains(QStringLiteral("NetCfgFin")));
    // An error on a step ends the send: no NetCfgFin, one sigWifiProfileSetParametersFailed, no
    // announcement, and the key overwritten with "x".
    QCOMPARE(failed, 1);
    QVERIFY(mAdded.isEmpty());
    QCOMPARE(storedKey(), QStringLiteral("x"));
    // The model takes a new profile at once.
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetSSID"));
}

void tst_WifiProfileModel::lateAcknowledgementAfterCancelIsNotASuccess()
{
    QStringList cancelled;
    connect(mModel, &WifiProfileModel::sigWifiProfileCancelled, this,
            [&](QString &ssid) { cancelled << ssid; });
    MerrivoWifiProfile p = profile(QStringLiteral("NONE"), QString(), QString());
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    mSpeaker->answer();
    // An open profile has no key step, so after SetSSID and SetSecurity the outstanding request is
    // NetCfgFin.
    mSpeaker->answer();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("NetCfgFin"));
    // The user cancels while NetCfgFin is awaited: NetCfgStop waits for the proxy.
    mModel->cancelWifiProfile();
    // NetCfgFin's acknowledgement arriving after the cancel does not announce the profile; the
    // queued NetCfgStop is written next.
    mSpeaker->answer(); // the late NetCfgFin acknowledgement
    QVERIFY(mAdded.isEmpty());
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("NetCfgStop"));
    mSpeaker->answer();
    // The cancel's acknowledgement announces the cancelled network by name.
    QCOMPARE(cancelled, QStringList{QStringLiteral("Home Net")});
}

void tst_WifiProfileModel::cancelIsRefusedUntilAcknowledged()
{
    MessageCapture capture;
    mModel->cancelWifiProfile();
    mModel->cancelWifiProfile();
    // The second cancel is refused while the first is unanswered, so one NetCfgStop goes out.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("NetCfgStop")});
    QVERIFY(capture.warnings().join('\n').contains("Ignoring new cancel."));
    mSpeaker->answer();
    mModel->cancelWifiProfile();
    // After the acknowledgement a new cancel is accepted.
    QCOMPARE(mSpeaker->sent(), (QStringList{"NetCfgStop", "NetCfgStop"}));
}

void tst_WifiProfileModel::failedCancelCanBeRepeated_data()
{
    QTest::addColumn<QString>("ret"); // empty: the queued cancel is dropped by a reset before it is sent
    QTest::addColumn<bool>("retried");
    QTest::addColumn<int>("failed");
    // Busy writes NetCfgStop again. Error and unknown method end the cancel with one
    // sigWifiProfileCancelFailed. A reset drops the queued cancel without any signal.
    QTest::newRow("busy: sent again") << "busy" << true << 0;
    QTest::newRow("error: the cancel ends") << "error" << false << 1;
    QTest::newRow("unknown method: the cancel ends") << "unknownmethod" << false << 1;
    QTest::newRow("dropped by a reset") << "" << false << 0;
}

void tst_WifiProfileModel::failedCancelCanBeRepeated()
{
    QFETCH(QString, ret);
    QFETCH(bool, retried);
    QFETCH(int, failed);
    QStringList cancelled;
    int cancelFailed = 0;
    connect(mModel, &WifiProfileModel::sigWifiProfileCancelled, this,
            [&](QString &ssid) { cancelled << ssid; });
    connect(mModel, &WifiProfileModel::sigWifiProfileCancelFailed, this, [&] { ++cancelFailed; });
    MerrivoWifiProfile p = profile(QStringLiteral("NONE"), QString(), QString());
    mModel->addWifiProfile(p);
    if (ret.isEmpty()) {
        // With the link out of method-call mode the cancel stays queued, so the reset finds it
        // unsent.
        mSpeaker->leaveMethodMode();
        mModel->cancelWifiProfile();
        mModel->resetSend(); // a controller resets the shared model
        mSpeaker->enterMethodMode();
        // The queued NetCfgStop was dropped by the reset: method-call mode coming back writes
        // nothing.
        QVERIFY(mSpeaker->sent().isEmpty());
    } else {
        mModel->cancelWifiProfile();
        mSpeaker->answerRet(ret);
    }
    if (retried) {
        QCOMPARE(mSpeaker->sent(), (QStringList{"NetCfgStop", "NetCfgStop"}));
        mSpeaker->answer();
        QCOMPARE(cancelled, QStringList{QStringLiteral("Home Net")});
    } else {
        // One NetCfgStop in the error and unknown-method rows, none in the reset row.
        QVERIFY(mSpeaker->sent().size() <= 1);
        QVERIFY(cancelled.isEmpty());
    }
    QCOMPARE(cancelFailed, failed);
    // Either way the cancel is over: the next one goes out.
    mSpeaker->takeSent();
    mModel->cancelWifiProfile();
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("NetCfgStop")});
}

void tst_WifiProfileModel::fetchConfiguration()
{
    QList<MerrivoNetworkConfiguration> completed;
    connect(mModel, &WifiProfileModel::sigGetNetConfigComplete, this,
            [&](MerrivoNetworkConfiguration &c) { completed << c; });
    mModel->getNetworkConfiguration();
    const QStringList values = {"ON",   "192.168.1.9", "255.255.0.0", "192.168.1.1", "proxy.example.com",
                                "3128", "192.168.1.2", "192.168.1.3"};
    // The eight Get requests go out one by one, each answer writing the next. The completion
    // signal comes only after the eighth answer.
    for (const QString &value : values) {
        QVERIFY(completed.isEmpty());
        mSpeaker->answer(value);
    }
    QCOMPARE(mSpeaker->sent(), (QStringList{"GetDHCP", "GetIPAddr", "GetIPMask", "GetGateway", "GetProxy",
                                            "GetProxyPort", "GetDNS1", "GetDNS2"}));
    QCOMPARE(completed.size(), 1);
    const MerrivoNetworkConfiguration &c = completed.first();
    // "ON" is read as DHCP on; the other answers are stored as text.
    QVERIFY(c.dhcpOn);
    QCOMPARE(c.ipAddress, QStringLiteral("192.168.1.9"));
    QCOMPARE(c.proxyServer, QStringLiteral("proxy.example.com"));
    QCOMPARE(c.proxyPort, QStringLiteral("3128"));
    QCOMPARE(c.dns2, QStringLiteral("192.168.1.3"));
    // Held from now on: answered inside the call, nothing sent.
    mModel->getNetworkConfiguration();
    QCOMPARE(completed.size(), 2);
    // The second fetch was answered from the held settings, so the count stays at eight.
    QCOMPARE(mSpeaker->sent().size(), 8);
}

void tst_WifiProfileModel::failedGetStoresNothing()
{
    MerrivoNetworkConfiguration saved;
    QList<MerrivoNetworkConfiguration> completed;
    connect(mModel, &WifiProfileModel::sigGetNetConfigComplete, this,
            [&](MerrivoNetworkConfiguration &c) { completed << c; });
    mModel->getNetworkConfiguration();
    mSpeaker->answer(QStringLiteral("OFF"));
    // GetIPAddr is given up on the error and the fetch goes on; the six answers that follow cover
    // GetIPMask to GetDNS2.
    mSpeaker->answer(QStringLiteral("garbage"), QStringLiteral("error")); // GetIPAddr given up
    for (int i = 0; i < 6; ++i) {
        mSpeaker->answer(QStringLiteral("1.2.3.4"));
    }
    QCOMPARE(completed.size(), 1);
    // The given-up step leaves its field empty while the later fields are filled.
    QCOMPARE(completed.first().ipAddress, QString());
    QCOMPARE(completed.first().dns2, QStringLiteral("1.2.3.4"));
}

void tst_WifiProfileModel::callsRefusedWhileQueued()
{
    MessageCapture capture;
    mSpeaker->leaveMethodMode(); // the sequence stays queued
    MerrivoWifiProfile first = profile(QStringLiteral("NONE"), QString(), QString());
    mModel->addWifiProfile(first);
    mModel->sendSettingsToMerrivo();
    MerrivoWifiProfile second = first;
    second.ssid = QStringLiteral("Other");
    mModel->addWifiProfile(second);
    // The second profile and its send are both refused with warnings while the first send waits.
    mModel->sendSettingsToMerrivo();
    MerrivoNetworkConfiguration config;
    mModel->saveNetworkConfiguration(config);
    int completed = 0;
    connect(mModel, &WifiProfileModel::sigGetNetConfigComplete, this,
            [&](MerrivoNetworkConfiguration &) { ++completed; });
    // Refused too, so no completion is emitted.
    mModel->getNetworkConfiguration();
    const QString warnings = capture.warnings().join('\n');
    QVERIFY(
        warnings.contains("addWifiProfile  called before have sent previous profile. Ignoring new profile."));
    QVERIFY(
        warnings.contains("sendSettingsToMerrivo  called before have sent previous profile. Ignoring send."));
    QVERIFY(warnings.contains("saveNetworkConfiguration  called before have sent previous profile."));
    QVERIFY(warnings.contains("Ignoring get request."));
    QCOMPARE(completed, 0);
    mSpeaker->enterMethodMode();
    answerAll();
    // Only the first profile goes out, and with no IP settings in front, because the save was
    // refused.
    QCOMPARE(mSpeaker->sent(), (QStringList{"SetSSID=Home Net", "SetSecurity=NONE", "NetCfgFin"}));
}

void tst_WifiProfileModel::noSpeakerResetsEverything()
{
    MerrivoNetworkConfiguration config;
    config.dhcpOn = true;
    mModel->saveNetworkConfiguration(config);
    mSpeaker->unplug();
    MerrivoWifiProfile p = profile(QStringLiteral("WPAPSK"), QStringLiteral("AES"), QStringLiteral("pw"));
    mModel->addWifiProfile(p);
    // With no speaker the send resets the model: the key and name are emptied and the saved
    // settings dropped.
    mModel->sendSettingsToMerrivo();
    QCOMPARE(storedKey(), QString());
    QCOMPARE(storedSsid(), QString());
    // Nothing queued and nothing saved any more: a new send has no IP settings in front.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    // Only SetSSID is written first; no SetDHCP step comes before it.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetSSID=Home Net")});
}

void tst_WifiProfileModel::keyForgottenAtEveryEndOfASend_data()
{
    QTest::addColumn<int>("ending");
    QTest::newRow("reset of the send") << 0;
    QTest::newRow("cancel") << 1;
    QTest::newRow("refused step") << 2;
    QTest::newRow("speaker gone") << 3;
    QTest::newRow("NetCfgFin not acknowledged") << 4;
}

void tst_WifiProfileModel::keyForgottenAtEveryEndOfASend()
{
    QFETCH(int, ending);
    MerrivoWifiProfile p = profile(QStringLiteral("WEP"), QString(), QStringLiteral("0xABCDEF0123"));
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    // Acknowledges SetSSID; the key is still held for the SetKey step.
    mSpeaker->answer();
    QCOMPARE(storedKey(), QStringLiteral("0xABCDEF0123"));
    switch (ending) {
    case 0:
        mModel->resetSend();
        break;
    case 1:
        mModel->cancelWifiProfile();
        break;
    case 2:
        mSpeaker->answer();
        // Acknowledges SetSecurity, then refuses SetKey.
        mSpeaker->answerRet(QStringLiteral("error")); // SetKey refused
        break;
    case 3:
        mSpeaker->unplug();
        mSpeaker->plugIn(); // the new active speaker resets the model
        break;
    default:
        mSpeaker->answer();                                   // SetSecurity
        mSpeaker->answer();                                   // SetKey
        mSpeaker->answerRet(QStringLiteral("unknownmethod")); // NetCfgFin dropped
        QVERIFY(mAdded.isEmpty());
        break;
    }
    // Overwritten with "x", or gone with the whole profile.
    QVERIFY(!storedKey().contains(QStringLiteral("ABCDEF")));
    // Each ending either overwrites the key with "x" or clears the whole profile.
    QVERIFY(storedKey() == QStringLiteral("x") || storedKey().isEmpty());
}

void tst_WifiProfileModel::keyOfAProfileNotYetSentForgottenByReset()
{
    // A profile handed over while its send waits (for the name step) and then abandoned.
    MerrivoWifiProfile p =
        profile(QStringLiteral("WPAPSK"), QStringLiteral("TKIP"), QStringLiteral("Zq7-waiting"));
    mModel->addWifiProfile(p);
    mModel->resetSend();
    // A reset overwrites the key with "x" but keeps the network name; nothing was written.
    QCOMPARE(storedKey(), QStringLiteral("x"));
    QCOMPARE(storedSsid(), p.ssid);
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_WifiProfileModel::forgottenKeyIsNeverSent()
{
    int failed = 0;
    connect(mModel, &WifiProfileModel::sigWifiProfileSetParametersFailed, this, [&] { ++failed; });
    QStringList cancelled;
    connect(mModel, &WifiProfileModel::sigWifiProfileCancelled, this,
            [&](QString &ssid) { cancelled << ssid; });
    // The attempt is reset between the hand-over and the send (a rename was awaited meanwhile).
    MerrivoWifiProfile p =
        profile(QStringLiteral("WPAPSK"), QStringLiteral("AES"), QStringLiteral("Zq7-forgotten"));
    mModel->addWifiProfile(p);
    mModel->resetSend();
    mModel->sendSettingsToMerrivo();
    QVERIFY(mSpeaker->sent().isEmpty());
    // The send after the reset writes nothing and reports one parameter failure, because the key
    // was overwritten.
    QCOMPARE(failed, 1);
    QVERIFY(mAdded.isEmpty());
    // The network name is still known to a cancel.
    mModel->cancelWifiProfile();
    mSpeaker->answer();
    QCOMPARE(mSpeaker->takeSent(), QStringList{QStringLiteral("NetCfgStop")});
    QCOMPARE(cancelled, QStringList{QStringLiteral("Home Net")});
    // Nor is the emptied profile of an acknowledged send sent again.
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    answerAll();
    QCOMPARE(mAdded, QStringList{QStringLiteral("Home Net")});
    mSpeaker->takeSent();
    // The acknowledged send emptied the profile, so a send without a new profile writes nothing
    // and fails again, making two.
    mModel->sendSettingsToMerrivo();
    QVERIFY(mSpeaker->sent().isEmpty());
    QCOMPARE(failed, 2);
    // An open network needs no key: its profile goes out after a reset.
    MerrivoWifiProfile open = profile(QStringLiteral("NONE"), QString(), QString());
    mModel->addWifiProfile(open);
    mModel->resetSend();
    mModel->sendSettingsToMerrivo();
    // An open profile has no key, so after a reset its send still writes SetSSID and no failure is
    // added.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetSSID=Home Net")});
    QCOMPARE(failed, 2);
}

void tst_WifiProfileModel::keyNeverInDiagnosticsOrLog()
{
    const QString secret = QStringLiteral("Zq7-unique-passphrase");
    LogCapture log;
    MessageCapture capture;
    MerrivoWifiProfile p = profile(QStringLiteral("WPA2WPA"), QStringLiteral("AES"), secret);
    mModel->addWifiProfile(p);
    mModel->sendSettingsToMerrivo();
    mSpeaker->answer();
    mSpeaker->answer();
    // Three acknowledgements leave SetPassphrase, the step carrying the secret, outstanding.
    mSpeaker->answer();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetPassphrase"));
    mSpeaker->failWrites(true);
    mSpeaker->timeOut(); // resend refused: probing, then failing writes
    mSpeaker->enterMethodMode();
    mSpeaker->failWrites(false);
    // The first return to method-call mode meets failing writes; the second, with writes working,
    // sends the resend.
    mSpeaker->enterMethodMode();
    // Busy makes SetPassphrase go out once more.
    mSpeaker->answerRet(QStringLiteral("busy"));
    // A second send while this one is under way shows its queue diagnostics.
    mModel->sendSettingsToMerrivo();
    mSpeaker->answerRet(QStringLiteral("unknownmethod")); // SetPassphrase dropped with a warning
    // The step after the dropped passphrase is refused with an error.
    mSpeaker->answer(QString(), QStringLiteral("error"));
    const QStringList all = capture.messages(QtDebugMsg) + capture.messages(QtWarningMsg) +
                            capture.messages(QtCriticalMsg) + capture.messages(QtInfoMsg);
    // None of the debug, warning, critical or info messages, nor the log, contains the passphrase.
    QVERIFY(!all.join('\n').contains(secret));
    QVERIFY(!log.entries().join(QLatin1Char('\n')).contains(secret));
    // Messages show the key as six asterisks in quotes.
    QVERIFY(all.join('\n').contains(QStringLiteral("\"******\"")));
}

void tst_WifiProfileModel::connectingClockLogsOnce()
{
    LogCapture log;
    mModel->startConnectingTimer();
    // No time passes between start and stop, so the one log line reads "in 0 sec.".
    mModel->stopConnectingTimerAndLog("was successful");
    mModel->stopConnectingTimerAndLog("failed");
    QCOMPARE(log.count(QStringLiteral("Connection attempt was successful in 0 sec.")), 1);
    // The second stop logs nothing, because the clock was already stopped.
    QCOMPARE(log.count(QStringLiteral("Connection attempt")), 1);
}

QTEST_GUILESS_MAIN(tst_WifiProfileModel)
#include "tst_WifiProfileModel.moc"
