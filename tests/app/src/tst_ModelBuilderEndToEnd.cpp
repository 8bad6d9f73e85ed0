/*
 * A single test drives the whole stack. It uses a SpeakerSimulator that answers canned replies per
 * method name, and a SerialPortConnection opened on the simulator's slave path and handed to
 * MerrivoManager. ModelBuilder's models get that manager, and the network setup screen manager
 * learns of the active speaker through sigNewActiveMerrivo. Replies travel through a real port and
 * the event loop, so every wait is a QTRY check bounded by TestWaits::EVENT_MS. The update phase
 * links UpdateDeviceController to UpdateStatusPoller and steps the poller by changing the
 * simulator's GetUpSts reply and then invoking the poll timer's timeout.
 */
#include "DeviceNameModel.h"
#include "MerrivoManager.h"
#include "MerrivoStatusModel.h"
#include "ModelBuilder.h"
#include "ModelTimings.h"
#include "NetworkSetupScreenManager.h"
#include "SerialPortConnection.h"
#include "SpeakerSimulator.h"
#include "SsidListModel.h"
#include "TestWaits.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"
#include "UpdateStatusPoller.h"
#include "WifiProfileModel.h"

#include <QSignalSpy>
#include <QtTest>

// The built models over the real link and proxy, with a simulated speaker on a pseudo-terminal: a WPA2
// Connect from the network selection screen's manager, then a software update to its end.
class tst_ModelBuilderEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void connectThenUpdate();

private:
    // Shorthand for the simulator's okReply, used for every canned reply here.
    static QByteArray reply(const QString &method, const QByteArray &values)
    {
        return SpeakerSimulator::okReply(method, values);
    }
};

void tst_ModelBuilderEndToEnd::connectThenUpdate()
{
    SpeakerSimulator sim;
    QVERIFY(sim.isValid());
    // The canned replies are set before the connection exists, so the models' first requests are
    // answered as soon as the speaker appears.
    sim.setReply(QStringLiteral("GetDevName"), reply(QStringLiteral("GetDevName"), "<val>Speaker</val>"));
    sim.setReply(QStringLiteral("GetAPs"),
                 reply(QStringLiteral("GetAPs"), "<ssid>Home Net</ssid><q>80</q><c>6</c><s>wpa2aes</s>"));
    sim.setReply(QStringLiteral("GetStatus"),
                 reply(QStringLiteral("GetStatus"),
                       "<batt>ok</batt><updating>0</updating><wificonn>1</wificonn><bcready>1</bcready>"));
    sim.setReply(QStringLiteral("GetRbtTm"), reply(QStringLiteral("GetRbtTm"), "<val>40</val>"));

    MerrivoManager manager;
    ModelBuilder builder;
    QVERIFY(builder.buildModels());
    NetworkSetupScreenManager setup;
    // Connected before the manager gets a connection, so the setup screen manager hears about the
    // active speaker.
    QObject::connect(&manager, &MerrivoManager::sigNewActiveMerrivo, &setup,
                     &NetworkSetupScreenManager::newActiveMerrivo);
    setup.setModels(builder.getDeviceNameModel(), builder.getSsidListModel(), builder.getWifiProfileModel());
    // Given after setModels, so the models that the setup manager holds are the ones attached to
    // this manager.
    builder.setMerrivoManager(&manager);

    QSharedPointer<SerialPortConnection> connection(new SerialPortConnection(sim.slavePath()));
    QVERIFY(connection->open());
    manager.connectionAdded(connection);

    // The name and the network list arrive.
    QTRY_VERIFY_WITH_TIMEOUT(setup.isFetchedDataReady(), TestWaits::EVENT_MS);
    QCOMPARE(setup.getDeviceName(), QStringLiteral("Speaker"));
    QCOMPARE(setup.getSsidList().size(), 1);

    // Connect with the current name and a WPA2 profile.
    QSignalSpy acknowledged(&setup, &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck);
    // Drops earlier traffic, so only the messages caused by the Connect below are scanned.
    sim.clearReceived();
    QString name = QStringLiteral("Speaker");
    MerrivoWifiProfile profile;
    profile.ssid = QStringLiteral("Home Net");
    profile.securityType = QStringLiteral("WPAPSK");
    profile.cipher = QStringLiteral("AES");
    profile.key = QStringLiteral("correct horse");
    setup.setDeviceName(name);
    setup.saveWifiProfileAndSendToMerrivo(profile);
    QTRY_COMPARE_WITH_TIMEOUT(acknowledged.count(), 1, TestWaits::EVENT_MS);
    QList<QByteArray> profileCalls;
    for (const QByteArray &message : sim.receivedMessages()) {
        // Keeps only setter calls and the final NetCfgFin, because other requests such as status
        // polls may interleave with them.
        if (message.contains("<name>Set") || message.contains("<name>NetCfgFin")) {
            profileCalls << message;
        }
    }
    // The WPA2 profile goes out as SSID, security, cipher and passphrase, then the finishing call,
    // in that order.
    QCOMPARE(profileCalls.size(), 5);
    QVERIFY(profileCalls.at(0).contains("<name>SetSSID</name><val>Home Net</val>"));
    QVERIFY(profileCalls.at(1).contains("<name>SetSecurity</name><val>WPAPSK</val>"));
    QVERIFY(profileCalls.at(2).contains("<name>SetCipher</name><val>AES</val>"));
    QVERIFY(profileCalls.at(3).contains("<name>SetPassphrase</name><val>correct horse</val>"));
    QVERIFY(profileCalls.at(4).contains("<name>NetCfgFin</name>"));

    // The update: the speaker is joined (its status says so), so it starts at once.
    QTRY_COMPARE_WITH_TIMEOUT(builder.getMerrivoStatusModel()->getMerrivoWifiConnectedStatus(),
                              WIFI_STATUS_CONNECTED, TestWaits::EVENT_MS);
    UpdateDeviceController controller;
    controller.setUpdateDeviceModel(builder.getUpdateDeviceModel());
    controller.setMerrivoStatusModel(builder.getMerrivoStatusModel());
    UpdateStatusPoller poller;
    poller.setUpdateDeviceModel(builder.getUpdateDeviceModel());
    poller.setMerrivoStatusModel(builder.getMerrivoStatusModel());
    QObject::connect(&controller, &UpdateDeviceController::sigUpdateDeviceStarted, &poller,
                     &UpdateStatusPoller::startPolling);
    QStringList events;
    QObject::connect(&poller, &UpdateStatusPoller::sigTransitionToCheckng, [&] { events << "checking"; });
    QObject::connect(&poller, &UpdateStatusPoller::sigTransitionToLoading,
                     [&](uint p) { events << QStringLiteral("loading %1").arg(p); });
    QObject::connect(&poller, &UpdateStatusPoller::sigTransitionToInstallng,
                     [&](uint p) { events << QStringLiteral("installing %1").arg(p); });
    QObject::connect(&poller, &UpdateStatusPoller::sigTransitionToUpdated, [&] { events << "updated"; });
    QObject::connect(&poller, &UpdateStatusPoller::sigFailSafeTimerExpired, [&] { events << "failsafe"; });

    // Sends DoWifiUp. The controller's started signal then starts the poller through the
    // connection made above.
    controller.softwareUpdate();
    QTimer *pollTimer = poller.findChild<QTimer *>(QString::fromLatin1(ModelTimings::POLL_TIMER_NAME));
    // An active poll timer shows that the start signal has reached the poller.
    QTRY_VERIFY_WITH_TIMEOUT(pollTimer->isActive(), TestWaits::EVENT_MS);
    QVERIFY(sim.receivedMessages().join().contains("<name>DoWifiUp</name>"));

    const QList<QPair<QByteArray, QString>> steps = {{"<sts>checking</sts><pct>0</pct>", "checking"},
                                                     {"<sts>loading</sts><pct>50</pct>", "loading 50"},
                                                     {"<sts>installing</sts><pct>80</pct>", "installing 80"},
                                                     {"<sts>updated</sts><pct>0</pct>", "updated"}};
    // Each step swaps the GetUpSts reply, then triggers one poll directly instead of waiting out
    // the timer's interval.
    for (const auto &step : steps) {
        sim.setReply(QStringLiteral("GetUpSts"), reply(QStringLiteral("GetUpSts"), step.first));
        QMetaObject::invokeMethod(pollTimer, "timeout");
        QTRY_VERIFY_WITH_TIMEOUT(events.contains(step.second), TestWaits::EVENT_MS);
    }
    // The model's synthetic 100 % steps show as 99 % first, then the poller's own 100 % steps follow.
    QCOMPARE(events, (QStringList{"checking", "loading 50", "loading 99", "loading 100", "installing 80",
                                  "installing 99", "installing 100", "updated"}));
    // The poller stops once it reports the updated state.
    QVERIFY(!pollTimer->isActive());

    // Removes the connection by name while the simulator is still alive.
    manager.connectionDeleted(connection->getConnectionName());
}

QTEST_GUILESS_MAIN(tst_ModelBuilderEndToEnd)
#include "tst_ModelBuilderEndToEnd.moc"
