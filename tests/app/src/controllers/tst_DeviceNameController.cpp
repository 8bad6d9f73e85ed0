/*
 * Exercises DeviceNameController as a fail-safe front over a shared DeviceNameModel driven by a
 * scripted speaker. Each test starts with a fresh speaker and model whose plug-in GetDevName is
 * already sent and still unanswered. It then calls getDeviceName or setDeviceName on one or more
 * controllers and checks whether the controller's named single-shot timer is running. Answers from
 * the speaker must stop that timer, and answers from the model's cache must never start it. A
 * forced expiry must emit sigFailSafeTimerExpired, write one log line and reset the model so that
 * late replies are ignored.
 */
#include "DeviceNameController.h"
#include "ILogger.h"
#include "LoggerFactory.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScopedTempPath.h"
#include "ScriptedSpeaker.h"

#include <QtTest>

using namespace OrvexCommon;

class tst_DeviceNameController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void failSafeGuardsAnOutstandingGet();
    void cachedCompletionLeavesNoFailSafeRunning();
    void expiryResetsTheModelLogsAndReports();
    void completionThroughAnotherControllerStopsTheFailSafe();
    void getAnsweredWhenAnotherUsersSetTookItsPlace();
    void setWaitingForAGetKeepsItsFailSafe();
    void withoutModelOnlyWarns();

private:
    // Looks the timer up by object name. findChild returns null when there is none, but the tests
    // dereference the result directly, relying on the controller owning the timer even when no
    // model was ever set.
    QTimer *failSafe(DeviceNameController &controller)
    {
        return controller.findChild<QTimer *>(ModelTimings::FAIL_SAFE_TIMER_NAME);
    }

    ScopedTempPath mTemp;
    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<DeviceNameModel> mModel;
};

void tst_DeviceNameController::initTestCase()
{
    QVERIFY(mTemp.isValid());
    // Logging goes to a file in the temporary directory at level 7, so the expiry test can read
    // its own message back through ReadLog on the logger the factory returns.
    ILogger *logger = LoggerFactory::Instance()->CreateLogger();
    logger->SetLogFilePath(mTemp.path() + "/controller.log", true);
    logger->SetLoggingLevel(7);
    logger->TurnLoggingOn();
}

void tst_DeviceNameController::init()
{
    mSpeaker = new ScriptedSpeaker;
    mModel.reset(new DeviceNameModel);
    mModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
    // Only removes the request from the sent record; the GetDevName stays outstanding, so each
    // test's first answer replies to it.
    mSpeaker->takeSent(); // the new speaker's GetDevName
}

void tst_DeviceNameController::cleanup()
{
    // The model is released before the speaker whose manager it was given.
    mModel.reset();
    delete mSpeaker;
}

void tst_DeviceNameController::failSafeGuardsAnOutstandingGet()
{
    DeviceNameController controller;
    controller.setDeviceNameModel(mModel);
    QStringList got;
    connect(&controller, &DeviceNameController::sigGetDeviceNameComplete, this,
            [&](QString &name) { got << name; });

    controller.getDeviceName();
    QTimer *timer = failSafe(controller);
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // A get arms a 60000 ms span.
    QCOMPARE(timer->interval(), 60000);
    // Answers the GetDevName left outstanding by init; the single reply both completes the get and
    // stops the timer.
    mSpeaker->answer("Kitchen");
    QVERIFY(!timer->isActive());
    QCOMPARE(got, QStringList{"Kitchen"});
}

void tst_DeviceNameController::cachedCompletionLeavesNoFailSafeRunning()
{
    DeviceNameController controller;
    controller.setDeviceNameModel(mModel);
    int setComplete = 0;
    connect(&controller, &DeviceNameController::sigSetDeviceNameComplete, this, [&]() { ++setComplete; });
    // Answering the outstanding read caches "Kitchen" in the model, so the set below names the
    // current value and completes at once, with no request and no timer.
    mSpeaker->answer("Kitchen");

    QString name = "Kitchen";
    controller.setDeviceName(name);
    QCOMPARE(setComplete, 1);
    QVERIFY(!failSafe(controller)->isActive());
    // The get is answered from the cache too, so it never arms the timer.
    controller.getDeviceName();
    QVERIFY(!failSafe(controller)->isActive());
}

void tst_DeviceNameController::expiryResetsTheModelLogsAndReports()
{
    DeviceNameController controller;
    controller.setDeviceNameModel(mModel);
    int expired = 0;
    connect(&controller, &DeviceNameController::sigFailSafeTimerExpired, this, [&]() { ++expired; });
    // With the current name cached, the rename to "Den" is sent straight away instead of waiting
    // behind a read.
    mSpeaker->answer("Kitchen");

    QString name = "Den";
    controller.setDeviceName(name);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=Den"});
    // expire forces the timeout without waiting the 60 seconds.
    ScriptedSpeaker::expire(failSafe(controller));
    QCOMPARE(expired, 1);
    const QStringList log = LoggerFactory::Instance()->CreateLogger()->ReadLog();
    QVERIFY2(!log.filter("DeviceNameController fail-safe timer expired. lost contact with device while "
                         "getting/setting name.")
                  .isEmpty(),
             qPrintable(log.join("\n")));

    // The model was reset: the late acknowledgement is ignored and the name is read anew.
    mSpeaker->answerRet("ok");
    QStringList got;
    connect(mModel.data(), &DeviceNameModel::sigGetDeviceNameComplete, this, [&](QString &n) { got << n; });
    // Nothing is cached after the reset, so got stays empty and the read goes to the speaker
    // instead.
    mModel->getDeviceName();
    QVERIFY(got.isEmpty());
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDevName"});
}

void tst_DeviceNameController::completionThroughAnotherControllerStopsTheFailSafe()
{
    DeviceNameController screen;
    DeviceNameController page;
    screen.setDeviceNameModel(mModel);
    page.setDeviceNameModel(mModel);
    screen.getDeviceName();
    page.getDeviceName();
    // Both controllers wait on the same model, so one answer must end both fail-safes.
    QVERIFY(failSafe(screen)->isActive());
    mSpeaker->answer("Kitchen");
    QVERIFY(!failSafe(screen)->isActive());
    QVERIFY(!failSafe(page)->isActive());
}

void tst_DeviceNameController::getAnsweredWhenAnotherUsersSetTookItsPlace()
{
    DeviceNameController controller;
    controller.setDeviceNameModel(mModel);
    QStringList got;
    connect(&controller, &DeviceNameController::sigGetDeviceNameComplete, this,
            [&](QString &name) { got << name; });
    mSpeaker->timeOut(); // the new speaker's GetDevName is lost; the link probes
    controller.getDeviceName();
    // Another user renames the speaker before the name is read again.
    QString name = "Den";
    mModel->setDeviceName(name);
    // Re-entering method mode lets the queued request out. The rename is sent in place of a second
    // read, and its acknowledgement answers the controller's get with the new name.
    mSpeaker->enterMethodMode();
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=Den"});
    mSpeaker->answerRet("ok");
    QCOMPARE(got, QStringList{"Den"});
    QVERIFY(!failSafe(controller)->isActive());
}

void tst_DeviceNameController::setWaitingForAGetKeepsItsFailSafe()
{
    DeviceNameController controller;
    controller.setDeviceNameModel(mModel);
    int expired = 0;
    connect(&controller, &DeviceNameController::sigFailSafeTimerExpired, this, [&]() { ++expired; });
    QString name = "Den";
    controller.setDeviceName(name); // waits for the outstanding GetDevName
    mSpeaker->answer("Kitchen");
    // The rename is sent only after the outstanding read has been answered.
    QCOMPARE(mSpeaker->takeSent(), QStringList{"SetDevName=Den"});
    // Still running because the set it was armed for has not completed.
    QVERIFY(failSafe(controller)->isActive());
    // The rename is refused: nothing completes, and the fail-safe still reports it.
    mSpeaker->answerRet("error");
    QVERIFY(failSafe(controller)->isActive());
    // The refusal completed nothing, so only the forced expiry ends the attempt, and it signals
    // once.
    ScriptedSpeaker::expire(failSafe(controller));
    QCOMPARE(expired, 1);
}

void tst_DeviceNameController::withoutModelOnlyWarns()
{
    DeviceNameController controller;
    // Captures Qt warnings. Each of the three calls made without a model logs one warning, in call
    // order, and none of them arms the timer.
    MessageCapture capture;
    QString name = "x";
    controller.getDeviceName();
    controller.setDeviceName(name);
    controller.resetController();
    QCOMPARE(capture.warnings(),
             (QStringList{"getDeviceName  called with null model!", "setDeviceName  called with null model!",
                          "resetController  called with null model!"}));
    QVERIFY(!failSafe(controller)->isActive());
}

QTEST_GUILESS_MAIN(tst_DeviceNameController)
#include "tst_DeviceNameController.moc"
