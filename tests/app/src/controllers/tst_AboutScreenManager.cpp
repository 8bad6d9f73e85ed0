/*
 * Tests AboutScreenManager through an AboutScreenBench, which holds a ScriptedSpeaker, the ten
 * models and a manager already wired to them. init builds a new bench for each test and keeps
 * handles to its parts, so a test can drive a model directly and read the result through the
 * manager. Every newInformation emission is counted, and a test can zero the count before the step
 * it checks. The tests cover reading the joined network's details from the access point list and
 * fetching an unknown SSID. They also check the device name and that each model's change signal
 * gives one newInformation.
 */
#include "AboutScreenBench.h"

#include <QtTest>

#include <functional>

class tst_AboutScreenManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void channelAndQualityOfTheJoinedNetwork_data();
    void channelAndQualityOfTheJoinedNetwork();
    void notJoinedGivesNothing();
    void unknownSsidIsFetched();
    void deviceName();
    void everyChangeSignalIsNewInformation_data();
    void everyChangeSignalIsNewInformation();
    void missingModelsGiveEmptyValues();

private:
    // Tells the bench whether the speaker reports a joined network and gives it the access point
    // list, built by concatenating ScriptedSpeaker::accessPoint pieces.
    void connectSpeaker(bool joined, const QString &networks) { mBench->connectSpeaker(joined, networks); }

    AboutScreenBench *mBench = nullptr;
    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<DeviceNameModel> mDeviceName;
    QSharedPointer<ProductIdModel> mProductId;
    QSharedPointer<SerialNumberModel> mSerialNumber;
    QSharedPointer<MacAddressModel> mMacAddress;
    QSharedPointer<SoftwareVersionModel> mSoftwareVersion;
    QSharedPointer<MerrivoStatusModel> mStatus;
    QSharedPointer<SsidListModel> mSsidList;
    QSharedPointer<SsidModel> mSsid;
    QSharedPointer<IpAddressModel> mIp;
    QSharedPointer<RssiModel> mRssi;
    AboutScreenManager *mAbout = nullptr;
    // Number of newInformation emissions since init, or since a test last set it to 0.
    int mNewInformation = 0;
};

void tst_AboutScreenManager::init()
{
    mBench = new AboutScreenBench;
    mSpeaker = mBench->speaker.get();
    mDeviceName = mBench->deviceName;
    mProductId = mBench->productId;
    mSerialNumber = mBench->serialNumber;
    mMacAddress = mBench->macAddress;
    mSoftwareVersion = mBench->softwareVersion;
    mStatus = mBench->status;
    mSsidList = mBench->ssidList;
    mSsid = mBench->ssid;
    mIp = mBench->ip;
    mRssi = mBench->rssi;
    mAbout = mBench->manager.data();
    mNewInformation = 0;
    // Connected for each test, since the manager is new with every bench.
    connect(mAbout, &AboutScreenManager::newInformation, this, [this]() { ++mNewInformation; });
}

void tst_AboutScreenManager::cleanup()
{
    // mAbout points into the bench's manager, so it is cleared before the bench is deleted.
    mAbout = nullptr;
    // The test's shares of the models are dropped here so none of them stays alive into the next
    // test.
    mDeviceName.reset();
    mProductId.reset();
    mSerialNumber.reset();
    mMacAddress.reset();
    mSoftwareVersion.reset();
    mSsid.reset();
    mIp.reset();
    mRssi.reset();
    mSsidList.reset();
    mStatus.reset();
    delete mBench;
    mBench = nullptr;
}

void tst_AboutScreenManager::channelAndQualityOfTheJoinedNetwork_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("strength");
    // The quality number is passed through as text unchanged, even the -1 that other getters use
    // for "no value".
    QTest::newRow("63") << 63 << "63";
    QTest::newRow("-1") << -1 << "-1";
}

void tst_AboutScreenManager::channelAndQualityOfTheJoinedNetwork()
{
    QFETCH(int, quality);
    QFETCH(QString, strength);
    // "Other" has the higher quality (90), yet the answers come from "Home" on channel 6: the
    // manager finds the joined network by name, not by signal.
    connectSpeaker(true, ScriptedSpeaker::accessPoint("Other", 90, "1") +
                             ScriptedSpeaker::accessPoint("Home", quality, "6"));
    QString out;
    QVERIFY(mAbout->getSignalStrength(out));
    QCOMPARE(out, strength);
    QVERIFY(mAbout->getChannelNumber(out));
    QCOMPARE(out, QString("6"));
    MerrivoAccessPointInfo info;
    QVERIFY(mAbout->getInfoForConnectedAccessPoint(info));
    QCOMPARE(info.ssid, QString("Home"));
    QCOMPARE(info.securityType, QString("WPAPSK"));
    // All of this is answered from data already held; nothing is sent to the speaker.
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_AboutScreenManager::notJoinedGivesNothing()
{
    connectSpeaker(false, ScriptedSpeaker::accessPoint("Home", 63, "6"));
    // The out strings start non-empty to show that failure clears them.
    QString out = "stale";
    QVERIFY(!mAbout->getSignalStrength(out));
    QVERIFY(out.isEmpty());
    out = "stale";
    QVERIFY(!mAbout->getChannelNumber(out));
    QVERIFY(out.isEmpty());
    MerrivoAccessPointInfo info;
    info.cipher = "AES";
    // On failure only quality is reset to -1; other fields such as cipher keep what the caller put
    // there.
    QVERIFY(!mAbout->getInfoForConnectedAccessPoint(info));
    QCOMPARE(info.quality, -1);
    QCOMPARE(info.cipher, QString("AES"));
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_AboutScreenManager::unknownSsidIsFetched()
{
    // The joined network's name was given up once ("busy"): it is not known.
    connectSpeaker(true, ScriptedSpeaker::accessPoint("Home", 63, "6"));
    QString out;
    QVERIFY(mAbout->getSsid(out));
    // A connected status makes the SSID model ask the speaker for the name; the "busy" reply
    // leaves it unknown.
    mSsid->merrivoWifiConnectedStatusChanged(WIFI_STATUS_CONNECTED);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetSSID"});
    mSpeaker->answerRet("busy");
    // Zeroed so the count below covers only the second fetch.
    mNewInformation = 0;

    // With no known SSID the joined network cannot be matched, so the call fails, clears out and
    // sends GetSSID again.
    QVERIFY(!mAbout->getSignalStrength(out));
    QVERIFY(out.isEmpty());
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetSSID"});
    mSpeaker->answer("Home");
    // The name arriving gives one newInformation, after which the lookup succeeds with quality 63.
    QCOMPARE(mNewInformation, 1);
    QVERIFY(mAbout->getSignalStrength(out));
    QCOMPARE(out, QString("63"));
}

void tst_AboutScreenManager::deviceName()
{
    connectSpeaker(true, QString());
    mNewInformation = 0;
    // Reading the name does not emit newInformation.
    QCOMPARE(mAbout->getDeviceName(), QString("GetDevName-value"));
    QCOMPARE(mNewInformation, 0);

    // Another name reaches the model: one signal.
    QString name = "Den";
    // The name is set, the speaker accepts it and it is read back through the model; this gives
    // exactly one signal, and the later read through the manager adds none.
    mDeviceName->setDeviceName(name);
    mSpeaker->answerRet("ok");
    mDeviceName->getDeviceName();
    QCOMPARE(mNewInformation, 1);
    QCOMPARE(mAbout->getDeviceName(), QString("Den"));
    QCOMPARE(mNewInformation, 1);
}

void tst_AboutScreenManager::everyChangeSignalIsNewInformation_data()
{
    QTest::addColumn<int>("which");
    const char *names[] = {"product id",   "serial number", "MAC address", "software version", "Wi-Fi state",
                           "network list", "network name",  "IP address",  "signal strength"};
    // Nine rows, one for each lambda in emitters; the row number indexes that array.
    for (int i = 0; i < 9; ++i) {
        QTest::newRow(names[i]) << i;
    }
}

void tst_AboutScreenManager::everyChangeSignalIsNewInformation()
{
    QFETCH(int, which);
    QString value = "v";
    // The order must match the names in the data function, or a row would name the wrong signal.
    const std::function<void()> emitters[] = {
        [&]() { emit mProductId->sigNewProductId(value); },
        [&]() { emit mSerialNumber->sigNewSerialNumber(value); },
        [&]() { emit mMacAddress->sigNewMacAddress(value); },
        [&]() { emit mSoftwareVersion->sigNewSoftwareVersion(value); },
        [&]() { emit mStatus->sigMerrivoWifiConnectedStatusChanged(WIFI_STATUS_NOT_CONNECTED); },
        [&]() { emit mSsidList->sigSsidListChanged(); },
        [&]() { emit mSsid->sigNewSsid(); },
        [&]() { emit mIp->sigNewIpAddress(); },
        [&]() { emit mRssi->sigNewRssi(); },
    };
    emitters[which]();
    QCOMPARE(mNewInformation, 1);
}

void tst_AboutScreenManager::missingModelsGiveEmptyValues()
{
    AboutScreenManager empty;
    // A default manager has no models and answers every getter with an empty or false result.
    QVERIFY(!empty.areModelsSet());
    QVERIFY(empty.getDeviceName().isEmpty());
    QVERIFY(empty.getProductId().isEmpty());
    QVERIFY(empty.getSerialNumber().isEmpty());
    QVERIFY(empty.getMacAddress().isEmpty());
    QVERIFY(empty.getSoftwareVersion().isEmpty());
    QString out = "kept";
    QVERIFY(!empty.getSsid(out));
    // getSsid leaves out untouched on failure, while getChannelNumber below clears it: callers
    // must not assume one behaviour.
    QCOMPARE(out, QString("kept"));
    QVERIFY(!empty.getChannelNumber(out));
    QVERIFY(out.isEmpty());
    QVERIFY(empty.getSsidList().isEmpty());

    // The MAC address model is not needed for the others.
    AboutScreenManager withoutMac;
    // An empty pointer in the MAC slot still counts as set; only getMacAddress is affected.
    withoutMac.setModels(mDeviceName, mProductId, mSerialNumber, {}, mSoftwareVersion, mStatus, mSsidList,
                         mSsid, mIp, mRssi);
    QVERIFY(withoutMac.areModelsSet());
    QVERIFY(withoutMac.getMacAddress().isEmpty());
}

QTEST_GUILESS_MAIN(tst_AboutScreenManager)
#include "tst_AboutScreenManager.moc"
