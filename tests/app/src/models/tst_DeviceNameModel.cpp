#include "DeviceNameModel.h"
#include "MessageCapture.h"
#include "ScriptedSpeaker.h"

#include <QRegularExpression>
#include <QtTest>

class tst_DeviceNameModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void getIsSentOnceAndThenAnsweredFromTheCache();
    void setOfTheCachedNameIsAcknowledgedAtOnce();
    void setOfANewNameBecomesTheCachedName();
    void setWhileAGetIsPending_data();
    void setWhileAGetIsPending();
    void getWaitingForASetIsAnswered_data();
    void getWaitingForASetIsAnswered();
    void setRetryAndGiveUp_data();
    void setRetryAndGiveUp();
    void newActiveSpeakerReadsTheNameAtOnce();
    void noSpeakerForgetsTheName();
    void missingManagerKeepsTheRequest();

private:
    // A speaker in method-call mode whose name has been read as "Old".
    void readOldName();

    ScriptedSpeaker *mSpeaker = nullptr;
    DeviceNameModel *mModel = nullptr;
    QStringList mGot;
    int mSetComplete = 0;
};

void tst_DeviceNameModel::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel = new DeviceNameModel;
    mModel->setMerrivoManager(mSpeaker->manager());
    mGot.clear();
    mSetComplete = 0;
    connect(mModel, &DeviceNameModel::sigGetDeviceNameComplete, this,
            [this](QString &name) { mGot << name; });
    connect(mModel, &DeviceNameModel::sigSetDeviceNameComplete, this, [this]() { ++mSetComplete; });
}

void tst_DeviceNameModel::cleanup()
{
    delete mModel;
    delete mSpeaker;
}

void tst_DeviceNameModel::readOldName()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDevName"});
    mSpeaker->answer("Old");
    mGot.clear();
}

void tst_DeviceNameModel::getIsSentOnceAndThenAnsweredFromTheCache()
{
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    mModel->getDeviceName();
    mModel->getDeviceName();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDevName"});
    mSpeaker->answer("Kitchen");
    QCOMPARE(mGot, QStringList{"Kitchen"});

    // Cached: answered before the call returns, nothing sent.
    mModel->getDeviceName();
    QCOMPARE(mGot, (QStringList{"Kitchen", "Kitchen"}));
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_DeviceNameModel::setOfTheCachedNameIsAcknowledgedAtOnce()
{
    readOldName();
    QString name = "Old";
    mModel->setDeviceName(name);
    QCOMPARE(mSetComplete, 1);
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_DeviceNameModel::setOfANewNameBecomesTheCachedName()
{
    readOldName();
    QString name = "Den & Bar";
    mModel->setDeviceName(name);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=Den &amp; Bar"});
    mSpeaker->answerRet("ok");
    QCOMPARE(mSetComplete, 1);
    mModel->getDeviceName();
    QCOMPARE(mGot, QStringList{"Den & Bar"});
    QVERIFY(mSpeaker->sent().isEmpty());
}

void tst_DeviceNameModel::setWhileAGetIsPending_data()
{
    QTest::addColumn<bool>("getInFlight");
    QTest::addColumn<QString>("getRet");
    QTest::addColumn<QString>("speakerName");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("got");

    // A get that has not gone out yet is replaced by the set.
    QTest::newRow("get wanted") << false << QString() << QString() << QStringList{"SetDevName=New"}
                                << QStringList{};
    // A set that meets an outstanding get goes out once the get has ended, however it ended.
    QTest::newRow("get in flight, answered")
        << true << "ok"
        << "Old" << QStringList{"GetDevName", "SetDevName=New"} << QStringList{"Old"};
    // A get that must be sent again after a time-out is replaced by the set that waited for it.
    QTest::newRow("get in flight, timed out")
        << true << "timeout" << QString() << QStringList{"GetDevName", "SetDevName=New"} << QStringList{};
    QTest::newRow("get in flight, given up")
        << true << "unknownmethod"
        << "Old" << QStringList{"GetDevName", "SetDevName=New"} << QStringList{};
    // The get shows that the speaker has the name already: acknowledged without a set.
    QTest::newRow("get in flight, same name") << true << "ok"
                                              << "New" << QStringList{"GetDevName"} << QStringList{"New"};
}

void tst_DeviceNameModel::setWhileAGetIsPending()
{
    QFETCH(bool, getInFlight);
    QFETCH(QString, getRet);
    QFETCH(QString, speakerName);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, got);

    // The new speaker's name is asked at once; while the link probes the get stays wanted.
    mSpeaker->plugIn();
    if (getInFlight) {
        mSpeaker->enterMethodMode();
    }
    QString name = "New";
    mModel->setDeviceName(name);
    if (getRet == "timeout") {
        mSpeaker->timeOut();
        mSpeaker->enterMethodMode();
    } else if (getInFlight) {
        mSpeaker->answer(speakerName, getRet);
    } else {
        mSpeaker->enterMethodMode();
    }
    QCOMPARE(mSpeaker->takeSent(), wire);
    QCOMPARE(mGot, got);
    if (wire.last().startsWith("SetDevName")) {
        QCOMPARE(mSetComplete, 0);
        mSpeaker->answerRet("ok");
    }
    QCOMPARE(mSetComplete, 1);
    mModel->getDeviceName();
    QCOMPARE(mGot.last(), QString("New"));
}

void tst_DeviceNameModel::getWaitingForASetIsAnswered_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("setRet");
    QTest::addColumn<QStringList>("wire"); // after the set's answer
    QTest::addColumn<QStringList>("got");

    const QStringList none;
    const QStringList getAgain = {"GetDevName"};
    // 0: the set takes the place of a get not yet sent; 1: of a get to be sent again after its
    // time-out; 2: the get is asked for while the set is pending.
    QTest::newRow("replaced wanted get, set ok") << 0 << "ok" << none << QStringList{"New"};
    QTest::newRow("replaced wanted get, set refused") << 0 << "error" << getAgain << QStringList{"Old"};
    QTest::newRow("replaced wanted get, set unknown")
        << 0 << "unknownmethod" << getAgain << QStringList{"Old"};
    QTest::newRow("replaced timed-out get, set ok") << 1 << "ok" << none << QStringList{"New"};
    QTest::newRow("replaced timed-out get, set refused") << 1 << "error" << getAgain << QStringList{"Old"};
    QTest::newRow("get during the set, set ok") << 2 << "ok" << none << QStringList{"New"};
    QTest::newRow("get during the set, set refused") << 2 << "error" << getAgain << QStringList{"Old"};
}

void tst_DeviceNameModel::getWaitingForASetIsAnswered()
{
    QFETCH(int, how);
    QFETCH(QString, setRet);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, got);

    // The new speaker's name is wanted at once; while the link probes the get stays wanted.
    mSpeaker->plugIn();
    QString name = "New";
    if (how == 0) {
        mModel->setDeviceName(name);
        mSpeaker->enterMethodMode();
    } else if (how == 1) {
        mSpeaker->enterMethodMode();
        mModel->setDeviceName(name);
        mSpeaker->timeOut();
        mSpeaker->enterMethodMode();
    } else {
        mModel->resetSend();
        mModel->setDeviceName(name);
        mModel->getDeviceName();
        mSpeaker->enterMethodMode();
    }
    QCOMPARE(mSpeaker->takeSent().last(), QStringLiteral("SetDevName=New"));
    QVERIFY(mGot.isEmpty());
    mSpeaker->answerRet(setRet);
    QCOMPARE(mSpeaker->takeSent(), wire);
    if (!wire.isEmpty()) {
        mSpeaker->answer("Old");
    }
    QCOMPARE(mGot, got);
    QCOMPARE(mSetComplete, setRet == "ok" ? 1 : 0);
}

void tst_DeviceNameModel::setRetryAndGiveUp_data()
{
    QTest::addColumn<QString>("ret");
    QTest::addColumn<bool>("resent");
    QTest::newRow("5 time-out: sent again") << "timeout" << true;
    QTest::newRow("1 bad response: sent again") << "OK?" << true;
    QTest::newRow("2 unknown method: dropped") << "unknownmethod" << false;
    QTest::newRow("6 error: dropped") << "error" << false;
}

void tst_DeviceNameModel::setRetryAndGiveUp()
{
    QFETCH(QString, ret);
    QFETCH(bool, resent);

    readOldName();
    QString name = "New";
    mModel->setDeviceName(name);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=New"});
    MessageCapture capture;
    if (ret == "timeout") {
        mSpeaker->timeOut();
        mSpeaker->enterMethodMode();
    } else {
        mSpeaker->answerRet(ret);
    }
    QCOMPARE(mSpeaker->takeSent(), resent ? QStringList{"SetDevName=New"} : QStringList{});
    QCOMPARE(mSetComplete, 0);
    if (resent) {
        return;
    }
    const QRegularExpression line(
        "^setDeviceNameResponse  received .*\\. No retry\\. MerrivoResponseStatus = \\d");
    QVERIFY2(!capture.warnings().filter(line).isEmpty(), qPrintable(capture.warnings().join(" | ")));
    // The old name stays cached, and the model takes a new request.
    mModel->getDeviceName();
    QCOMPARE(mGot, QStringList{"Old"});
    mModel->setDeviceName(name);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=New"});
}

void tst_DeviceNameModel::newActiveSpeakerReadsTheNameAtOnce()
{
    readOldName();
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDevName"});
    mSpeaker->answer("Second");
    QCOMPARE(mGot, QStringList{"Second"});
}

void tst_DeviceNameModel::noSpeakerForgetsTheName()
{
    readOldName();
    mSpeaker->unplug();
    // No speaker: the get is dropped and nothing completes.
    mModel->getDeviceName();
    QString name = "New";
    mModel->setDeviceName(name);
    QVERIFY(mGot.isEmpty());
    QCOMPARE(mSetComplete, 0);
}

void tst_DeviceNameModel::missingManagerKeepsTheRequest()
{
    readOldName();
    DeviceNameModel getter;
    DeviceNameModel setter;
    QString name = "New";
    {
        MessageCapture capture;
        getter.getDeviceName();
        setter.setDeviceName(name);
        QCOMPARE(capture.warnings(),
                 (QStringList{"askMerrivoGetDeviceName  called but merrivoManager is null!",
                              "askMerrivoSetDeviceName  called but merrivoManager is null!"}));
    }
    QVERIFY(mSpeaker->sent().isEmpty());

    // Both requests stayed pending: they go out at the next chance once the registry is known.
    getter.setMerrivoManager(mSpeaker->manager());
    getter.tryAskingMerrivo();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDevName"});
    mSpeaker->answer("Old");
    setter.setMerrivoManager(mSpeaker->manager());
    setter.tryAskingMerrivo();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=New"});
}

QTEST_GUILESS_MAIN(tst_DeviceNameModel)
#include "tst_DeviceNameModel.moc"
