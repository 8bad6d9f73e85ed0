/*
 * Tests for ByeModel against a ScriptedSpeaker: sendBye sends Bye and arms a 100 ms bye timer, and
 * byeDone must be emitted exactly once, whether a reply of any status, a time-out, the timer
 * running out or an unplugged speaker ends it. After a reply the proxy announces only
 * readyInShutdownMode; a request still pending when Bye goes out never reaches its handler, and
 * without a manager the bye ends at once.
 */
#include "ByeModel.h"
#include "LogCapture.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"

#include <QSignalSpy>
#include <QtTest>

// The goodbye: shutdown mode, Bye dropping an outstanding request, and the three ways it ends.
class tst_ByeModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doneOnTheReply_data();
    void doneOnTheReply();
    void doneAfterTheWaitWithoutSpeaker();
    void doneWhenSpeakerRemoved();
    void secondSendByeDoesNothing();
    void byeDropsOutstandingRequest();
    void noManagerEndsAtOnce();

private:
    // Found by its ModelTimings name; a rename makes findChild return nullptr.
    QTimer *byeTimer() const
    {
        return mModel->findChild<QTimer *>(QString::fromLatin1(ModelTimings::BYE_TIMER_NAME));
    }

    ScriptedSpeaker *mSpeaker = nullptr;
    ByeModel *mModel = nullptr;
};

namespace {
// Counts getModeResponse calls, to show that a GetMode pending when Bye goes out never reaches its
// handler.
class Bystander : public DefaultMerrivoResponseHandler
{
public:
    void getModeResponse(MerrivoResponseStatus, QString &) override { ++calls; }
    int calls = 0;
};
} // namespace

void tst_ByeModel::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel = new ByeModel;
    mModel->setMerrivoManager(mSpeaker->manager());
}

void tst_ByeModel::cleanup()
{
    delete mModel;
    delete mSpeaker;
}

// Each row gives the reply status, whether the speaker times out instead, and the log lines
// expected: only the time-out writes the shutting-down line.
void tst_ByeModel::doneOnTheReply_data()
{
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<int>("logLines");
    QTest::newRow("ok") << "ok" << false << 0;
    QTest::newRow("error status ends it as well") << "error" << false << 0;
    QTest::newRow("time-out") << "" << true << 1;
}

void tst_ByeModel::doneOnTheReply()
{
    QFETCH(QString, ret);
    QFETCH(bool, timeOut);
    QFETCH(int, logLines);
    LogCapture log;
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QSignalSpy ready(mSpeaker->proxy().data(), &MerrivoProxy::ready);
    QSignalSpy readyInShutdown(mSpeaker->proxy().data(), &MerrivoProxy::readyInShutdownMode);
    QSignalSpy done(mModel, &ByeModel::byeDone);
    mModel->sendBye();
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("Bye")});
    QVERIFY(byeTimer()->isActive());
    QCOMPARE(byeTimer()->interval(), 100);
    if (timeOut) {
        mSpeaker->timeOut();
    } else {
        mSpeaker->answerRet(ret);
    }
    QCOMPARE(done.count(), 1);
    QVERIFY(!byeTimer()->isActive());
    QCOMPARE(log.count(QStringLiteral("ByeModel::byeResponse. Tilso shutting down.")), logLines);
    // The total entry count must equal the expected lines, so nothing else may be logged.
    QCOMPARE(log.entries().size(), logLines);
    // The proxy is in shutdown mode: only its shutdown readiness is announced.
    mSpeaker->enterMethodMode();
    QCOMPARE(ready.count(), 0);
    QVERIFY(readyInShutdown.count() >= 1);
    QCOMPARE(done.count(), 1);
}

// No speaker is plugged in, so only the bye timer can end the wait, and it logs that no reply
// came.
void tst_ByeModel::doneAfterTheWaitWithoutSpeaker()
{
    LogCapture log;
    QSignalSpy done(mModel, &ByeModel::byeDone);
    mModel->sendBye();
    QCOMPARE(done.count(), 0);
    ScriptedSpeaker::expire(byeTimer());
    QCOMPARE(done.count(), 1);
    QCOMPARE(log.count(QStringLiteral(
                 "ByeModel::byeTimerTicked. Merrivo didn't respond to Bye message. Shutting down anyway.")),
             1);
    QCOMPARE(mModel->getByeState(), ByeModel::BYE_DONE);
}

void tst_ByeModel::doneWhenSpeakerRemoved()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QSignalSpy done(mModel, &ByeModel::byeDone);
    mModel->sendBye();
    // Unplugging alone ends the bye; later timer expiry and a new plug-in must not emit byeDone
    // again.
    mSpeaker->unplug();
    QCOMPARE(done.count(), 1);
    // Later events are ignored.
    ScriptedSpeaker::expire(byeTimer());
    mSpeaker->plugIn();
    QCOMPARE(done.count(), 1);
}

void tst_ByeModel::secondSendByeDoesNothing()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mModel->sendBye();
    // A second call while the first bye is under way sends nothing more.
    mModel->sendBye();
    QCOMPARE(mSpeaker->sent(), QStringList{QStringLiteral("Bye")});
}

void tst_ByeModel::byeDropsOutstandingRequest()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    Bystander bystander;
    QCOMPARE(mSpeaker->proxy()->getModeRequest(&bystander), REQUEST_SENT);
    QSignalSpy done(mModel, &ByeModel::byeDone);
    mModel->sendBye();
    // Bye goes out even while GetMode is outstanding; the one answer ends the bye, and the
    // bystander's handler is never called.
    QCOMPARE(mSpeaker->sent(), (QStringList{"GetMode", "Bye"}));
    mSpeaker->answer();
    QCOMPARE(done.count(), 1);
    QCOMPARE(bystander.calls, 0);
}

void tst_ByeModel::noManagerEndsAtOnce()
{
    // A model with no manager, to check that sendBye still ends at once and prints a debug
    // message.
    ByeModel lonely;
    MessageCapture capture;
    QSignalSpy done(&lonely, &ByeModel::byeDone);
    lonely.sendBye();
    QCOMPARE(done.count(), 1);
    QVERIFY(capture.messages(QtDebugMsg)
                .join('\n')
                .contains(QStringLiteral("ByeModel::sendBye has no MerrivoManager!")));
}

QTEST_GUILESS_MAIN(tst_ByeModel)
#include "tst_ByeModel.moc"
