/*
 * Tests MerrivoStatusModel: its heartbeat timer asks the speaker for GetStatus, and it turns each
 * status reply into stored states and signals. init builds a fresh speaker and model for every
 * test and records each state signal in mSignals as "name=value", in the order emitted; cleanup
 * deletes both. connectSpeaker makes a speaker ready and confirms the model asks for status at
 * once. Replies come from answerStatus, as flags, or from answerElements, as raw content. The
 * timer is found by its object name and ticked by hand, so the tests never wait on real time.
 */
#include "MerrivoStatusModel.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"

#include <QtTest>

class tst_MerrivoStatusModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heartbeatAsksOncePerInterval();
    void replySequence_data();
    void replySequence();
    void statesAreStoredBeforeTheirSignal();
    void invalidContentLeavesTheStates();
    void newSpeakerAsksOnlyWhileTheHeartbeatRuns();
    void updateMerrivoStatusRepeatsTheStates();

private:
    // The lookup relies on the model naming its timer ModelTimings::HEARTBEAT_TIMER_NAME; it
    // returns null otherwise.
    QTimer *heartbeat() { return mModel->findChild<QTimer *>(ModelTimings::HEARTBEAT_TIMER_NAME); }
    // Plugs in a speaker in method-call mode; its first GetStatus is outstanding.
    void connectSpeaker();

    // Owned by the test: created in init and deleted in cleanup, so each test starts with an
    // unplugged speaker and an unreset model.
    ScriptedSpeaker *mSpeaker = nullptr;
    MerrivoStatusModel *mModel = nullptr;
    QStringList mSignals;
};

void tst_MerrivoStatusModel::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel = new MerrivoStatusModel;
    mModel->setMerrivoManager(mSpeaker->manager());
    mSignals.clear();
    connect(mModel, &MerrivoStatusModel::sigMerrivoBatteryStatusChanged, this,
            [this](MerrivoBatteryStatus s) { mSignals << QString("battery=%1").arg(s); });
    connect(mModel, &MerrivoStatusModel::sigMerrivoUpdatingStatusChanged, this,
            [this](MerrivoUpdatingStatus s) { mSignals << QString("updating=%1").arg(s); });
    connect(mModel, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, this,
            [this](MerrivoWifiConnectedStatus s) { mSignals << QString("wifi=%1").arg(s); });
    connect(mModel, &MerrivoStatusModel::sigBridgeCoStatusChanged, this,
            [this](BridgeCoStatus s) { mSignals << QString("module=%1").arg(s); });
    connect(mModel, &MerrivoStatusModel::sigMerrivoLowBattery, this, [this]() { mSignals << "low"; });
    connect(mModel, &MerrivoStatusModel::sigMerrivoOkBattery, this, [this]() { mSignals << "ok"; });
}

void tst_MerrivoStatusModel::cleanup()
{
    // The model is deleted first, while the speaker whose manager it was given still exists.
    delete mModel;
    delete mSpeaker;
}

void tst_MerrivoStatusModel::connectSpeaker()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // A new speaker in method mode gets a GetStatus at once while the heartbeat runs.
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
}

void tst_MerrivoStatusModel::heartbeatAsksOncePerInterval()
{
    QTimer *timer = heartbeat();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    // The heartbeat is already running and repeating straight after construction.
    QCOMPARE(timer->interval(), 5534);

    // Without a speaker a tick sends nothing and changes nothing.
    ScriptedSpeaker::tick(timer);
    QVERIFY(mSignals.isEmpty());

    connectSpeaker();
    // A tick while the GetStatus is outstanding is dropped.
    ScriptedSpeaker::tick(timer);
    QVERIFY(mSpeaker->sent().isEmpty());
    // The answer clears the outstanding request, so the next tick may ask again.
    mSpeaker->answerStatus(false, false, true);
    ScriptedSpeaker::tick(timer);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});

    mModel->stopHeartbeat();
    QVERIFY(!timer->isActive());
    mModel->restartHeartbeatTimer();
    QVERIFY(timer->isActive());
    // Stopping and restarting keep the interval unchanged.
    QCOMPARE(timer->interval(), 5534);
}

void tst_MerrivoStatusModel::replySequence_data()
{
    // Each reply: low battery, updating, joined to Wi-Fi, module ready, as 0/1.
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("expected");

    // Worked example for "0011": flag 0 for low battery gives battery=1 and "ok", updating 0 gives
    // updating=1, joined 1 gives wifi=0, and module ready 1 gives module=0, so a set flag maps to
    // enum value 0.
    QTest::newRow("first reply after a reset signals all four")
        << QStringList{"0011"} << QStringList{"battery=1", "ok", "updating=1", "wifi=0", "module=0"};
    // A state signal fires only when its value changes, but low or ok is emitted on every reply:
    // the second identical reply adds only "low".
    QTest::newRow("low battery twice: one change, two lows")
        << QStringList{"1001", "1001"}
        << QStringList{"battery=0", "low", "updating=1", "wifi=1", "module=0", "low"};
    // The ok signal comes before the change signals of the same reply.
    QTest::newRow("only joining changes")
        << QStringList{"0001", "0011"}
        << QStringList{"battery=1", "ok", "updating=1", "wifi=1", "module=0", "ok", "wifi=0"};
    QTest::newRow("update starts, module drops")
        << QStringList{"0011", "0110"}
        << QStringList{"battery=1", "ok", "updating=1", "wifi=0", "module=0", "ok", "updating=0", "module=1"};
}

void tst_MerrivoStatusModel::replySequence()
{
    QFETCH(QStringList, replies);
    QFETCH(QStringList, expected);

    connectSpeaker();
    for (int i = 0; i < replies.size(); ++i) {
        // An answer leaves nothing outstanding, and the model asks again only on a tick, so each
        // later reply needs one tick and one GetStatus.
        if (i > 0) {
            ScriptedSpeaker::tick(heartbeat());
            QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
        }
        const QString &r = replies.at(i);
        mSpeaker->answerStatus(r[0] == '1', r[1] == '1', r[2] == '1', r[3] == '1');
    }
    QCOMPARE(mSignals, expected);
}

void tst_MerrivoStatusModel::statesAreStoredBeforeTheirSignal()
{
    QStringList seen;
    connect(mModel, &MerrivoStatusModel::sigMerrivoBatteryStatusChanged, this,
            [&](MerrivoBatteryStatus) { seen << QString("battery:%1").arg(mModel->getBatteryStatus()); });
    connect(mModel, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged, this,
            [&](MerrivoWifiConnectedStatus) {
                seen << QString("wifi:%1 updating:%2 joined:%3")
                            .arg(mModel->getMerrivoWifiConnectedStatus())
                            .arg(mModel->getMerrivoUpdatingStatus())
                            .arg(mModel->isMerrivoDefinitelyConnectedToWifi());
            });
    connectSpeaker();
    mSpeaker->answerStatus(true, false, true);
    // Low battery gives battery 0; joined gives wifi 0, with updating 1 and the joined test true,
    // all as seen from inside the wifi handler.
    QCOMPARE(seen, (QStringList{"battery:0", "wifi:0 updating:1 joined:1"}));
}

void tst_MerrivoStatusModel::invalidContentLeavesTheStates()
{
    connectSpeaker();
    mSpeaker->answerStatus(false, false, true);
    mSignals.clear();
    ScriptedSpeaker::tick(heartbeat());
    mSpeaker->takeSent();

    MessageCapture capture;
    // A battery value of "ok" and an updating value of 2 make the whole reply invalid: no signals,
    // stored states kept, a warning logged, and no resend.
    mSpeaker->answerElements("<batt>ok</batt><updating>2</updating><wificonn>0</wificonn>");
    QVERIFY(mSignals.isEmpty());
    // The states from the previous valid reply, joined and not updating, remain.
    QCOMPARE(mModel->getMerrivoWifiConnectedStatus(), WIFI_STATUS_CONNECTED);
    QCOMPARE(mModel->getMerrivoUpdatingStatus(), MERRIVO_NOT_UPDATING);
    QVERIFY2(!capture.warnings()
                  .filter(QRegularExpression("^getMerrivoStatusResponse  received bad method or bad argument "
                                             "response\\. Will not retry\\. MerrivoResponseStatus = 4"))
                  .isEmpty(),
             qPrintable(capture.warnings().join(" | ")));
    QVERIFY(mSpeaker->sent().isEmpty());
    // The failed reply does not stop polling; the next tick asks as usual.
    ScriptedSpeaker::tick(heartbeat());
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
}

void tst_MerrivoStatusModel::newSpeakerAsksOnlyWhileTheHeartbeatRuns()
{
    connectSpeaker();
    mSpeaker->answerStatus(false, false, true);

    // During an update the heartbeat is stopped: a new speaker resets the states and asks nothing.
    mModel->stopHeartbeat();
    mSignals.clear();
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QVERIFY(mSpeaker->sent().isEmpty());
    QVERIFY(mSignals.isEmpty());
    // The new speaker resets the states to unknown without emitting any signal.
    QCOMPARE(mModel->getBatteryStatus(), BATTERY_UNKNOWN);
    QCOMPARE(mModel->getMerrivoWifiConnectedStatus(), WIFI_STATUS_UNKNOWN);

    mModel->restartHeartbeatTimer();
    // With the heartbeat running again, the next new speaker gets a GetStatus at once.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
}

void tst_MerrivoStatusModel::updateMerrivoStatusRepeatsTheStates()
{
    QSignalSpy wifi(mModel, &MerrivoStatusModel::sigMerrivoWifiConnectedStatusChanged);
    // Re-emits all four stored states whether or not they changed; on a new model all are unknown
    // and each prints as 2.
    mModel->updateMerrivoStatus();
    QCOMPARE(wifi.count(), 1);
    QCOMPARE(wifi.first().first().value<MerrivoWifiConnectedStatus>(), WIFI_STATUS_UNKNOWN);
    QCOMPARE(mSignals, (QStringList{"battery=2", "updating=2", "wifi=2", "module=2"}));
    mModel->setMerrivoUpdatingStatus(MERRIVO_UPDATING);
    mSignals.clear();
    mModel->updateMerrivoStatus();
    // The repeat reflects the updating state set just before, while the other states stay unknown.
    QCOMPARE(mSignals, (QStringList{"battery=2", "updating=0", "wifi=2", "module=2"}));
}

QTEST_GUILESS_MAIN(tst_MerrivoStatusModel)
#include "tst_MerrivoStatusModel.moc"
