/*
 * Tests for UpdateStatusPoller and UpdateDeviceController, both running over real
 * MerrivoStatusModel and UpdateDeviceModel objects that share one ScriptedSpeaker's manager. init
 * wires the models to the speaker, then the poller and controller to the models, and records each
 * transition signal as text in mEvents so that whole sequences can be compared. Private timers are
 * reached with findChild under their ModelTimings names and are fired by invoking timeout or
 * through ScriptedSpeaker::expire, so no test waits in real time. Each test first calls bringUp,
 * then drives the poller with startPolling and one report per GetUpSts answer.
 */
#include "LogCapture.h"
#include "MerrivoStatusModel.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"
#include "UpdateStatusPoller.h"

#include <QSignalSpy>
#include <QtTest>

// The update status poller and the update controller over the real status and update models.
class tst_UpdateControllers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startAndStopPolling();
    void reportSequences_data();
    void reportSequences();
    void lateInstallingInterval_data();
    void lateInstallingInterval();
    void samePairTwiceOnlyStopsIoFailSafe();
    void failSafes_data();
    void failSafes();
    void failureReasonKnownWhenFailureAnnounced();
    void controllerWaitsForWifi();
    void controllerFailSafeAbandonsWaitingUpdate();
    void rebootAnnouncesResetStatesAndSendsReboot();

private:
    // Plugs the speaker in and answers the status model's first GetStatus.
    void bringUp(bool wifiConnected);
    // Builds the GetUpSts reply from a status text and a percent; for example ("loading", 30)
    // answers "<sts>loading</sts><pct>30</pct>".
    void answerStatus(const QString &text, int percent)
    {
        mSpeaker->answerElements(QStringLiteral("<sts>%1</sts><pct>%2</pct>").arg(text).arg(percent));
    }
    // The lookup is by object name, so renaming a timer breaks it: findChild then returns nullptr
    // and the test crashes on use.
    QTimer *pollerTimer(const char *name) const
    {
        return mPoller->findChild<QTimer *>(QString::fromLatin1(name));
    }
    // The status model's heartbeat; tests check whether it runs to see if polling has paused it.
    QTimer *heartbeat() const
    {
        return mStatus->findChild<QTimer *>(QString::fromLatin1(ModelTimings::HEARTBEAT_TIMER_NAME));
    }
    QTimer *controllerFailSafe() const
    {
        return mController->findChild<QTimer *>(QString::fromLatin1(ModelTimings::FAIL_SAFE_TIMER_NAME));
    }
    // Invoking timeout directly runs one poll synchronously, with no wait for the 5 s interval.
    void tick() { QMetaObject::invokeMethod(pollerTimer(ModelTimings::POLL_TIMER_NAME), "timeout"); }
    // One poll and its answer.
    void report(const QString &text, int percent)
    {
        tick();
        QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetUpSts"));
        answerStatus(text, percent);
    }

    // Created in init and deleted last in cleanup, after everything that uses its manager.
    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<MerrivoStatusModel> mStatus;
    QSharedPointer<UpdateDeviceModel> mUpdate;
    UpdateStatusPoller *mPoller = nullptr;
    UpdateDeviceController *mController = nullptr;
    // Each poller and controller signal in emission order; loading and installing carry their
    // percent, for example "loading 30".
    QStringList mEvents;
};

void tst_UpdateControllers::init()
{
    mSpeaker = new ScriptedSpeaker;
    // Creation order of the model builder: status before update.
    mStatus.reset(new MerrivoStatusModel);
    mUpdate.reset(new UpdateDeviceModel);
    // Both models get the same manager, so requests from either reach the one scripted speaker.
    mStatus->setMerrivoManager(mSpeaker->manager());
    mUpdate->setMerrivoManager(mSpeaker->manager());
    mPoller = new UpdateStatusPoller;
    mPoller->setUpdateDeviceModel(mUpdate);
    mPoller->setMerrivoStatusModel(mStatus);
    mController = new UpdateDeviceController;
    mController->setUpdateDeviceModel(mUpdate);
    mController->setMerrivoStatusModel(mStatus);
    // init runs before every test and data row, so events never carry over.
    mEvents.clear();
    connect(mPoller, &UpdateStatusPoller::sigTransitionToCheckng, this, [this] { mEvents << "checking"; });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToNoUpdate, this, [this] { mEvents << "noupdate"; });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToLoading, this,
            [this](uint p) { mEvents << QStringLiteral("loading %1").arg(p); });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToInstallng, this,
            [this](uint p) { mEvents << QStringLiteral("installing %1").arg(p); });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToUpdated, this, [this] { mEvents << "updated"; });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToUpdateFailed, this, [this] { mEvents << "failed"; });
    connect(mPoller, &UpdateStatusPoller::sigTransitionToIdle, this, [this] { mEvents << "idle"; });
    connect(mPoller, &UpdateStatusPoller::sigFailSafeTimerExpired, this, [this] { mEvents << "failsafe"; });
    connect(mController, &UpdateDeviceController::sigUpdateDeviceStarted, this,
            [this] { mEvents << "started"; });
    connect(mController, &UpdateDeviceController::sigFailSafeTimerExpired, this,
            [this] { mEvents << "controller failsafe"; });
}

// Deletes in the reverse order of init: controller and poller before the models they hold, and the
// speaker last.
void tst_UpdateControllers::cleanup()
{
    delete mController;
    delete mPoller;
    mUpdate.reset();
    mStatus.reset();
    delete mSpeaker;
}

// Entering method mode makes the status model send GetStatus; answering it sets the Wi-Fi flag,
// and takeSent empties the sent log so that tests see only later traffic.
void tst_UpdateControllers::bringUp(bool wifiConnected)
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetStatus"));
    mSpeaker->answerStatus(false, false, wifiConnected);
    mSpeaker->takeSent();
}

void tst_UpdateControllers::startAndStopPolling()
{
    bringUp(true);
    // The heartbeat runs after bring-up; startPolling must stop it and mark the speaker as
    // updating.
    QVERIFY(heartbeat()->isActive());
    mPoller->startPolling();
    QVERIFY(!heartbeat()->isActive());
    QCOMPARE(mStatus->getMerrivoUpdatingStatus(), MERRIVO_UPDATING);
    QVERIFY(mSpeaker->sent().isEmpty()); // the first poll comes one interval later
    // Expected periods: 5000 ms between polls, 60000 ms for the I/O fail-safe and 600000 ms for
    // the long fail-safe.
    QCOMPARE(pollerTimer(ModelTimings::POLL_TIMER_NAME)->interval(), 5000);
    QCOMPARE(pollerTimer(ModelTimings::POLL_TIMER_NAME)->timerType(), Qt::PreciseTimer);
    QCOMPARE(pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME)->interval(), 60000);
    QVERIFY(pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME)->isActive());
    QCOMPARE(pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME)->interval(), 600000);
    QVERIFY(pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME)->isActive());
    tick();
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("GetUpSts")});
    // stopPolling must undo startPolling: heartbeat back on, both fail-safes off.
    mPoller->stopPolling();
    QVERIFY(heartbeat()->isActive());
    QVERIFY(!pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME)->isActive());
    QVERIFY(!pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME)->isActive());
}

// Each row gives the GetUpSts answers in order (texts with matching percents), the events expected
// from them and whether the poll timer still runs at the end.
void tst_UpdateControllers::reportSequences_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("stillPolling");

    // The model's synthetic installing 100 before "updated" shows as 99, then the poller's own 100.
    QTest::newRow("full update") << QStringList{"checking",   "loading",    "loading",
                                                "installing", "installing", "updated"}
                                 << QList<int>{0, 30, 100, 10, 60, 0}
                                 << QStringList{"checking",      "loading 30",     "loading 99",
                                                "loading 100",   "installing 10",  "installing 60",
                                                "installing 99", "installing 100", "updated"}
                                 << false;
    QTest::newRow("loading 40 then installing 10 (synthetic loading 100)")
        << QStringList{"loading", "installing"} << QList<int>{40, 10}
        << QStringList{"loading 40", "loading 99", "loading 100", "installing 10"} << true;
    QTest::newRow("installing 120 not after loading")
        << QStringList{"installing"} << QList<int>{120} << QStringList{"installing 99"} << true;
    // Idle before any installing is only reported, but idle after installing counts as success and
    // yields installing 100 and updated.
    QTest::newRow("idle before installing: polling goes on")
        << QStringList{"checking", "idle"} << QList<int>{0, 0} << QStringList{"checking", "idle"} << true;
    QTest::newRow("idle after installing ends the update")
        << QStringList{"installing", "idle"} << QList<int>{40, 0}
        << QStringList{"installing 40", "installing 100", "updated"} << false;
    QTest::newRow("no update") << QStringList{"checking", "noupdate"} << QList<int>{0, 0}
                               << QStringList{"checking", "noupdate"} << false;
    QTest::newRow("failed") << QStringList{"loading", "dl failed"} << QList<int>{20, 3}
                            << QStringList{"loading 20", "failed"} << false;
}

// Replays every answer through report, then checks that the poll timer runs exactly when
// stillPolling is set and the heartbeat exactly when it is not.
void tst_UpdateControllers::reportSequences()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, percents);
    QFETCH(QStringList, events);
    QFETCH(bool, stillPolling);
    bringUp(true);
    mPoller->startPolling();
    for (int i = 0; i < texts.size(); ++i) {
        report(texts.at(i), percents.at(i));
    }
    QCOMPARE(mEvents, events);
    QCOMPARE(pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive(), stillPolling);
    QCOMPARE(heartbeat()->isActive(), !stillPolling);
    // A row that is still polling but ended on idle, such as "idle before installing", expects
    // MERRIVO_NOT_UPDATING.
    const bool updating = stillPolling && texts.last() != QStringLiteral("idle");
    QCOMPARE(mStatus->getMerrivoUpdatingStatus(), updating ? MERRIVO_UPDATING : MERRIVO_NOT_UPDATING);
}

// Each row gives the reboot time answered to GetRbtTm (empty means the controller is not run), the
// installing percent reported, and the I/O fail-safe interval expected after the next tick: for
// example 40 gives 50000 ms, and 4000000 is held at 600000 ms.
void tst_UpdateControllers::lateInstallingInterval_data()
{
    QTest::addColumn<QString>("rebootTime");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("interval");
    QTest::newRow("no reboot time known") << "" << 80 << 180000;
    QTest::newRow("reboot time 40 s") << "40" << 80 << 50000;
    QTest::newRow("reboot time 0 counts as unknown") << "0" << 80 << 180000;
    QTest::newRow("huge reboot time: bounded") << "4000000" << 75 << 600000;
    QTest::newRow("below 75 keeps the normal interval") << "40" << 74 << 60000;
}

void tst_UpdateControllers::lateInstallingInterval()
{
    QFETCH(QString, rebootTime);
    QFETCH(int, percent);
    QFETCH(int, interval);
    bringUp(true);
    // softwareUpdate asks GetRbtTm and then DoWifiUp; "started" comes only after both answers, and
    // the events are cleared so that only poller events are counted later.
    if (!rebootTime.isEmpty()) {
        mController->softwareUpdate();
        mSpeaker->answer(rebootTime); // GetRbtTm
        mSpeaker->answer();           // DoWifiUp
        QCOMPARE(mEvents, QStringList{"started"});
        mEvents.clear();
    }
    mPoller->startPolling();
    report(QStringLiteral("installing"), percent);
    // The interval is checked after the tick that follows the installing report, with the I/O
    // fail-safe running.
    tick();
    QTimer *io = pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME);
    QVERIFY(io->isActive());
    QCOMPARE(io->interval(), interval);
    // startPolling() goes back to the normal interval.
    mPoller->startPolling();
    QCOMPARE(io->interval(), 60000);
}

// A repeated identical status and percent emits nothing, stops the I/O fail-safe and leaves the
// long fail-safe stopped; a changed percent (31) starts it again.
void tst_UpdateControllers::samePairTwiceOnlyStopsIoFailSafe()
{
    bringUp(true);
    mPoller->startPolling();
    report(QStringLiteral("loading"), 30);
    QTimer *longFailSafe = pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME);
    longFailSafe->stop(); // to see whether the repeated report restarts it
    report(QStringLiteral("loading"), 30);
    QCOMPARE(mEvents, QStringList{"loading 30"});
    QVERIFY(!pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME)->isActive());
    QVERIFY(!longFailSafe->isActive());
    report(QStringLiteral("loading"), 31);
    QVERIFY(longFailSafe->isActive());
}

// "which" picks the path to expiry: 0 the I/O fail-safe, 1 the long fail-safe, 2 an unplugged
// speaker whose poll starts the update model's silence timer; path 2 logs the same line as path 0.
void tst_UpdateControllers::failSafes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("line");
    const QString io =
        QStringLiteral("UpdateStatusPoller I/O fail-safe timer expired. lost contact with device "
                       "during update.");
    QTest::newRow("I/O fail-safe") << 0 << io;
    QTest::newRow("long fail-safe") << 1
                                    << QStringLiteral(
                                           "UpdateStatusPoller update fail-safe timer expired. lost "
                                           "contact with device during update.");
    QTest::newRow("speaker away longer than the silence") << 2 << io;
}

// Every path must emit one "failsafe" after "installing 80", log its line once, stop polling and
// restart the heartbeat.
void tst_UpdateControllers::failSafes()
{
    QFETCH(int, which);
    QFETCH(QString, line);
    LogCapture log;
    bringUp(true);
    mPoller->startPolling();
    report(QStringLiteral("installing"), 80);
    switch (which) {
    case 0:
        ScriptedSpeaker::expire(pollerTimer(ModelTimings::IO_FAIL_SAFE_TIMER_NAME));
        break;
    case 1:
        ScriptedSpeaker::expire(pollerTimer(ModelTimings::LONG_FAIL_SAFE_TIMER_NAME));
        break;
    default:
        mSpeaker->unplug();
        tick(); // the poll finds no speaker: the silence timer runs
        ScriptedSpeaker::expire(
            mUpdate->findChild<QTimer *>(QString::fromLatin1(ModelTimings::SILENCE_TIMER_NAME)));
        break;
    }
    QCOMPARE(mEvents, (QStringList{"installing 80", "failsafe"}));
    QCOMPARE(log.count(line), 1);
    QVERIFY(!pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive());
    QVERIFY(heartbeat()->isActive());
    // Whether the speaker still updates is not known any more: the next status reply decides.
    QCOMPARE(mStatus->getMerrivoUpdatingStatus(), UPDATING_UNKNOWN);
}

// The failure reason must already be stored in the update model when the failed signal fires; "dl
// failed" with percent 3 gives DOWNLOAD_FAILED and number 3.
void tst_UpdateControllers::failureReasonKnownWhenFailureAnnounced()
{
    bringUp(true);
    mPoller->startPolling();
    report(QStringLiteral("loading"), 20);
    MerrivoUpdateFailureCodes reason = UPDATE_FAILURE_CODE_NONE;
    unsigned number = 0;
    // Connected after the first report, so the lambda reads the reason only on the failure; it
    // captures the locals by reference, which stay alive until the test returns.
    connect(mPoller, &UpdateStatusPoller::sigTransitionToUpdateFailed, this,
            [&] { mUpdate->getUpdateFailureReason(reason, number); });
    report(QStringLiteral("dl failed"), 3);
    QCOMPARE(mEvents, (QStringList{"loading 20", "failed"}));
    QCOMPARE(reason, UPDATE_FAILURE_CODE_DOWNLOAD_FAILED);
    QCOMPARE(number, 3u);
}

// Without Wi-Fi, softwareUpdate sends nothing and arms the controller's 60 s fail-safe; the update
// starts only once a later GetStatus reply reports Wi-Fi.
void tst_UpdateControllers::controllerWaitsForWifi()
{
    bringUp(false);
    mController->softwareUpdate();
    QVERIFY(mSpeaker->sent().isEmpty());
    QVERIFY(controllerFailSafe()->isActive());
    QCOMPARE(controllerFailSafe()->interval(), 60000);
    // The next heartbeat reports the speaker joined: the update starts.
    QMetaObject::invokeMethod(heartbeat(), "timeout");
    mSpeaker->answerStatus(false, false, true);
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetRbtTm"));
    mSpeaker->answer(QStringLiteral("30"));
    // The empty answer is for DoWifiUp, after which "started" is emitted and the fail-safe stops.
    mSpeaker->answer();
    QCOMPARE(mEvents, QStringList{"started"});
    QVERIFY(!controllerFailSafe()->isActive());
}

// Once the controller's fail-safe has expired, the pending update is dropped; a later Wi-Fi join
// must not send GetRbtTm.
void tst_UpdateControllers::controllerFailSafeAbandonsWaitingUpdate()
{
    LogCapture log;
    bringUp(false);
    mController->softwareUpdate();
    ScriptedSpeaker::expire(controllerFailSafe());
    QCOMPARE(mEvents, QStringList{"controller failsafe"});
    QCOMPARE(log.count(QStringLiteral(
                 "UpdateDeviceController fail-safe timer expired. lost contact with device during update.")),
             1);
    // The user saw the attempt fail: joining Wi-Fi later starts nothing.
    QMetaObject::invokeMethod(heartbeat(), "timeout");
    mSpeaker->answerStatus(false, false, true);
    // Only the heartbeat's GetStatus was sent, because bringUp's takeSent cleared the earlier
    // traffic.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("GetStatus")});
}

// reboot must emit all four status signals on the status model, send Reboot, and keep the
// controller's fail-safe running until Reboot is answered.
void tst_UpdateControllers::rebootAnnouncesResetStatesAndSendsReboot()
{
    bringUp(true);
    QList<int> announced;
    connect(mStatus.data(), &MerrivoStatusModel::sigMerrivoBatteryStatusChanged, this,
            [&](MerrivoBatteryStatus s) { announced << s; });
    connect(mStatus.data(), &MerrivoStatusModel::sigMerrivoUpdatingStatusChanged, this,
            [&](MerrivoUpdatingStatus s) { announced << s; });
    connect(mStatus.data(), &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, this,
            [&](MerrivoWifiConnectedStatus s) { announced << s; });
    connect(mStatus.data(), &MerrivoStatusModel::sigBridgeCoStatusChanged, this,
            [&](BridgeCoStatus s) { announced << s; });
    mController->reboot();
    // Each of the four signals is collected as an int and must carry 2, in this order.
    QCOMPARE(announced, (QList<int>{2, 2, 2, 2}));
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("Reboot")});
    QVERIFY(controllerFailSafe()->isActive());
    mSpeaker->answer();
    QVERIFY(!controllerFailSafe()->isActive());
}

QTEST_GUILESS_MAIN(tst_UpdateControllers)
#include "tst_UpdateControllers.moc"
