/*
 * Drives NetworkSetupScreenManager with the real name, network-list and profile models over a
 * scripted speaker. A connect attempt sends SetDevName only when the name differs from the one
 * read. It then sends the profile steps SetSSID, SetSecurity, SetCipher and SetPassphrase,
 * followed by NetCfgFin. Along the way getState moves through WAITING_FOR_SET_NAME_ACK and
 * WAITING_FOR_SET_WIFI_PROF_ACK back to IDLE, all under the set fail-safe timer. A recheck timer
 * repeats until the fetched data is ready, a get fail-safe watches fetches, and the list model's
 * own poll timer stops while a profile is sent. Timers are found by object name and forced to
 * expire rather than waited on.
 */
#include "DeviceNameModel.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "NetworkSetupScreenManager.h"
#include "ScriptedSpeaker.h"
#include "SsidListModel.h"
#include "WifiProfileModel.h"

#include <QSignalSpy>
#include <QtTest>

// Connect through name and profile, the readiness of the name and list, and the three timers of the
// network setup manager, with the real name, list and profile models on a scripted speaker.
class tst_NetworkSetupScreenManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectWithCurrentName();
    void connectWithNewName();
    void setDeviceNameWhileProfileAckAwaitedDoesNothing();
    void recheckUntilListReady();
    void getFailSafe_data();
    void getFailSafe();
    void nameReportsSignalOnlyOnChange();
    void setFailSafeEndsTheAttempt();
    void setFailSafeDropsOnlyItsOwnNameRequest_data();
    void setFailSafeDropsOnlyItsOwnNameRequest();
    void refusedProfileEndsTheAttempt_data();
    void refusedProfileEndsTheAttempt();
    void profileWhoseKeyWasForgottenIsNotSent();
    void newActiveSpeakerForgetsTheName();

private:
    // The speaker answers the name and one network list, as after a plug-in.
    void bringUp(const QString &lists = ScriptedSpeaker::accessPoint(QStringLiteral("Home Net"), 80,
                                                                     QStringLiteral("6")));
    void answerAll();
    // Returns null when the manager owns no timer of that name; callers dereference it, so each
    // name used must exist once setModels has run.
    QTimer *timer(const char *name) const { return mManager->findChild<QTimer *>(QString::fromLatin1(name)); }
    QTimer *listPoll() const
    {
        // The poll timer belongs to the list model, not the manager, so it is looked up there.
        return mSsidList->findChild<QTimer *>(QString::fromLatin1(ModelTimings::SSID_LIST_POLL_TIMER_NAME));
    }

    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<WifiProfileModel> mProfile;
    QSharedPointer<DeviceNameModel> mName;
    QSharedPointer<SsidListModel> mSsidList;
    NetworkSetupScreenManager *mManager = nullptr;
    MerrivoWifiProfile mWifiProfile;
};

void tst_NetworkSetupScreenManager::init()
{
    mSpeaker = new ScriptedSpeaker;
    // Creation order of the model builder: profile, name, list.
    mProfile.reset(new WifiProfileModel);
    mName.reset(new DeviceNameModel);
    mSsidList.reset(new SsidListModel);
    mManager = new NetworkSetupScreenManager;
    // Routes the speaker manager's new-active signal to the screen manager, which is how
    // unplugging clears the stored name in the last test.
    connect(mSpeaker->manager(), &MerrivoManager::sigNewActiveMerrivo, mManager,
            &NetworkSetupScreenManager::newActiveMerrivo);
    mProfile->setMerrivoManager(mSpeaker->manager());
    mName->setMerrivoManager(mSpeaker->manager());
    mSsidList->setMerrivoManager(mSpeaker->manager());
    // The models are shared pointers, so tests can still drive them directly, as the ones that
    // send a profile through the profile model do.
    mManager->setModels(mName, mSsidList, mProfile);
    // A WPA profile takes four set steps before NetCfgFin, which the step-by-step answers in the
    // tests count on.
    mWifiProfile.ssid = QStringLiteral("Home Net");
    mWifiProfile.securityType = QStringLiteral("WPAPSK");
    mWifiProfile.cipher = QStringLiteral("AES");
    mWifiProfile.key = QStringLiteral("passphrase");
}

void tst_NetworkSetupScreenManager::cleanup()
{
    // The manager goes first, then the models in reverse order of creation, then the speaker.
    delete mManager;
    mSsidList.reset();
    mName.reset();
    mProfile.reset();
    delete mSpeaker;
}

void tst_NetworkSetupScreenManager::bringUp(const QString &lists)
{
    // Plugging in makes the name model read first and the list model ask for networks after it;
    // the two lastMethod checks pin that order.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetDevName"));
    mSpeaker->answer(QStringLiteral("Speaker"));
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetAPs"));
    mSpeaker->answerElements(lists);
    // Clears both requests from the record so each test starts with an empty sent list.
    mSpeaker->takeSent();
}

void tst_NetworkSetupScreenManager::answerAll()
{
    // sent() accumulates until takeSent, so its size shows whether an answer provoked a new
    // request. The loop answers the last request until an answer provokes nothing or nothing was
    // sent, and 30 rounds cap a chain that never settles. For a WPA profile begun with SetSSID,
    // the size grows to 2, 3, 4 and then 5 with NetCfgFin. Answering NetCfgFin leaves it at 5,
    // which ends the loop.
    for (int guard = 0; guard < 30; ++guard) {
        const int before = mSpeaker->sent().size();
        if (before == 0) {
            return;
        }
        mSpeaker->answer();
        if (mSpeaker->sent().size() == before) {
            return;
        }
    }
}

void tst_NetworkSetupScreenManager::connectWithCurrentName()
{
    bringUp();
    QCOMPARE(mManager->getDeviceName(), QStringLiteral("Speaker"));
    // Activating the screen asks for the network list again; answering it leaves the list model's
    // poll timer running.
    mManager->widgetActivated();
    mSpeaker->answerElements(
        ScriptedSpeaker::accessPoint(QStringLiteral("Home Net"), 80, QStringLiteral("6")));
    mSpeaker->takeSent();
    QVERIFY(listPoll()->isActive());

    QSignalSpy nameAck(mManager, &NetworkSetupScreenManager::sigSetNameAck);
    QSignalSpy ack(mManager, &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck);
    QString name = QStringLiteral("Speaker");
    // The name equals the one read, so it is acknowledged at once and no SetDevName is sent.
    mManager->setDeviceName(name);
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    QCOMPARE(nameAck.count(), 1);
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetSSID=Home Net")});
    // Sending a profile stops the list poll.
    QVERIFY(!listPoll()->isActive());
    QVERIFY(timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME)->isActive());
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::WAITING_FOR_SET_WIFI_PROF_ACK);

    answerAll();
    QCOMPARE(mSpeaker->sent().last(), QStringLiteral("NetCfgFin"));
    QCOMPARE(ack.count(), 1);
    QVERIFY(!timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME)->isActive());
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::IDLE);
}

void tst_NetworkSetupScreenManager::connectWithNewName()
{
    bringUp();
    QCOMPARE(mManager->getDeviceName(), QStringLiteral("Speaker"));
    QSignalSpy ack(mManager, &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck);
    QString name = QStringLiteral("Kitchen");
    // A new name is sent before any profile step, and the profile waits for the rename's
    // acknowledgement.
    mManager->setDeviceName(name);
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetDevName=Kitchen")});
    QTimer *setFailSafe = timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME);
    QVERIFY(setFailSafe->isActive());
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::WAITING_FOR_SET_NAME_ACK);

    mSpeaker->answer();
    // The profile follows the name; the fail-safe runs on across the acknowledgement.
    QCOMPARE(mSpeaker->sent().last(), QStringLiteral("SetSSID=Home Net"));
    QVERIFY(setFailSafe->isActive());
    QCOMPARE(mManager->getDeviceName(), QStringLiteral("Kitchen"));
    answerAll();
    QCOMPARE(ack.count(), 1);
    QVERIFY(!setFailSafe->isActive());
}

void tst_NetworkSetupScreenManager::setDeviceNameWhileProfileAckAwaitedDoesNothing()
{
    bringUp();
    mManager->getDeviceName();
    QString same = QStringLiteral("Speaker");
    mManager->setDeviceName(same);
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    mSpeaker->takeSent();
    MessageCapture capture;
    QString other = QStringLiteral("Garage");
    // This call arrives while the profile is awaited; it is only logged at debug level and changes
    // neither the state nor what is sent.
    mManager->setDeviceName(other);
    mSpeaker->answer();
    QVERIFY(!mSpeaker->sent().join(' ').contains(QStringLiteral("SetDevName")));
    QVERIFY(capture.messages(QtDebugMsg).join('\n').contains(QStringLiteral("waiting for Wifi Profile Ack")));
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::WAITING_FOR_SET_WIFI_PROF_ACK);
}

void tst_NetworkSetupScreenManager::recheckUntilListReady()
{
    // The recheck timer is already running at a 500 ms period before any speaker is plugged in.
    QTimer *recheck = timer(ModelTimings::RECHECK_TIMER_NAME);
    QVERIFY(recheck->isActive());
    QCOMPARE(recheck->interval(), 500);
    QSignalSpy information(mManager, &NetworkSetupScreenManager::sigNewInformation);
    // With nothing fetched, an expiry just re-arms the timer.
    ScriptedSpeaker::expire(recheck);
    QVERIFY(recheck->isActive());

    // An empty list after a single fetch does not count as ready.
    bringUp(QString()); // one empty list
    information.clear();
    ScriptedSpeaker::expire(recheck);
    QVERIFY(recheck->isActive());
    QVERIFY(!mManager->isFetchedDataReady());
    // Restarting the poll makes the list model ask again. A second empty answer is taken as a real
    // empty list, which stops the recheck and reports sigNewInformation once.
    mSsidList->restartGetSsidListPoll();
    mSpeaker->answerElements(QString()); // fetched twice, still empty: ready
    ScriptedSpeaker::expire(recheck);
    QVERIFY(!recheck->isActive());
    QCOMPARE(information.count(), 1);
    mManager->getDeviceName();
    QVERIFY(mManager->isFetchedDataReady());
}

void tst_NetworkSetupScreenManager::getFailSafe_data()
{
    QTest::addColumn<bool>("nameKnown");
    QTest::addColumn<bool>("listArrives");
    QTest::addColumn<bool>("signalled");
    // Each row sets whether a name was read, whether a fresh list arrives before expiry, and
    // whether the expiry should be reported.
    QTest::newRow("lists keep arriving: re-armed silently") << true << true << false;
    QTest::newRow("no new list") << true << false << true;
    QTest::newRow("no name") << false << true << true;
}

void tst_NetworkSetupScreenManager::getFailSafe()
{
    QFETCH(bool, nameKnown);
    QFETCH(bool, listArrives);
    QFETCH(bool, signalled);
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    if (nameKnown) {
        mSpeaker->answer(QStringLiteral("Speaker"));
    } else {
        mSpeaker->answerRet(QStringLiteral("error")); // GetDevName given up
    }
    mSpeaker->answerElements(ScriptedSpeaker::accessPoint(QStringLiteral("A"), 50, QStringLiteral("1")));
    mManager->getDeviceName();
    mSpeaker->answerRet(QStringLiteral("error"));
    // Asking for the list arms the get fail-safe at 60000 ms.
    mManager->getSsidList();
    QTimer *getFailSafe = timer(ModelTimings::GET_FAIL_SAFE_TIMER_NAME);
    QVERIFY(getFailSafe->isActive());
    QCOMPARE(getFailSafe->interval(), 60000);
    // A list fetched within the span makes the expiry re-arm the timer without a signal. A missing
    // name or a missing list makes it emit sigFailSafeTimeout once and stop.
    if (listArrives) {
        mSsidList->restartGetSsidListPoll();
        mSpeaker->answerElements(ScriptedSpeaker::accessPoint(QStringLiteral("A"), 50, QStringLiteral("1")));
    }
    QSignalSpy timeout(mManager, &NetworkSetupScreenManager::sigFailSafeTimeout);
    ScriptedSpeaker::expire(getFailSafe);
    QCOMPARE(timeout.count(), signalled ? 1 : 0);
    QCOMPARE(getFailSafe->isActive(), !signalled);
}

void tst_NetworkSetupScreenManager::nameReportsSignalOnlyOnChange()
{
    bringUp();
    QSignalSpy information(mManager, &NetworkSetupScreenManager::sigNewInformation);
    // Answered from the name model's cache inside the call: stored without a signal.
    QCOMPARE(mManager->getDeviceName(), QStringLiteral("Speaker"));
    QCOMPARE(information.count(), 0);
    QString same = QStringLiteral("Speaker");
    // Emitting the model's signal directly tests the manager's comparison with its stored name:
    // the same name is ignored, and a different one raises sigNewInformation once.
    emit mName->sigGetDeviceNameComplete(same);
    QCOMPARE(information.count(), 0);
    QString other = QStringLiteral("Den");
    emit mName->sigGetDeviceNameComplete(other);
    QCOMPARE(information.count(), 1);
}

void tst_NetworkSetupScreenManager::setFailSafeEndsTheAttempt()
{
    bringUp();
    mManager->getDeviceName();
    QString name = QStringLiteral("Speaker");
    // The name matches, so the attempt starts at SetSSID; the four answers below reach NetCfgFin,
    // whose reply is then withheld.
    mManager->setDeviceName(name);
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    mSpeaker->answer(); // SetSSID
    mSpeaker->answer(); // SetSecurity
    mSpeaker->answer(); // SetCipher
    mSpeaker->answer(); // SetPassphrase
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("NetCfgFin"));
    QSignalSpy timeout(mManager, &NetworkSetupScreenManager::sigFailSafeTimeout);
    QSignalSpy ack(mManager, &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck);
    // Expiry while NetCfgFin is pending reports the timeout and returns the manager to IDLE.
    ScriptedSpeaker::expire(timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME));
    QCOMPARE(timeout.count(), 1);
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::IDLE);
    // A late acknowledgement does not open the connection page after the error page.
    mSpeaker->answer();
    QCOMPARE(ack.count(), 0);
    // The next Connect on the same speaker sends again, under a new fail-safe.
    mSpeaker->takeSent();
    // The same name again, so only the profile is sent, starting over at SetSSID.
    mManager->setDeviceName(name);
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetSSID=Home Net")});
    QVERIFY(timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME)->isActive());
}

void tst_NetworkSetupScreenManager::setFailSafeDropsOnlyItsOwnNameRequest_data()
{
    QTest::addColumn<bool>("getInFlight");
    // The rename waits behind the speaker's name being read: that read is still answered.
    QTest::newRow("rename behind an outstanding read") << true;
    // The rename took the place of a read not yet sent: the read goes out again.
    QTest::newRow("rename in place of a wanted read") << false;
}

void tst_NetworkSetupScreenManager::setFailSafeDropsOnlyItsOwnNameRequest()
{
    // In the first row the plug-in's GetDevName is already out before the rename. In the second
    // the rename is asked for while the read is still wanted, and it goes out instead of the read.
    QFETCH(bool, getInFlight);
    mSpeaker->plugIn(); // the new speaker's name is wanted at once
    if (getInFlight) {
        mSpeaker->enterMethodMode();
        QCOMPARE(mSpeaker->takeSent(), QStringList{QStringLiteral("GetDevName")});
    }
    QString name = QStringLiteral("Kitchen");
    mManager->setDeviceName(name);
    if (!getInFlight) {
        // takeSent removes SetDevName from the record, so the final check covers only what is sent
        // after this point.
        mSpeaker->enterMethodMode();
        QCOMPARE(mSpeaker->takeSent(), QStringList{QStringLiteral("SetDevName=Kitchen")});
    }
    QSignalSpy timeout(mManager, &NetworkSetupScreenManager::sigFailSafeTimeout);
    // Expiry reports a timeout in both rows but keeps the read alive: it is answered in the first
    // row and sent again in the second.
    ScriptedSpeaker::expire(timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME));
    QCOMPARE(timeout.count(), 1);
    if (!getInFlight) {
        mSpeaker->timeOut(); // the rename is never answered
        mSpeaker->enterMethodMode();
        QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetDevName"));
    }
    // This reply answers GetDevName in either row.
    mSpeaker->answer(QStringLiteral("Speaker"));
    // The screen learnt the name without asking again, and the abandoned rename never went out.
    QCOMPARE(mManager->getDeviceName(), QStringLiteral("Speaker"));
    QVERIFY(!mSpeaker->sent().join(' ').contains(QStringLiteral("SetDevName")));
}

void tst_NetworkSetupScreenManager::refusedProfileEndsTheAttempt_data()
{
    // Rows vary who started the send and how SetCipher is answered. An error in the manager's own
    // attempt is a refusal, while unknownmethod only skips that step. A profile sent straight
    // through the profile model is not the manager's to report.
    QTest::addColumn<bool>("sentByManager");
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a step refused with an error") << true << "error" << true;
    QTest::newRow("unknown method drops only that step") << true << "unknownmethod" << false;
    QTest::newRow("a profile sent by another user") << false << "error" << false;
}

void tst_NetworkSetupScreenManager::refusedProfileEndsTheAttempt()
{
    QFETCH(bool, sentByManager);
    QFETCH(QString, ret);
    QFETCH(bool, refused);
    bringUp();
    mManager->getDeviceName();
    QSignalSpy refusal(mManager, &NetworkSetupScreenManager::sigWifiProfileRefused);
    QSignalSpy ack(mManager, &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck);
    QSignalSpy timeout(mManager, &NetworkSetupScreenManager::sigFailSafeTimeout);
    if (sentByManager) {
        QString name = QStringLiteral("Speaker");
        mManager->setDeviceName(name);
        mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    } else {
        mProfile->addWifiProfile(mWifiProfile);
        mProfile->sendSettingsToMerrivo();
    }
    mSpeaker->answer(); // SetSSID
    mSpeaker->answer(); // SetSecurity
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("SetCipher"));
    // The reply to SetCipher decides the row's outcome.
    mSpeaker->answerRet(ret);
    QCOMPARE(refusal.count(), refused ? 1 : 0);
    if (refused) {
        QVERIFY(!mSpeaker->sent().contains(QStringLiteral("NetCfgFin")));
        QCOMPARE(mManager->getState(), NetworkSetupScreenManager::IDLE);
        QVERIFY(!timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME)->isActive());
    } else if (sentByManager) {
        answerAll();
        QCOMPARE(mSpeaker->sent().last(), QStringLiteral("NetCfgFin"));
        QCOMPARE(ack.count(), 1);
    }
    // No row ends by timeout, because a refusal stops the set fail-safe.
    QCOMPARE(timeout.count(), 0);
}

void tst_NetworkSetupScreenManager::profileWhoseKeyWasForgottenIsNotSent()
{
    bringUp();
    mManager->getDeviceName();
    QSignalSpy refusal(mManager, &NetworkSetupScreenManager::sigWifiProfileRefused);
    QString name = QStringLiteral("Kitchen");
    mManager->setDeviceName(name);
    // The rename goes out first, and the profile waits for its acknowledgement.
    mManager->saveWifiProfileAndSendToMerrivo(mWifiProfile);
    // Another screen resets the shared profile model while the rename is awaited.
    mProfile->resetSend();
    // With the profile reset, the manager has nothing to send after the name. It reports a refusal
    // and returns to IDLE with the fail-safe stopped, so sent() holds only the rename.
    mSpeaker->answer(); // SetDevName acknowledged
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetDevName=Kitchen")});
    QCOMPARE(refusal.count(), 1);
    QCOMPARE(mManager->getState(), NetworkSetupScreenManager::IDLE);
    QVERIFY(!timer(ModelTimings::SET_FAIL_SAFE_TIMER_NAME)->isActive());
}

void tst_NetworkSetupScreenManager::newActiveSpeakerForgetsTheName()
{
    bringUp();
    mManager->getDeviceName();
    QVERIFY(mManager->isFetchedDataReady());
    QSignalSpy information(mManager, &NetworkSetupScreenManager::sigNewInformation);
    // Unplugging changes the active speaker; the manager clears the name and readiness and raises
    // sigNewInformation at least once.
    mSpeaker->unplug();
    QVERIFY(information.count() >= 1);
    QVERIFY(!mManager->isFetchedDataReady());
    QCOMPARE(mManager->getDeviceName(), QString());
}

QTEST_GUILESS_MAIN(tst_NetworkSetupScreenManager)
#include "tst_NetworkSetupScreenManager.moc"
