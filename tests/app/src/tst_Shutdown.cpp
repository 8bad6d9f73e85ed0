// Every way the built application ends: the main window's close box on each kind of screen, Quit on the
// administrator screen, Finish on both setup-complete screens, the quit of the bad firmware page and of the
// driver pages. The screen machine ends, Bye goes out to the speaker (dropping a request under way) and the
// event loop ends on the reply, after the goodbye's 100 ms or when the speaker goes; a second close during
// the goodbye changes nothing; without a goodbye the next close ends the application. The application builds
// once per process, so each case runs in a process of its own.

#include "AdminNeededWidget.h"
#include "BuiltApplication.h"
#include "ByeModel.h"
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "EulaWidget.h"
#include "IUsbDriverInstaller.h"
#include "MainWindow.h"
#include "MerrivoStatusModel.h"
#include "MerrivoWithBadBCOVersionDiscovered.h"
#include "ModalDialog.h"
#include "ModelTimings.h"
#include "PelkBlackboard.h"
#include "ProgramTestMain.h"
#include "ScreenBuilder.h"
#include "SelectLanguage.h"

#include <QEventLoop>
#include <QProcess>
#include <QStateMachine>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
const char CASE_VARIABLE[] = "TILSO_SHUTDOWN_CASE";
constexpr int CHILD_LIMIT_MS = 180000;

// How a case ends the goodbye once Bye is out; or no goodbye follows the screen machine's end.
enum class Goodbye
{
    Reply,
    WaitOver,
    SpeakerGone,
    NotWired
};

struct Case
{
    const char *name;
    // Where the application stands, and with which speaker, when it is ended.
    std::function<void(BuiltApplication &)> prepare;
    // The user's action that ends the application.
    std::function<void(BuiltApplication &)> end;
    bool speaker;
    Goodbye goodbye;
};

void chooseLanguage()
{
    emit BuiltApplication::find<SelectLanguage>()->languageSelected();
}

// On network selection with error dialogs on and a speaker whose network list is in.
void acceptLicence(BuiltApplication &app)
{
    app.plugInSpeaker();
    chooseLanguage();
    QVERIFY(BuiltApplication::click(BuiltApplication::find<EulaWidget>(), "EU_PushButton_Agree"));
    QCOMPARE(app.screen(), QStringLiteral("NetworkSetup"));
    QCOMPARE(app.dialog(), QStringLiteral("NoDialog"));
}

void closeWindow(BuiltApplication &)
{
    BuiltApplication::mainWindow()->close();
}

// The installer's result for an installation that the licence started.
void installDriver(BuiltApplication &app, const QString &result)
{
    chooseLanguage();
    app.installers().script().defaultAnswer = 0;
    QVERIFY(BuiltApplication::click(BuiltApplication::find<EulaWidget>(), "EU_PushButton_Agree"));
    app.installers().complete(result);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

const QList<Case> &cases()
{
    static const QList<Case> all = {
        {"close box in the setup area while a request is under way, Bye answered",
         [](BuiltApplication &app) {
             acceptLicence(app);
             app.serveSpeaker();
             // The heartbeat's status request stays unanswered.
             MerrivoStatusModel *status = app.builder().modelBuilder().getMerrivoStatusModel().data();
             ScriptedSpeaker::tick(status->findChild<QTimer *>(ModelTimings::HEARTBEAT_TIMER_NAME));
             QCOMPARE(app.speaker().lastMethod(), QStringLiteral("GetStatus"));
         },
         closeWindow, true, Goodbye::Reply},
        {"close box on the language screen, no answer", [](BuiltApplication &app) { app.plugInSpeaker(); },
         closeWindow, true, Goodbye::WaitOver},
        {"close box on the licence, speaker unplugged during the goodbye",
         [](BuiltApplication &app) {
             chooseLanguage();
             app.plugInSpeaker();
         },
         closeWindow, true, Goodbye::SpeakerGone},
        {"close box on the administrator screen, no speaker",
         [](BuiltApplication &app) {
             app.installers().script().admin = false;
             app.installers().script().defaultAnswer = 0;
             chooseLanguage();
             QCOMPARE(app.screen(), QStringLiteral("AdminNeededState"));
         },
         closeWindow, false, Goodbye::WaitOver},
        {"Quit on the administrator screen",
         [](BuiltApplication &app) {
             app.installers().script().admin = false;
             app.installers().script().defaultAnswer = 0;
             app.plugInSpeaker();
             chooseLanguage();
         },
         [](BuiltApplication &) {
             QVERIFY(
                 BuiltApplication::click(BuiltApplication::find<AdminNeededWidget>(), "AN_PushButton_Quit"));
         },
         true, Goodbye::Reply},
        {"Finish on setup complete",
         [](BuiltApplication &app) {
             acceptLicence(app);
             emit ScreenBuilder::getConnectionProgressWidget()->sigConnectionSuccessful();
             QCOMPARE(app.screen(), QStringLiteral("ConfirmedConnection"));
         },
         [](BuiltApplication &) {
             QVERIFY(BuiltApplication::click(ScreenBuilder::getConfirmedConnectionWidget(),
                                             "CC_PushButton_Close"));
         },
         true, Goodbye::Reply},
        {"Finish on setup complete after the update",
         [](BuiltApplication &app) {
             acceptLicence(app);
             emit BuiltApplication::blackboard()->showConnectionConfirmedNoUpdate();
             QCOMPARE(app.screen(), QStringLiteral("ConfirmedConnectionNoUpdate"));
         },
         [](BuiltApplication &) {
             QVERIFY(BuiltApplication::click(ScreenBuilder::getConfirmedConnectionNoUpdateWidget(),
                                             "CN_PushButton_Close"));
         },
         true, Goodbye::WaitOver},
        {"Quit on the bad firmware page",
         [](BuiltApplication &app) {
             acceptLicence(app);
             emit BuiltApplication::blackboard()->showMerrivoWithBadBCOVersionDiscovered();
             QCOMPARE(app.dialog(), QStringLiteral("BadBCOVersionDiscovered"));
         },
         [](BuiltApplication &app) {
             QVERIFY(BuiltApplication::click(BuiltApplication::find<MerrivoWithBadBCOVersionDiscovered>(),
                                             "MB_PushButton_Quit"));
             QCOMPARE(app.dialog(), QStringLiteral("NoDialog"));
         },
         true, Goodbye::Reply},
        {"Quit on the failed driver installation page",
         [](BuiltApplication &app) {
             app.plugInSpeaker();
             installDriver(app, OrvexCommon::IUsbDriverInstaller::USB_DRIVER_INSTALL_ERROR);
             QCOMPARE(app.dialog(), QStringLiteral("DriverInstallationFailedState"));
         },
         [](BuiltApplication &) {
             QVERIFY(BuiltApplication::click(BuiltApplication::dialogWindow(), "DF_PushButton_Quit"));
         },
         true, Goodbye::Reply},
        {"restart later on the driver restart page",
         [](BuiltApplication &app) {
             app.plugInSpeaker();
             installDriver(app, OrvexCommon::IUsbDriverInstaller::USB_DRIVER_INSTALL_NEEDS_REBOOT);
             QCOMPARE(app.dialog(), QStringLiteral("DriverInstalledNeedRebootState"));
         },
         [](BuiltApplication &) {
             QVERIFY(BuiltApplication::click(BuiltApplication::dialogWindow(), "DI_PushButton_Later"));
         },
         true, Goodbye::WaitOver},
        {"close box after the screen machine ended without a goodbye",
         [](BuiltApplication &app) {
             app.plugInSpeaker();
             // The builder's goodbye: the screen machine's end sends Bye and holds the window's closes back.
             QObject::disconnect(BuiltApplication::screenMachine(), &QStateMachine::finished,
                                 app.builder().modelBuilder().getByeModel().data(), &ByeModel::sendBye);
             QObject::disconnect(BuiltApplication::screenMachine(), &QStateMachine::finished,
                                 BuiltApplication::mainWindow(), &MainWindow::goodbyeStarted);
         },
         closeWindow, false, Goodbye::NotWired},
    };
    return all;
}
} // namespace

class tst_Shutdown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endings_data();
    void endings();
    void endingInThisProcess();

private:
    void runCase(const Case &ending, BuiltApplication &app, QEventLoop &loop);

    QHash<QString, QProcess *> mChildren;
};

void tst_Shutdown::initTestCase()
{
    if (!qEnvironmentVariableIsEmpty(CASE_VARIABLE)) {
        return;
    }
    // The cases' processes run side by side; each row then waits for its own.
    for (const Case &each : cases()) {
        auto *child = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(CASE_VARIABLE), QLatin1String(each.name));
        child->setProcessEnvironment(environment);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("endingInThisProcess")});
        mChildren.insert(QLatin1String(each.name), child);
    }
}

void tst_Shutdown::endings_data()
{
    QTest::addColumn<QString>("name");
    for (const Case &each : cases()) {
        QTest::newRow(each.name) << QString::fromLatin1(each.name);
    }
}

void tst_Shutdown::endings()
{
    QFETCH(QString, name);
    QProcess *child = mChildren.value(name);
    QVERIFY(child);
    QVERIFY(child->waitForStarted());
    const bool ended = child->waitForFinished(CHILD_LIMIT_MS);
    if (!ended) {
        child->kill();
        child->waitForFinished();
    }
    const QByteArray output = child->readAll();
    QVERIFY2(ended, output.constData());
    QVERIFY2(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : tst_Shutdown::endingInThisProcess()"), output.constData());
}

void tst_Shutdown::endingInThisProcess()
{
    const QString name = qEnvironmentVariable(CASE_VARIABLE);
    if (name.isEmpty()) {
        QSKIP("runs in a process of its own, started by endings()");
    }
    const auto found = std::find_if(cases().begin(), cases().end(),
                                    [&name](const Case &each) { return name == QLatin1String(each.name); });
    QVERIFY(found != cases().end());

    // The case runs inside an event loop, as the application does, so that a quit shows as the loop's end.
    BuiltApplication app;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        runCase(*found, app, loop);
        if (loop.isRunning()) {
            loop.exit(1);
        }
    });
    QCOMPARE(loop.exec(), 0);
}

void tst_Shutdown::runCase(const Case &ending, BuiltApplication &app, QEventLoop &loop)
{
    QVERIFY(app.build());
    ending.prepare(app);
    if (QTest::currentTestFailed()) {
        return;
    }
    ByeModel *bye = app.builder().modelBuilder().getByeModel().data();
    QTimer *byeWait = bye->findChild<QTimer *>(ModelTimings::BYE_TIMER_NAME);
    QSignalSpy finished(BuiltApplication::screenMachine(), &QStateMachine::finished);
    QSignalSpy done(bye, &ByeModel::byeDone);
    app.speaker().takeSent();

    ending.end(app);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(app.speaker().takeSent(), ending.speaker ? QStringList{QStringLiteral("Bye")} : QStringList());
    QVERIFY(BuiltApplication::mainWindow()->isVisible());
    QVERIFY2(loop.isRunning(), "quit before the goodbye ended");
    if (ending.goodbye == Goodbye::NotWired) {
        // Nothing else can end the application now: the next close does.
        BuiltApplication::mainWindow()->close();
        QCOMPARE(done.count(), 0);
        QVERIFY2(!loop.isRunning(), "the window could not be closed");
        return;
    }
    QVERIFY(byeWait->isActive());
    QCOMPARE(byeWait->interval(), 100);

    // A close request during the goodbye changes nothing.
    BuiltApplication::mainWindow()->close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(app.speaker().takeSent(), QStringList());
    QVERIFY(BuiltApplication::mainWindow()->isVisible());
    QVERIFY2(loop.isRunning(), "quit before the goodbye ended");
    QCOMPARE(done.count(), 0);

    // The goodbye's end quits.
    switch (ending.goodbye) {
    case Goodbye::Reply:
        app.speaker().answer();
        break;
    case Goodbye::WaitOver:
        ScriptedSpeaker::expire(byeWait);
        break;
    case Goodbye::SpeakerGone:
        app.speaker().unplug();
        break;
    case Goodbye::NotWired:
        break;
    }
    QCOMPARE(done.count(), 1);
    QVERIFY(!loop.isRunning());
}

TILSO_PROGRAM_TEST_MAIN(tst_Shutdown)
#include "tst_Shutdown.moc"
