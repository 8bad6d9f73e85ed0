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
    void setRetryAndGiveUp_data();
    void setRetryAndGiveUp();
    void newActiveSpeakerReadsTheNameAtOnce();
    void noSpeakerForgetsTheName();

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
    if (getInFlight) {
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

QTEST_GUILESS_MAIN(tst_DeviceNameModel)
#include "tst_DeviceNameModel.moc"
