/*
 * Drives ConnectionStatusPoller over a ConnectionStatusModel, with a ScriptedSpeaker as the
 * device. Each transition signal is recorded in mEvents as a short word. Tests compare these
 * words, the GetWifiSts requests sent and the state of the poller's two child timers. The timers
 * are found by object name and fired by hand, so no test waits in real time. init attaches the
 * model to the speaker's manager, plugs the speaker in and puts it in method mode before it builds
 * the poller. Requests are therefore sent as soon as they are made.
 */
#include "ConnectionStatusModel.h"
#include "ConnectionStatusPoller.h"
#include "LogCapture.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"

#include <QtTest>

// The Wi-Fi connection status model and its poller: status texts, polling, transition signals, the
// retry rule and the fail-safe.
class tst_ConnectionStatusPoller : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void reportSequences_data();
    void reportSequences();
    void cancellingAndDisconnectingRestartFailSafe_data();
    void cancellingAndDisconnectingRestartFailSafe();
    void startPollingWhilePolling();
    void reportAfterStopIsIgnored();
    void answerThatEndsRequestAllowsNextPoll_data();
    void answerThatEndsRequestAllowsNextPoll();
    void rejectedMethodIsResentAtOnce();
    void pollWhileOutstandingIsRefused();
    void failSafeExpiry();
    void noSpeakerKeepsRequestQueued();

private:
    QTimer *pollTimer() const
    {
        // Found by the name in ModelTimings; if the timer is renamed without changing that
        // constant, findChild returns nullptr and the tests crash.
        return mPoller->findChild<QTimer *>(QString::fromLatin1(ModelTimings::POLL_TIMER_NAME));
    }
    QTimer *failSafe() const
    {
        return mPoller->findChild<QTimer *>(QString::fromLatin1(ModelTimings::FAIL_SAFE_TIMER_NAME));
    }
    // Emits timeout through the meta-object, so the poll handler runs at once, even if the timer
    // is stopped.
    void tick() { QMetaObject::invokeMethod(pollTimer(), "timeout"); }

    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<ConnectionStatusModel> mModel;
    ConnectionStatusPoller *mPoller = nullptr;
    // Transition signals in arrival order, using the poller's own spelling ("canceling").
    QStringList mEvents;
};

void tst_ConnectionStatusPoller::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel.reset(new ConnectionStatusModel);
    mModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mPoller = new ConnectionStatusPoller;
    mPoller->setConnectionStatusModel(mModel);
    mEvents.clear();
    connect(mPoller, &ConnectionStatusPoller::sigTransitionToReconnecting, this,
            [this] { mEvents << "reconnecting"; });
    connect(mPoller, &ConnectionStatusPoller::sigTransitionToConnecting, this,
            [this] { mEvents << "connecting"; });
    connect(mPoller, &ConnectionStatusPoller::sigTransitionToConnected, this,
            [this] { mEvents << "connected"; });
    connect(mPoller, &ConnectionStatusPoller::sigTransitionToCanceling, this,
            [this] { mEvents << "canceling"; });
    connect(mPoller, &ConnectionStatusPoller::sigTransitionToDisconnected, this,
            [this] { mEvents << "disconnected"; });
    connect(mPoller, &ConnectionStatusPoller::sigFailSafeTimerExpired, this,
            [this] { mEvents << "failsafe"; });
}

void tst_ConnectionStatusPoller::cleanup()
{
    // The poller is deleted first, while the model and speaker it uses still exist.
    delete mPoller;
    mModel.reset();
    delete mSpeaker;
}

void tst_ConnectionStatusPoller::reportSequences_data()
{
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("stillPolling");

    // A repeated "connecting" is not signalled again, and reaching "connected" stops both timers.
    QTest::newRow("connecting twice, then connected") << QStringList{"connecting", "connecting", "connected"}
                                                      << QStringList{"connecting", "connected"} << false;
    // "disconnecting" gives no signal of its own; only "disconnected" does, and it ends polling.
    QTest::newRow("disconnecting, then disconnected")
        << QStringList{"connecting", "disconnecting", "disconnected"}
        << QStringList{"connecting", "disconnected"} << false;
    // Cancelling keeps both timers running, since the connection attempt is not over.
    QTest::newRow("cancelling after connecting") << QStringList{"connecting", "cancelling", "cancelling"}
                                                 << QStringList{"connecting", "canceling"} << true;
    QTest::newRow("reconnecting") << QStringList{"reconnecting", "connected"}
                                  << QStringList{"reconnecting", "connected"} << false;
    // "Connected" is not a known status and gives no signal; only the lower-case reply counts.
    QTest::newRow("letter case differs: no signal")
        << QStringList{"Connected", "connected"} << QStringList{"connected"} << false;
}

void tst_ConnectionStatusPoller::reportSequences()
{
    QFETCH(QStringList, replies);
    QFETCH(QStringList, events);
    QFETCH(bool, stillPolling);

    mPoller->startPolling();
    // The first request goes out during startPolling, not on the first tick.
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("GetWifiSts")}); // asked at once
    // Polls every 5000 ms with a precise timer; the fail-safe allows 180000 ms, three minutes.
    QCOMPARE(pollTimer()->interval(), 5000);
    QCOMPARE(pollTimer()->timerType(), Qt::PreciseTimer);
    QCOMPARE(failSafe()->interval(), 180000);
    for (int i = 0; i < replies.size(); ++i) {
        if (i > 0) {
            tick();
        }
        // Exactly one new request per tick shows each answer ended the request before it.
        QCOMPARE(mSpeaker->sent().size(), i + 1);
        mSpeaker->answer(replies.at(i));
    }
    QCOMPARE(mEvents, events);
    QCOMPARE(pollTimer()->isActive(), stillPolling);
    QCOMPARE(failSafe()->isActive(), stillPolling);
}

void tst_ConnectionStatusPoller::cancellingAndDisconnectingRestartFailSafe_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("cancelling") << "cancelling" << QStringList{"canceling"};
    QTest::newRow("disconnecting") << "disconnecting" << QStringList{};
}

void tst_ConnectionStatusPoller::cancellingAndDisconnectingRestartFailSafe()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, events);
    mPoller->startPolling();
    mSpeaker->answer(QStringLiteral("connecting"));
    // Stopping the fail-safe lets the assertion below prove that the next reply starts it again.
    failSafe()->stop(); // stands for a fail-safe that has nearly run out
    tick();
    mSpeaker->answer(reply);
    QVERIFY(failSafe()->isActive());
    QCOMPARE(mEvents, QStringList{"connecting"} + events);
}

void tst_ConnectionStatusPoller::startPollingWhilePolling()
{
    mPoller->startPolling();
    mSpeaker->answer(QStringLiteral("connecting"));
    // A second start while polling asks again at once (two requests), but the last status is kept,
    // so the same report is not repeated.
    mPoller->startPolling();
    QCOMPARE(mSpeaker->sent().size(), 2);
    mSpeaker->answer(QStringLiteral("connecting"));
    // The last status was kept: the same report is not signalled again.
    QCOMPARE(mEvents, QStringList{"connecting"});
    mPoller->stopPolling();
    // Stopping forgets the last status, so "connecting" is signalled again after a restart.
    mPoller->startPolling();
    mSpeaker->answer(QStringLiteral("connecting"));
    QCOMPARE(mEvents, (QStringList{"connecting", "connecting"}));
}

void tst_ConnectionStatusPoller::reportAfterStopIsIgnored()
{
    mPoller->startPolling();
    mPoller->stopPolling();
    mSpeaker->answer(QStringLiteral("connected"));
    QVERIFY(mEvents.isEmpty());
    // Even a direct tick after stopping sends nothing.
    tick();
    QCOMPARE(mSpeaker->sent().size(), 1);
}

void tst_ConnectionStatusPoller::answerThatEndsRequestAllowsNextPoll_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ret");
    // An unknown text with "ok", a "busy" or an "error" each end the request without a signal, so
    // the next tick may ask again.
    QTest::newRow("unknown text") << "Connected"
                                  << "ok";
    QTest::newRow("busy") << ""
                          << "busy";
    QTest::newRow("error") << ""
                           << "error";
}

void tst_ConnectionStatusPoller::answerThatEndsRequestAllowsNextPoll()
{
    QFETCH(QString, value);
    QFETCH(QString, ret);
    mPoller->startPolling();
    mSpeaker->answer(value, ret);
    QCOMPARE(mSpeaker->sent().size(), 1);
    tick();
    QCOMPARE(mSpeaker->sent().size(), 2);
    mSpeaker->answer(QStringLiteral("connected"));
    QCOMPARE(mEvents, QStringList{"connected"});
}

void tst_ConnectionStatusPoller::rejectedMethodIsResentAtOnce()
{
    MessageCapture capture;
    mPoller->startPolling();
    // The "unknownmethod" reply makes the poller resend the same request at once and log a
    // warning.
    mSpeaker->answerRet(QStringLiteral("unknownmethod"));
    QCOMPARE(mSpeaker->sent(), (QStringList{"GetWifiSts", "GetWifiSts"}));
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral("Retrying failed request.")));
    // After the speaker times out and re-enters method mode, the request is sent a third time.
    mSpeaker->timeOut();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->sent().size(), 3);
}

void tst_ConnectionStatusPoller::pollWhileOutstandingIsRefused()
{
    mPoller->startPolling();
    MessageCapture capture;
    // A tick while a request is unanswered sends nothing and only warns.
    tick();
    QCOMPARE(mSpeaker->sent().size(), 1);
    QVERIFY(capture.warnings().join('\n').contains(
        QStringLiteral("called before have sent previous connection status. Ignoring request.")));
}

void tst_ConnectionStatusPoller::failSafeExpiry()
{
    LogCapture log;
    mPoller->startPolling();
    // Expiry emits the fail-safe signal, stops polling and logs the loss of contact once.
    ScriptedSpeaker::expire(failSafe());
    QCOMPARE(mEvents, QStringList{"failsafe"});
    QVERIFY(!pollTimer()->isActive());
    QCOMPARE(
        log.count(QStringLiteral(
            "ConnectionStatusPoller fail-safe timer expired. lost contact with device during connection.")),
        1);
    // The model was reset: the late answer is ignored and a new poll is accepted.
    mSpeaker->answer(QStringLiteral("connected"));
    mPoller->startPolling();
    // The new poll is sent, so the model no longer counts the first request as outstanding.
    QCOMPARE(mSpeaker->sent().size(), 2);
}

void tst_ConnectionStatusPoller::noSpeakerKeepsRequestQueued()
{
    mSpeaker->unplug();
    MessageCapture capture;
    // With no speaker the request cannot be sent; a warning is logged, but the request stays
    // queued.
    mPoller->startPolling();
    QVERIFY(capture.messages(QtWarningMsg)
                .contains(QStringLiteral(
                    "ConnectionStatusModel::processResultOfRequest. Unrecognized status code. status = 2")));
    mSpeaker->plugIn();
    // Plugging in alone is not enough; the queued request goes out only in method mode.
    QVERIFY(mSpeaker->sent().isEmpty());
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("GetWifiSts")});
    mSpeaker->answer(QStringLiteral("connected"));
    QCOMPARE(mEvents, QStringList{"connected"});
}

QTEST_GUILESS_MAIN(tst_ConnectionStatusPoller)
#include "tst_ConnectionStatusPoller.moc"
