/*
 * Runs UpdateDeviceModel against a ScriptedSpeaker that is created, plugged in and put into
 * method-call mode before every test and deleted after it. Each test calls a model method, answers
 * the request the speaker recorded, and then checks the method names written, the spied signals,
 * or mReports. mReports collects every sigUpdateStatus as "status:percent". The silence timer is
 * looked up by its object name under the model, so tests can read its interval and state, or
 * expire it by hand. An update is GetRbtTm followed by DoWifiUp, a restart is Reboot with a
 * console-command fallback, and a status poll is GetUpSts.
 */
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"
#include "UpdateDeviceModel.h"

#include <QSignalSpy>
#include <QtTest>

// The software update model: the update and restart sequences, the status texts with their synthetic
// 100 % steps and failure reasons, and the silence timer.
class tst_UpdateDeviceModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void updateSequence();
    void statusReplies_data();
    void statusReplies();
    void failureReasons_data();
    void failureReasons();
    void failedAnswerKeepsLastStatus();
    void statusRequestRefusedUntilAnswerEndsIt();
    void rebootTimeSetsSilence_data();
    void rebootTimeSetsSilence();
    void rebootFallsBackToConsoleCommand();
    void rebootAccepted();
    void freshUpdateStartsFromIdle();
    void speakerAwayDuringRestart();

private:
    // Builds the element reply that a status poll expects, with the text in sts and the percentage
    // in pct. The percentage is formatted as an int, so a negative value reaches the model
    // unchanged.
    void answerStatus(const QString &text, int percent)
    {
        mSpeaker->answerElements(QStringLiteral("<sts>%1</sts><pct>%2</pct>").arg(text).arg(percent));
    }
    // Finds the timer by its object name, so the model must own a child with that name from
    // construction on; rebootTimeSetsSilence reads it before any call.
    QTimer *silence() const
    {
        return mModel->findChild<QTimer *>(QString::fromLatin1(ModelTimings::SILENCE_TIMER_NAME));
    }

    ScriptedSpeaker *mSpeaker = nullptr;
    UpdateDeviceModel *mModel = nullptr;
    // One entry per sigUpdateStatus: the enum's integer value, a colon and the percentage, e.g.
    // "3:40" for a loading reply of 40 %.
    QStringList mReports;
};

void tst_UpdateDeviceModel::init()
{
    // Registers UpdateStatus with the meta-type system, so signals carrying it can be connected
    // and spied on by type.
    qRegisterMetaType<UpdateDeviceModel::UpdateStatus>();
    mSpeaker = new ScriptedSpeaker;
    mModel = new UpdateDeviceModel;
    mModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    // Requests are written only while the link is in method-call mode, so each test starts with
    // the first request going out at once.
    mSpeaker->enterMethodMode();
    mReports.clear();
    connect(mModel, &UpdateDeviceModel::sigUpdateStatus, this,
            [this](UpdateDeviceModel::UpdateStatus status, uint percent) {
                mReports << QStringLiteral("%1:%2").arg(static_cast<int>(status)).arg(percent);
            });
}

void tst_UpdateDeviceModel::cleanup()
{
    // The model goes first, while the speaker whose manager it was given still exists.
    delete mModel;
    delete mSpeaker;
}

void tst_UpdateDeviceModel::updateSequence()
{
    QSignalSpy rebootTime(mModel, &UpdateDeviceModel::sigRebootTimeUpdate);
    QSignalSpy started(mModel, &UpdateDeviceModel::sigUpdateDeviceStarted);
    // The update writes GetRbtTm first. The answer "40" is announced once as a reboot time of 40,
    // and the following empty acknowledgement of DoWifiUp emits sigUpdateDeviceStarted.
    mModel->updateDevice();
    mSpeaker->answer(QStringLiteral("40"));
    QCOMPARE(rebootTime.count(), 1);
    QCOMPARE(rebootTime.first().first().toUInt(), 40u);
    mSpeaker->answer();
    QCOMPARE(mSpeaker->sent(), (QStringList{"GetRbtTm", "DoWifiUp"}));
    QCOMPARE(started.count(), 1);
    // Accepted: a new update may be asked for.
    mModel->updateDevice();
    // Once DoWifiUp is acknowledged the sequence is over, so a second updateDevice writes GetRbtTm
    // again instead of being refused.
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetRbtTm"));
}

void tst_UpdateDeviceModel::statusReplies_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QStringList>("reports"); // status:percent

    // A move from loading (3) to installing (4) below 100 % adds a 3:100 report in between. The
    // second row shows that this step is left out when the last loading reply already said 100.
    QTest::newRow("loading 40, installing 10")
        << QStringList{"loading", "installing"} << QList<int>{40, 10} << QStringList{"3:40", "3:100", "4:10"};
    QTest::newRow("loading 100, installing")
        << QStringList{"loading", "installing"} << QList<int>{100, 5} << QStringList{"3:100", "4:5"};
    // The same applies between installing (4) and updated (5): 80 % gives the extra 4:100 step,
    // while 100 % gives none.
    QTest::newRow("installing 80, updated")
        << QStringList{"installing", "updated"} << QList<int>{80, 0} << QStringList{"4:80", "4:100", "5:0"};
    QTest::newRow("installing 100, updated")
        << QStringList{"installing", "updated"} << QList<int>{100, 0} << QStringList{"4:100", "5:0"};
    // The other recognised texts report 0, 1 and 2 with the percentage as given, and get no
    // synthetic step.
    QTest::newRow("idle, checking, noupdate") << QStringList{"idle", "checking", "noupdate"}
                                              << QList<int>{0, 0, 0} << QStringList{"0:0", "1:0", "2:0"};
    // "Loading" with a capital L is not recognised, so no report is emitted at all.
    QTest::newRow("unknown text") << QStringList{"Loading"} << QList<int>{3} << QStringList{};
    // A negative percentage counts as 0, also for the synthetic 100 % step.
    QTest::newRow("loading -5, installing 10")
        << QStringList{"loading", "installing"} << QList<int>{-5, 10} << QStringList{"3:0", "3:100", "4:10"};
    QTest::newRow("installing -1, updated")
        << QStringList{"installing", "updated"} << QList<int>{-1, 0} << QStringList{"4:0", "4:100", "5:0"};
}

void tst_UpdateDeviceModel::statusReplies()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, percents);
    QFETCH(QStringList, reports);
    // Each text gets its own poll before its answer, because the model refuses a second poll while
    // one is outstanding.
    for (int i = 0; i < texts.size(); ++i) {
        mModel->getUpdateDeviceStatus();
        answerStatus(texts.at(i), percents.at(i));
    }
    QCOMPARE(mReports, reports);
}

void tst_UpdateDeviceModel::failureReasons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("low bat") << "low bat" << int(UPDATE_FAILURE_CODE_LOW_BATTERY);
    QTest::newRow("no net") << "no net" << int(UPDATE_FAILURE_CODE_NO_NETWORK);
    QTest::newRow("dl failed") << "dl failed" << int(UPDATE_FAILURE_CODE_DOWNLOAD_FAILED);
    QTest::newRow("failed") << "failed" << int(UPDATE_FAILURE_CODE_FAILED);
    QTest::newRow("recovery") << "recovery" << int(UPDATE_FAILURE_CODE_RECOVERY);
}

void tst_UpdateDeviceModel::failureReasons()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    // A receiver of the announcement reads the reason at once, as the update-unsuccessful page does.
    MerrivoUpdateFailureCodes announcedReason = UPDATE_FAILURE_CODE_NONE;
    unsigned announcedNumber = 0;
    // Reading the reason inside the signal handler shows that the reason and its number are stored
    // before sigUpdateStatus is emitted.
    connect(mModel, &UpdateDeviceModel::sigUpdateStatus, this, [&](UpdateDeviceModel::UpdateStatus, uint) {
        mModel->getUpdateFailureReason(announcedReason, announcedNumber);
    });
    mModel->getUpdateDeviceStatus();
    answerStatus(QStringLiteral("loading"), 40);
    mModel->getUpdateDeviceStatus();
    answerStatus(text, 17);
    // A failure text reports status 6 and carries the reply's percentage, here 17, which is also
    // returned as the failure number.
    QCOMPARE(mReports, (QStringList{"3:40", "6:17"}));
    QCOMPARE(int(announcedReason), code);
    QCOMPARE(announcedNumber, 17u);
    MerrivoUpdateFailureCodes reason = UPDATE_FAILURE_CODE_NONE;
    unsigned number = 0;
    mModel->getUpdateFailureReason(reason, number);
    QCOMPARE(int(reason), code);
    QCOMPARE(number, 17u);
}

void tst_UpdateDeviceModel::failedAnswerKeepsLastStatus()
{
    mModel->getUpdateDeviceStatus();
    answerStatus(QStringLiteral("no net"), 12);
    mModel->getUpdateDeviceStatus();
    mSpeaker->answerRet(QStringLiteral("error"));
    mModel->getUpdateDeviceStatus();
    mSpeaker->timeOut();
    // The time-out's resend is held while the link probes and written when method-call mode
    // returns; the answer further down answers that resend.
    mSpeaker->enterMethodMode();
    MerrivoUpdateFailureCodes reason = UPDATE_FAILURE_CODE_NONE;
    unsigned number = 0;
    mModel->getUpdateFailureReason(reason, number);
    // Neither the error answer nor the time-out replaced the reason stored from the "no net"
    // reply.
    QCOMPARE(reason, UPDATE_FAILURE_CODE_NO_NETWORK);
    QCOMPARE(number, 12u);
    // A lost answer keeps the last percent, so the synthetic step still comes.
    answerStatus(QStringLiteral("loading"), 60);
    mModel->getUpdateDeviceStatus();
    mSpeaker->timeOut();
    mSpeaker->enterMethodMode();
    answerStatus(QStringLiteral("installing"), 1);
    // mid(1) skips the 6:12 report of the "no net" reply.
    QCOMPARE(mReports.mid(1), (QStringList{"3:60", "3:100", "4:1"}));
}

void tst_UpdateDeviceModel::statusRequestRefusedUntilAnswerEndsIt()
{
    MessageCapture capture;
    mModel->getUpdateDeviceStatus();
    mModel->getUpdateDeviceStatus();
    // Only the first poll is written; the second is refused with the warning checked next.
    QCOMPARE(mSpeaker->sent().size(), 1);
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral(
        "getUpdateDeviceStatus  called before have sent previous update status. Ignoring request.")));
    // A time-out resends the request: it is still outstanding, and a second one is not queued behind it.
    mSpeaker->timeOut();
    // After the time-out the poll is refused again, because the resend counts as the same
    // outstanding request.
    mModel->getUpdateDeviceStatus();
    mSpeaker->enterMethodMode();
    answerStatus(QStringLiteral("checking"), 0);
    // The original GetUpSts and its resend; the refused call added nothing.
    QCOMPARE(mSpeaker->sent(), (QStringList{"GetUpSts", "GetUpSts"}));
    mModel->getUpdateDeviceStatus();
    // The answer ended the request, so the next poll goes out and makes three.
    QCOMPARE(mSpeaker->sent().size(), 3);
}

void tst_UpdateDeviceModel::rebootTimeSetsSilence_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("interval");
    // The interval follows the reboot time answer: 40 s gives 120000 ms. Text that is not a number
    // and 0 both leave the 60000 ms default, and 4000000 is capped at 600000 ms.
    QTest::newRow("40 s") << "40" << 120000;
    QTest::newRow("not a number counts as unknown") << "soon" << 60000;
    QTest::newRow("0 counts as unknown") << "0" << 60000;
    QTest::newRow("huge: bounded") << "4000000" << 600000;
}

void tst_UpdateDeviceModel::rebootTimeSetsSilence()
{
    QFETCH(QString, seconds);
    QFETCH(int, interval);
    // The default interval, before any reboot time is known.
    QCOMPARE(silence()->interval(), 60000);
    mModel->updateDevice();
    mSpeaker->answer(seconds);
    QCOMPARE(silence()->interval(), interval);
    QVERIFY(silence()->isSingleShot());
}

void tst_UpdateDeviceModel::rebootFallsBackToConsoleCommand()
{
    QSignalSpy started(mModel, &UpdateDeviceModel::sigRebootDeviceStarted);
    mModel->rebootDevice();
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("Reboot"));
    // Refused as an unknown method, Reboot is followed by a console command, written as a second
    // entry.
    mSpeaker->answerRet(QStringLiteral("unknownmethod"));
    // The console command is raw text, not a method call, and awaits no answer.
    QCOMPARE(mSpeaker->sent().size(), 2);
    QCOMPARE(mSpeaker->lastMethod(), QString());
    // The fallback does not emit sigRebootDeviceStarted.
    QCOMPARE(started.count(), 0);
    mModel->getUpdateDeviceStatus();
    // The poll goes out at once, so the console command left no request outstanding.
    QCOMPARE(mSpeaker->lastMethod(), QStringLiteral("GetUpSts"));
}

void tst_UpdateDeviceModel::rebootAccepted()
{
    QSignalSpy started(mModel, &UpdateDeviceModel::sigRebootDeviceStarted);
    MessageCapture capture;
    mModel->rebootDevice();
    // Refused with the warning below, because the first Reboot has not been answered.
    mModel->rebootDevice();
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral("rebootDevice  called before have sent")));
    mSpeaker->answer();
    // The one acknowledgement emits the started signal once, and only one Reboot went out.
    QCOMPARE(started.count(), 1);
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("Reboot")});
}

void tst_UpdateDeviceModel::freshUpdateStartsFromIdle()
{
    mModel->getUpdateDeviceStatus();
    answerStatus(QStringLiteral("installing"), 80);
    // A new update starts the status tracking from idle. Installing at 80 % followed by updated
    // therefore adds no 4:100 step, unlike the same pair in statusReplies.
    mModel->updateDevice();
    mSpeaker->answer(QStringLiteral("30"));
    mSpeaker->answer();
    mModel->getUpdateDeviceStatus();
    answerStatus(QStringLiteral("updated"), 0);
    QCOMPARE(mReports, (QStringList{"4:80", "5:0"}));
}

void tst_UpdateDeviceModel::speakerAwayDuringRestart()
{
    QSignalSpy lost(mModel, &UpdateDeviceModel::sigUpdateLostMerrivo);
    mSpeaker->unplug();
    // With no speaker, a poll starts the silence timer instead of writing anything.
    mModel->getUpdateDeviceStatus();
    QVERIFY(silence()->isActive());
    // Reset: the next poll is accepted (and finds no connection again).
    mModel->getUpdateDeviceStatus();
    mSpeaker->plugIn();
    // A speaker coming back stops the silence timer.
    QVERIFY(!silence()->isActive());
    mSpeaker->unplug();
    mModel->getUpdateDeviceStatus();
    // Letting the timer run out announces the lost speaker once.
    ScriptedSpeaker::expire(silence());
    QCOMPARE(lost.count(), 1);
}

QTEST_GUILESS_MAIN(tst_UpdateDeviceModel)
#include "tst_UpdateDeviceModel.moc"
