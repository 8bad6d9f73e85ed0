/*
 * Builds a status model and the network name, IP address and signal strength models that share it,
 * connects them with wireWifiDependentModels, and gives all four the ScriptedSpeaker's manager.
 * Plugging in and entering method-call mode makes the status model send GetStatus. A joined reply
 * then starts GetSSID, GetIPAddr and GetRSSI, one after another as each answer arrives. Tests
 * check the requests written, the values the getters return, and mSignals, which records each
 * announcement in order, with the network name appended to its own entry.
 */
#include "IpAddressModel.h"
#include "MerrivoStatusModel.h"
#include "ModelWiring.h"
#include "RssiModel.h"
#include "ScriptedSpeaker.h"
#include "SsidModel.h"

#include <QtTest>

// The network name, IP address and signal strength models, wired to the status model as the
// application wires them.
class tst_WifiDependentModels : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void askedOnlyWhileJoinedAndNotUpdating_data();
    void askedOnlyWhileJoinedAndNotUpdating();
    void joiningFetchesAllThree();
    void leavingEmptiesTheValues();
    void lateAnswerAfterLeavingIsIgnored();
    void emptyAnswerOnAnEmptyCache();
    void updateEmptiesTheValuesAtTheNextReady();

private:
    // Plugs in a speaker whose first status reply says joined (or not).
    void connectSpeaker(bool joined);
    // Answers the three fetches that joining starts.
    void answerFetches(const QString &ssid, const QString &ip, const QString &rssi);

    ScriptedSpeaker *mSpeaker = nullptr;
    // Each dependent model is constructed with this shared pointer to the status model.
    QSharedPointer<MerrivoStatusModel> mStatus;
    QSharedPointer<SsidModel> mSsid;
    QSharedPointer<IpAddressModel> mIp;
    QSharedPointer<RssiModel> mRssi;
    // Announcements in arrival order, e.g. "ssid:Home", "ip", "rssi" after a joined reply is fully
    // answered.
    QStringList mSignals;
};

void tst_WifiDependentModels::init()
{
    mSpeaker = new ScriptedSpeaker;
    mStatus.reset(new MerrivoStatusModel);
    mSsid.reset(new SsidModel(mStatus));
    mIp.reset(new IpAddressModel(mStatus));
    mRssi.reset(new RssiModel(mStatus));
    wireWifiDependentModels(mStatus.data(), mSsid.data(), mRssi.data(), mIp.data());
    for (TilsoModel *model : QList<TilsoModel *>{mStatus.data(), mSsid.data(), mIp.data(), mRssi.data()}) {
        model->setMerrivoManager(mSpeaker->manager());
    }
    mSignals.clear();
    connect(mSsid.data(), &SsidModel::sigNewSsid, this, [this]() { mSignals << "ssid:" + mSsid->getSsid(); });
    connect(mIp.data(), &IpAddressModel::sigNewIpAddress, this, [this]() { mSignals << "ip"; });
    connect(mRssi.data(), &RssiModel::sigNewRssi, this, [this]() { mSignals << "rssi"; });
}

void tst_WifiDependentModels::cleanup()
{
    // The dependent models are released before the status model they were given, and the speaker
    // last.
    mSsid.reset();
    mIp.reset();
    mRssi.reset();
    mStatus.reset();
    delete mSpeaker;
}

void tst_WifiDependentModels::connectSpeaker(bool joined)
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // When the link comes up, the status model is the only one that asks.
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
    // The third flag says whether the speaker has joined a network; only true starts the three
    // fetches.
    mSpeaker->answerStatus(false, false, joined);
}

void tst_WifiDependentModels::answerFetches(const QString &ssid, const QString &ip, const QString &rssi)
{
    // The wire order follows the creation order: each answer's ready() lets the next model send.
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetSSID"});
    mSpeaker->answer(ssid);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetIPAddr"});
    mSpeaker->answer(ip);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetRSSI"});
    mSpeaker->answer(rssi);
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_WifiDependentModels::askedOnlyWhileJoinedAndNotUpdating_data()
{
    QTest::addColumn<int>("wifi");
    QTest::addColumn<int>("updating");
    QTest::addColumn<bool>("asked");
    // Nine rows, all combinations of 0 to 2. GetRSSI is expected only in the row with wifi 0 and
    // updating 1.
    for (int wifi = 0; wifi <= 2; ++wifi) {
        for (int updating = 0; updating <= 2; ++updating) {
            QTest::addRow("wifi %d, updating %d", wifi, updating)
                << wifi << updating << (wifi == 0 && updating == 1);
        }
    }
}

void tst_WifiDependentModels::askedOnlyWhileJoinedAndNotUpdating()
{
    QFETCH(int, wifi);
    QFETCH(int, updating);
    QFETCH(bool, asked);

    // A model without the status signal, so that only its getter asks.
    RssiModel rssi(mStatus);
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // Discards the GetStatus that the link's arrival wrote.
    mSpeaker->takeSent();
    if (wifi != WIFI_STATUS_UNKNOWN) {
        mSpeaker->answerStatus(false, false, wifi == WIFI_STATUS_CONNECTED);
        if (wifi == WIFI_STATUS_CONNECTED) {
            answerFetches("Home", "10.0.0.2", "-40");
        }
    } else {
        mSpeaker->answerRet("busy"); // the status stays undetermined
    }
    // The manager is given only after the status is settled, so the getter below is this model's
    // first chance to ask.
    rssi.setMerrivoManager(mSpeaker->manager());
    mStatus->setMerrivoUpdatingStatus(MerrivoUpdatingStatus(updating));

    QString value;
    // The getter returns false with an empty value even in the row that asks, because the answer
    // has not arrived yet.
    QVERIFY(!rssi.getRssi(value));
    QVERIFY(value.isEmpty());
    QCOMPARE(mSpeaker->takeSent(), asked ? QStringList{"GetRSSI"} : QStringList{});
}

void tst_WifiDependentModels::joiningFetchesAllThree()
{
    connectSpeaker(true);
    answerFetches("Home", "10.0.0.2", "-40");
    QCOMPARE(mSignals, (QStringList{"ssid:Home", "ip", "rssi"}));
    QString value;
    QVERIFY(mSsid->getSsid(value));
    QCOMPARE(value, QString("Home"));
    QVERIFY(mIp->getIpAddress(value));
    QCOMPARE(value, QString("10.0.0.2"));
    QVERIFY(mRssi->getRssi(value));
    QCOMPARE(value, QString("-40"));
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_WifiDependentModels::leavingEmptiesTheValues()
{
    connectSpeaker(true);
    answerFetches("Home", "10.0.0.2", "-40");
    mSignals.clear();

    // Drives the status model's periodic poll by firing its timer, found by the name "heartbeat".
    ScriptedSpeaker::tick(mStatus->findChild<QTimer *>("heartbeat"));
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetStatus"});
    mSpeaker->answerStatus(false, false, false);
    // Leaving empties all three values, announced as name, signal strength, address, which is not
    // the fetch order.
    QCOMPARE(mSignals, (QStringList{"ssid:", "rssi", "ip"}));
    QString value = "stale";
    // The getter clears the caller's string as well as returning false.
    QVERIFY(!mSsid->getSsid(value));
    QVERIFY(value.isEmpty());
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_WifiDependentModels::lateAnswerAfterLeavingIsIgnored()
{
    connectSpeaker(true);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetSSID"});
    // The speaker leaves the network while GetSSID is outstanding.
    mSsid->merrivoWifiConnectedStatusChanged(WIFI_STATUS_NOT_CONNECTED);
    mSpeaker->answer("Home");
    QVERIFY(mSignals.isEmpty());
    QString value;
    QVERIFY(!mSsid->getSsid(value));
}

void tst_WifiDependentModels::emptyAnswerOnAnEmptyCache()
{
    connectSpeaker(true);
    answerFetches("", "", "");
    // Network name and address announce only a change; the signal strength every answer.
    QCOMPARE(mSignals, QStringList{"rssi"});
    QString value;
    // An empty answer still counts as a valid value.
    QVERIFY(mSsid->getSsid(value));
}

void tst_WifiDependentModels::updateEmptiesTheValuesAtTheNextReady()
{
    connectSpeaker(true);
    answerFetches("Home", "10.0.0.2", "-40");
    mSignals.clear();
    mStatus->setMerrivoUpdatingStatus(MERRIVO_UPDATING);
    mSpeaker->enterMethodMode();
    // Setting the update state empties nothing by itself; the next ready() empties all three
    // values and asks for none of them.
    QCOMPARE(mSignals, (QStringList{"ssid:", "ip", "rssi"}));
    QVERIFY(mSpeaker->sent().isEmpty());
}

QTEST_GUILESS_MAIN(tst_WifiDependentModels)
#include "tst_WifiDependentModels.moc"
