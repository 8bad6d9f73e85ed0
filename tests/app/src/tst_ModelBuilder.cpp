/*
 * The tests share one builder and one scripted speaker for the whole run, created in initTestCase,
 * so the slots depend on declaration order. gettersNullBeforeBuild must run before
 * buildsEveryModel builds the models and hands over the speaker's manager, and the later slots
 * drive those built models. main doubles as the entry point of a child process: with the variable
 * set, it builds models in two builders, and secondBuildIsFatal checks from the parent that this
 * ends the process with a fatal message.
 */
#include "ByeModel.h"
#include "ConnectionStatusModel.h"
#include "DeviceNameModel.h"
#include "EchoModel.h"
#include "IpAddressModel.h"
#include "MacAddressModel.h"
#include "MerrivoStatusModel.h"
#include "ModelBuilder.h"
#include "ModelTimings.h"
#include "NetSetupModel.h"
#include "ProductIdModel.h"
#include "ProtocolVersionModel.h"
#include "RssiModel.h"
#include "ScriptedSpeaker.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"
#include "SsidListModel.h"
#include "SsidModel.h"
#include "UpdateDeviceModel.h"
#include "WifiProfileModel.h"

#include <QProcess>
#include <QtTest>

namespace {
// Set in the environment of a child run of this executable that builds the models twice.
const char *const DOUBLE_BUILD_VARIABLE = "TILSO_TEST_BUILD_MODELS_TWICE";
} // namespace

// The model builder: the seventeen models, their order on the speaker's readiness, the Wi-Fi wiring and
// the one-build rule.
class tst_ModelBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void gettersNullBeforeBuild();
    void buildsEveryModel();
    void wifiChangeReachesDependentModelsInOrder();
    void earlierModelSendsFirstOnOneReady();
    void secondBuildIsFatal();

private:
    // Shared by every slot and deleted only in cleanupTestCase, so state carries from one slot to
    // the next.
    ModelBuilder *mBuilder = nullptr;
    ScriptedSpeaker *mSpeaker = nullptr;
};

void tst_ModelBuilder::initTestCase()
{
    mSpeaker = new ScriptedSpeaker;
    mBuilder = new ModelBuilder;
}

void tst_ModelBuilder::cleanupTestCase()
{
    delete mBuilder;
    delete mSpeaker;
}

void tst_ModelBuilder::gettersNullBeforeBuild()
{
    QVERIFY(!mBuilder->getEchoModel());
    QVERIFY(!mBuilder->getWifiProfileModel());
    QVERIFY(!mBuilder->getMerrivoStatusModel());
    QVERIFY(!mBuilder->getUpdateDeviceModel());
    QVERIFY(!mBuilder->getNetSetupModel());
    // Handing over the registry before (or without) a build skips the missing models.
    ModelBuilder unbuilt;
    unbuilt.setMerrivoManager(mSpeaker->manager());
}

void tst_ModelBuilder::buildsEveryModel()
{
    // The first build on this builder succeeds.
    QVERIFY(mBuilder->buildModels());
    const QList<QObject *> models = {mBuilder->getEchoModel().data(),
                                     mBuilder->getWifiProfileModel().data(),
                                     mBuilder->getDeviceNameModel().data(),
                                     mBuilder->getProductIdModel().data(),
                                     mBuilder->getSerialNumberModel().data(),
                                     mBuilder->getMacAddressModel().data(),
                                     mBuilder->getSoftwareVersionModel().data(),
                                     mBuilder->getProtocolVersionModel().data(),
                                     mBuilder->getMerrivoStatusModel().data(),
                                     mBuilder->getUpdateDeviceModel().data(),
                                     mBuilder->getConnectionStatusModel().data(),
                                     mBuilder->getSsidListModel().data(),
                                     mBuilder->getSsidModel().data(),
                                     mBuilder->getIpAddressModel().data(),
                                     mBuilder->getRssiModel().data(),
                                     mBuilder->getByeModel().data(),
                                     mBuilder->getNetSetupModel().data()};
    for (QObject *model : models) {
        QVERIFY(model);
        QVERIFY(!model->parent());
    }
    mBuilder->setMerrivoManager(mSpeaker->manager());
    // Handing over the manager reaches the models; two of them are checked here.
    QCOMPARE(mBuilder->getByeModel()->getMerrivoManager(), mSpeaker->manager());
    QCOMPARE(mBuilder->getEchoModel()->getMerrivoManager(), mSpeaker->manager());
}

void tst_ModelBuilder::wifiChangeReachesDependentModelsInOrder()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // The speaker's first requests after the plug-in: answered until the status reply joins it to Wi-Fi.
    for (int guard = 0; guard < 20 && mSpeaker->lastMethod() != QStringLiteral("GetStatus"); ++guard) {
        mSpeaker->answer(QStringLiteral("v"));
    }
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetStatus"));
    // A status reply that reports the speaker as joined. The same call with its last argument
    // false, further down, reports that it has left.
    mSpeaker->answerStatus(false, false, true);
    // Answers each follow-up request until an answer brings no new one. The cap of 20 keeps a
    // runaway exchange from hanging the test.
    for (int guard = 0; guard < 20; ++guard) {
        const int before = mSpeaker->sent().size();
        mSpeaker->answer(QStringLiteral("v"));
        if (mSpeaker->sent().size() == before) {
            break;
        }
    }
    QString ssid;
    // The SSID model must hold a value here, or leaving the network would have nothing to empty.
    QVERIFY(mBuilder->getSsidModel()->getSsid(ssid));
    QStringList order;
    connect(mBuilder->getSsidModel().data(), &SsidModel::sigNewSsid, this, [&] { order << "ssid"; });
    connect(mBuilder->getRssiModel().data(), &RssiModel::sigNewRssi, this, [&] { order << "rssi"; });
    connect(mBuilder->getIpAddressModel().data(), &IpAddressModel::sigNewIpAddress, this,
            [&] { order << "ip"; });
    // Leaving the network empties the three in the order of the wiring.
    QMetaObject::invokeMethod(mBuilder->getMerrivoStatusModel()->findChild<QTimer *>(
                                  QString::fromLatin1(ModelTimings::HEARTBEAT_TIMER_NAME)),
                              "timeout");
    // Firing the heartbeat timer makes the status model poll; a GetStatus request shows that it
    // did.
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetStatus"));
    mSpeaker->answerStatus(false, false, false);
    QCOMPARE(order, (QStringList{"ssid", "rssi", "ip"}));
}

void tst_ModelBuilder::earlierModelSendsFirstOnOneReady()
{
    mSpeaker->plugIn(); // a new speaker: the models that fetch at once wait for its method-call mode
    QVERIFY(mSpeaker->sent().isEmpty());
    MerrivoWifiProfile profile;
    profile.ssid = QStringLiteral("Net");
    profile.securityType = QStringLiteral("NONE");
    mBuilder->getWifiProfileModel()->addWifiProfile(profile);
    // The speaker is not yet in method-call mode, so the settings wait, queued, for its readiness.
    mBuilder->getWifiProfileModel()->sendSettingsToMerrivo();
    mSpeaker->enterMethodMode();
    // The profile model was created second, before the name, identity and status models.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("SetSSID=Net")});
}

void tst_ModelBuilder::secondBuildIsFatal()
{
    // A fatal message ends the process, so the double build runs in a child copy of this
    // executable. The parent checks the crash exit and the logged text.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(DOUBLE_BUILD_VARIABLE), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    // Allows the child up to 60000 ms to start, build and end.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(QString::fromLocal8Bit(child.readAllStandardError())
                .contains(QStringLiteral("ModelBuilder::buildModels called more than once.")));
}

// A hand-written main instead of QTEST_GUILESS_MAIN, so the child run can take the double-build
// branch before any test runs.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(DOUBLE_BUILD_VARIABLE)) {
        ModelBuilder first;
        first.buildModels();
        ModelBuilder second;
        // The second build is expected to end the process, so the return below is reached only if
        // the rule is not enforced.
        second.buildModels();
        return 0;
    }
    tst_ModelBuilder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ModelBuilder.moc"
