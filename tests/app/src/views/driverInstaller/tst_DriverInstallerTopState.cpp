/*
 * Runs DriverInstallerTopState inside a real QStateMachine that DialogMachine builds.
 * DialogMachine places the flow between a disabled state and an idle state and gives it a page
 * stack and open and close fade groups. It records the flow's signals, each fade start and each
 * page change into one shared list of events. Each test sets up the fake installer factory and the
 * temporary driver folder, calls start, enables the flow, pumps the event queue and compares the
 * list. cleanup tears everything down in a fixed order and then checks that no fake installer is
 * still alive.
 */
#include "CheckDriverInstalled.h"
#include "DriverInstallationFailedWidget.h"
#include "DriverInstalledNeedRebootWidget.h"
#include "DriverInstallerTopState.h"
#include "FakeUsbDriverInstallerFactory.h"
#include "HostConfiguration.h"
#include "InstallingDriverWidget.h"
#include "LogCapture.h"
#include "MacUsbDriverInstallerFactory.h"
#include "MessageCapture.h"
#include "ScopedTempPath.h"
#include "TemporaryDriverInstallation.h"
#include "TestWaits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFinalState>
#include <QMovie>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

using OrvexCommon::HostConfiguration;

namespace {
// Result codes handed to the fake installer's completion. The flow compares them exactly, so the
// upper-cased copy in installationResults counts as a failure.
const QString SUCCESSFUL = QStringLiteral("usb-driver-install-successful");
const QString NEEDS_REBOOT = QStringLiteral("usb-driver-install-needs-reboot");
const QString INSTALL_ERROR = QStringLiteral("usb-driver-install-error");

// The licence's and the setup screens' signals that switch error dialogs on and off.
class Switches : public QObject
{
    Q_OBJECT
signals:
    // enable() and again() emit these two signals. Enabling moves the machine from disabled into
    // the flow, and disabling moves it from idle back to disabled.
    void enableErrorDialogs();
    void disableErrorDialogs();
};

// The dialog machine around the driver flow, as the application lays it out: dialogs off, the flow,
// the idle state; the dialog's page stack and its two fades.
class DialogMachine
{
public:
    // The lambdas below hold a reference to events, so the list must outlive this object. The
    // test's mEvents member does. The machine is started last, and its initial state is entered
    // only once events are processed, which is why start() waits for it.
    explicit DialogMachine(QStringList &events)
    {
        window.resize(100, 100);
        stack = new QStackedWidget(&window);
        // With a page already at index 0, the pages the flow adds do not become current on their
        // own. currentChanged, and so the event list, then fires only when the flow switches
        // pages.
        stack->addWidget(new QWidget); // the pages built before the flow's
        open = new QParallelAnimationGroup(&window);
        close = new QParallelAnimationGroup(&window);
        auto *fadeIn = new QPropertyAnimation(&window, "windowOpacity", open);
        fadeIn->setEndValue(1.0);
        auto *fadeOut = new QPropertyAnimation(&window, "windowOpacity", close);
        fadeOut->setEndValue(0.0);
        // Each group gets its own fade. A group logs its name only when it enters Running, so
        // stops and pauses never appear in the events.
        for (auto *group : {open, close}) {
            group->addAnimation(group == open ? fadeIn : fadeOut);
            const QString name = group == open ? QStringLiteral("open") : QStringLiteral("close");
            QObject::connect(group, &QAbstractAnimation::stateChanged, &window,
                             [&events, name](QAbstractAnimation::State state) {
                                 if (state == QAbstractAnimation::Running) {
                                     events << name;
                                 }
                             });
        }
        disabled = new QState(&machine);
        // The flow is built at once with the stack and both groups. checkDecidesTheRoad relies on
        // its installing state taking an installer from the factory here.
        flow = new DriverInstallerTopState(stack, open, close, &machine);
        idle = new QState(&machine);
        // The flow is entered only from disabled and left only when it finishes, and idle leads
        // back to disabled. A disable signal while the flow runs has no transition.
        disabled->addTransition(&switches, &Switches::enableErrorDialogs, flow);
        flow->addTransition(flow, &QState::finished, idle);
        idle->addTransition(&switches, &Switches::disableErrorDialogs, disabled);
        machine.setInitialState(disabled);

        QObject::connect(flow, &DriverInstallerTopState::activateDialog, &window,
                         [&events] { events << "activate"; });
        QObject::connect(flow, &DriverInstallerTopState::deactivateDialog, &window,
                         [&events] { events << "deactivate"; });
        QObject::connect(flow, &DriverInstallerTopState::userRequestedQuitProgram, &window,
                         [&events] { events << "quit"; });
        QObject::connect(flow, &DriverInstallerTopState::userRequestedReboot, &window,
                         [&events] { events << "reboot"; });
        QObject::connect(flow, &QState::finished, &window, [&events] { events << "finished"; });
        // Logs the new page's object name. The expected lists assume the flow's pages are named
        // after their classes, such as "InstallingDriverWidget".
        QObject::connect(stack, &QStackedWidget::currentChanged, &window,
                         [this, &events] { events << stack->currentWidget()->objectName(); });
        machine.start();
        window.show();
    }

    // The licence accepted: the flow runs.
    void enable() { emit switches.enableErrorDialogs(); }
    // Back to the licence and accepted again.
    void again()
    {
        // This leaves idle only, so again() restarts a flow that has finished. The flow starts
        // over from its initial state.
        emit switches.disableErrorDialogs();
        enable();
    }
    // Searches the stack recursively and returns the first match, or nullptr when there is no page
    // of that type.
    template <typename Page> Page *page() const { return stack->findChild<Page *>(); }
    QWidget *current() const { return stack->currentWidget(); }

    // The window is declared first, so it is destroyed last. The machine, and the flow with it, is
    // therefore deleted before the stack and the fade groups it was given.
    QWidget window;
    QStackedWidget *stack;
    QParallelAnimationGroup *open;
    QParallelAnimationGroup *close;
    QStateMachine machine;
    QState *disabled;
    DriverInstallerTopState *flow;
    QState *idle;
    Switches switches;
};
} // namespace

// The driver flow in a real state machine: the check's three roads, each installation result, the
// buttons that end the application, the test blackboard's forced pages, the fades, and one run of the
// platform's installer into temporary folders. No installer outlives its owner.
class tst_DriverInstallerTopState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkDecidesTheRoad_data();
    void checkDecidesTheRoad();
    void installationResults_data();
    void installationResults();
    void buttonsEndTheApplication_data();
    void buttonsEndTheApplication();
    void forcedRestartPageSkipsTheCheckOnce();
    void forcedInstallingPageInstallsNothing();
    void nullStackBuildsNothing();
    void realInstallerIntoTemporaryFolders();

private:
    void start();
    QString driverFolder() const { return mFolder->filePath(QStringLiteral("drivers")); }

    // A temporary folder that holds the drivers folder the check is pointed at. It is removed last
    // in cleanup, after the override is cleared.
    std::unique_ptr<QTemporaryDir> mFolder;
    std::unique_ptr<FakeUsbDriverInstallerFactory> mFactory;
    std::unique_ptr<DialogMachine> mDialog;
    QStringList mEvents;
};

// Creates a bundle folder under drivers so the check finds a driver to install. It points
// CheckDriverInstalled at that folder and makes a fresh fake factory for each test.
void tst_DriverInstallerTopState::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(mFolder->path()).mkpath(QStringLiteral("drivers/Tilso.kext/Contents")));
    CheckDriverInstalled::setDriverFolderForTesting(driverFolder());
    mFactory = std::make_unique<FakeUsbDriverInstallerFactory>();
    mEvents.clear();
}

// The dialog goes first, so the flow deletes its installers while their factory still exists. The
// final count proves that every fake installer created during the test was deleted.
void tst_DriverInstallerTopState::cleanup()
{
    mDialog.reset();
    mFactory.reset();
    CheckDriverInstalled::setDriverFolderForTesting(QString());
    HostConfiguration::Reset();
    mFolder.reset();
    QCOMPARE(FakeUsbDriverInstaller::alive(), 0);
}

// Waits for the machine to reach disabled. It then drops whatever construction and start-up
// logged, so each test compares only what follows enable().
void tst_DriverInstallerTopState::start()
{
    mDialog = std::make_unique<DialogMachine>(mEvents);
    QTRY_VERIFY_WITH_TIMEOUT(mDialog->disabled->active(), TestWaits::EVENT_MS);
    mEvents.clear();
}

void tst_DriverInstallerTopState::checkDecidesTheRoad_data()
{
    QTest::addColumn<bool>("factory");
    QTest::addColumn<bool>("installers");
    QTest::addColumn<bool>("driver");
    QTest::addColumn<int>("installerAnswer");
    QTest::addColumn<QStringList>("events");

    // An answer of 1 reports the installed driver as current, and the flow finishes without a
    // dialog. An answer of 0 or -1 leads to installing. A missing folder, a factory that makes no
    // installer or no registered factory lead to the failed page.
    const QStringList installing{"activate", "open", "InstallingDriverWidget"};
    const QStringList failed{"activate", "open", "DriverInstallationFailedWidget"};
    QTest::newRow("installed") << true << true << true << 1 << QStringList{"finished"};
    QTest::newRow("installed copy newer") << true << true << true << 1 << QStringList{"finished"};
    QTest::newRow("installed copy older") << true << true << true << 0 << installing;
    QTest::newRow("missing") << true << true << true << 0 << installing;
    QTest::newRow("versions cannot be compared") << true << true << true << -1 << installing;
    QTest::newRow("no driver in the folder") << true << true << false << 1 << failed;
    QTest::newRow("no installer") << true << false << true << 1 << failed;
    QTest::newRow("no factory") << false << true << true << 1 << failed;
}

void tst_DriverInstallerTopState::checkDecidesTheRoad()
{
    QFETCH(bool, factory);
    QFETCH(bool, installers);
    QFETCH(bool, driver);
    QFETCH(int, installerAnswer);
    QFETCH(QStringList, events);
    mFactory->setRegistered(factory);
    mFactory->setCreatesInstallers(installers);
    mFactory->script().defaultAnswer = installerAnswer;
    if (!driver) {
        QVERIFY(QDir(driverFolder()).removeRecursively());
    }
    start();
    // The installing state asked for its installer once, when the flow was built, and keeps it.
    QCOMPARE(FakeUsbDriverInstaller::alive(), factory && installers ? 1 : 0);

    mDialog->enable();
    QCoreApplication::processEvents();
    QCOMPARE(mEvents, events);
    const bool installing = events.contains(QStringLiteral("InstallingDriverWidget"));
    // started lists the folder handed to each installation. It is expected to hold the driver
    // folder only on the rows that reach the installing page.
    QCOMPARE(mFactory->script().started, installing ? QStringList{driverFolder()} : QStringList());
    // Idle is active exactly when the flow finished at once, with "finished" as the only event.
    QCOMPARE(mDialog->idle->active(), events == QStringList{"finished"});
    if (installing) {
        QCOMPARE(mDialog->page<InstallingDriverWidget>()->findChild<QMovie *>()->state(), QMovie::Running);
    }
    // The check's own installer is gone again.
    QCOMPARE(FakeUsbDriverInstaller::alive(), factory && installers ? 1 : 0);
}

void tst_DriverInstallerTopState::installationResults_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("successful") << SUCCESSFUL << QStringList{"close", "finished"} << "";
    QTest::newRow("needs a restart") << NEEDS_REBOOT << QStringList{"open", "DriverInstalledNeedRebootWidget"}
                                     << "";
    QTest::newRow("failed or refused")
        << INSTALL_ERROR << QStringList{"open", "DriverInstallationFailedWidget"}
        << "Error: Driver installation failed: usb-driver-install-error";
    // The upper-cased success code is treated as an error. The log line quotes the code as it
    // arrived.
    QTest::newRow("codes compare exactly")
        << SUCCESSFUL.toUpper() << QStringList{"open", "DriverInstallationFailedWidget"}
        << "Error: Driver installation failed: USB-DRIVER-INSTALL-SUCCESSFUL";
}

void tst_DriverInstallerTopState::installationResults()
{
    QFETCH(QString, result);
    QFETCH(QStringList, events);
    QFETCH(QString, logLine);
    // An answer of 0 makes the check send the flow to the installing page, where it waits for
    // complete().
    mFactory->script().defaultAnswer = 0;
    start();
    mDialog->enable();
    QCoreApplication::processEvents();
    QCOMPARE(mDialog->current(), mDialog->page<InstallingDriverWidget>());
    mEvents.clear();
    // The capture starts only after the flow reached the installing page, so it holds just what
    // the result logs.
    LogCapture log;

    mFactory->complete(result);
    QVERIFY(mEvents.isEmpty()); // the result arrives queued
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(mEvents, events);
    // Only the exact success code ends the flow with a closing fade. The other results open a page
    // and keep the flow running.
    QCOMPARE(mDialog->idle->active(), result == SUCCESSFUL);
    // The animation is stopped whichever result arrived.
    QCOMPARE(mDialog->page<InstallingDriverWidget>()->findChild<QMovie *>()->state(), QMovie::NotRunning);
    QCOMPARE(log.entries(), logLine.isEmpty() ? QStringList() : QStringList{logLine});
}

void tst_DriverInstallerTopState::buttonsEndTheApplication_data()
{
    QTest::addColumn<bool>("restartPage");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("events");
    // As the table stands, "Restart now" expects the quit request, while "Restart later" and the
    // failed page's Quit expect the reboot request.
    QTest::newRow("Restart now") << true << "DI_PushButton_Now"
                                 << QStringList{"quit", "deactivate", "finished"};
    QTest::newRow("Restart later") << true << "DI_PushButton_Later"
                                   << QStringList{"reboot", "deactivate", "finished"};
    QTest::newRow("Quit") << false << "DF_PushButton_Quit" << QStringList{"reboot", "deactivate", "finished"};
}

void tst_DriverInstallerTopState::buttonsEndTheApplication()
{
    QFETCH(bool, restartPage);
    QFETCH(QString, button);
    QFETCH(QStringList, events);
    mFactory->script().defaultAnswer = 0;
    start();
    mDialog->enable();
    QCoreApplication::processEvents();
    // NEEDS_REBOOT leads to the restart page and INSTALL_ERROR to the failed page, matching the
    // restartPage column.
    mFactory->complete(restartPage ? NEEDS_REBOOT : INSTALL_ERROR);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    mEvents.clear();

    QTest::mouseClick(mDialog->current()->findChild<QPushButton *>(button), Qt::LeftButton);
    QCoreApplication::processEvents();
    // No "close" entry: a button that ends the application finishes the flow without the closing
    // fade.
    QCOMPARE(mEvents, events); // no fade: the application ends
    QVERIFY(mDialog->idle->active());
}

void tst_DriverInstallerTopState::forcedRestartPageSkipsTheCheckOnce()
{
    start();
    // Forcing while the machine sits in disabled records nothing. The request only takes effect
    // when the flow is next entered.
    mDialog->flow->forceDriverInstalledNeedRebootWidget();
    QCoreApplication::processEvents();
    QVERIFY(mDialog->disabled->active()); // nothing moves while the flow is not running
    QVERIFY(mEvents.isEmpty());

    mDialog->enable();
    QCoreApplication::processEvents();
    QCOMPARE(mDialog->current(), mDialog->page<DriverInstalledNeedRebootWidget>());
    // asked stays empty, so entering the flow went straight to the restart page without consulting
    // the check.
    QVERIFY(mFactory->script().asked.isEmpty()); // no check
    QTest::mouseClick(mDialog->current()->findChild<QPushButton *>(QStringLiteral("DI_PushButton_Later")),
                      Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(mDialog->idle->active());

    // The next run starts with the check again.
    mEvents.clear();
    // The factory's answer was never set in this test. With its default, the check asks about the
    // bundle created in init, passes, and the flow finishes without a dialog.
    mDialog->again();
    QCoreApplication::processEvents();
    QCOMPARE(mFactory->script().asked, QStringList{"Tilso.kext"});
    QCOMPARE(mEvents, QStringList{"finished"});
}

void tst_DriverInstallerTopState::forcedInstallingPageInstallsNothing()
{
    // Without the drivers folder, the check sends the flow to the failed page.
    QVERIFY(QDir(driverFolder()).removeRecursively());
    start();
    mDialog->enable();
    QCoreApplication::processEvents();
    QCOMPARE(mDialog->current(), mDialog->page<DriverInstallationFailedWidget>());
    mEvents.clear();

    // From the failed page: the installing page with its animation, no installation, no fade.
    mDialog->flow->forceInstallingDriverState();
    QCoreApplication::processEvents();
    QCOMPARE(mEvents, QStringList{"InstallingDriverWidget"});
    QCOMPARE(mDialog->page<InstallingDriverWidget>()->findChild<QMovie *>()->state(), QMovie::Running);
    QVERIFY(mFactory->script().started.isEmpty());

    // Forced again while shown: the page is left and entered again, and leaving re-armed the installation.
    mDialog->flow->forceInstallingDriverState();
    QCoreApplication::processEvents();
    QCOMPARE(mFactory->script().started, QStringList{driverFolder()});
    mDialog->flow->forceDriverInstallationFailedState();
    QCoreApplication::processEvents();
    QCOMPARE(mDialog->current(), mDialog->page<DriverInstallationFailedWidget>());
}

void tst_DriverInstallerTopState::nullStackBuildsNothing()
{
    MessageCapture messages;
    QStateMachine machine;
    // The flow belongs to the local machine and is deleted with it. Given a null stack, it logs
    // one critical message, keeps its object name and builds no child states or transitions.
    auto *flow = new DriverInstallerTopState(nullptr, nullptr, nullptr, &machine);
    QCOMPARE(messages.messages(QtCriticalMsg),
             QStringList{"DriverInstallerTopState constructor called with null QStackedWidget!"});
    QCOMPARE(flow->objectName(), QStringLiteral("DriverInstallerTopState"));
    QVERIFY(flow->findChildren<QAbstractState *>().isEmpty());
    QVERIFY(flow->findChildren<QAbstractTransition *>().isEmpty());
    // Each force call on the empty flow does nothing, and the factory is never asked for an
    // installer.
    flow->forceInstallingDriverState();
    flow->forceDriverInstalledNeedRebootWidget();
    flow->forceDriverInstallationFailedState();
    QCOMPARE(mFactory->created(), 0);
}

void tst_DriverInstallerTopState::realInstallerIntoTemporaryFolders()
{
    // The platform's installer, installing the bundle shipped beside the tests into temporary folders.
    ScopedTempPath temp;
    QVERIFY(temp.isValid());
    TemporaryDriverInstallation installation;
    QVERIFY(installation.isValid());
    const QString target = installation.targetFolder();
    const QString rules = installation.rulesFolder();
    // Clearing the override makes getDriverFolder return the shipped folder. value(0) gives an
    // empty string when no .kext entry exists, which the next check catches.
    CheckDriverInstalled::setDriverFolderForTesting(QString());
    const QString shipped = CheckDriverInstalled::getDriverFolder();
    const QString bundle = QDir(shipped).entryList({QStringLiteral("*.kext")}).value(0);
    QVERIFY(!bundle.isEmpty());

    {
        // Declared inside the block so that it outlives mDialog, which is reset before the block
        // ends.
        OrvexCommon::MacUsbDriverInstallerFactory platform;
        start();
        mDialog->enable();
        QCoreApplication::processEvents();
        QCOMPARE(mDialog->current(), mDialog->page<InstallingDriverWidget>());
        // The real installation is given up to a minute to finish.
        QTRY_VERIFY_WITH_TIMEOUT(mDialog->idle->active(), 60000);
        QCOMPARE(mEvents, (QStringList{"activate", "open", "InstallingDriverWidget", "close", "finished"}));
        QVERIFY(QFileInfo::exists(target + '/' + bundle + QStringLiteral("/Contents/Info.plist")));
        // The installation leaves the rules file in the rules folder as a symbolic link.
        QVERIFY(QFileInfo(rules + QStringLiteral("/70-tilso-speaker.rules")).isSymLink());

        // Installed now: the next run passes the check without a dialog.
        mEvents.clear();
        mDialog->again();
        QCoreApplication::processEvents();
        QCOMPARE(mEvents, QStringList{"finished"});
        mDialog.reset(); // the installing state deletes the platform's installer
    }
}

QTEST_MAIN(tst_DriverInstallerTopState)
#include "tst_DriverInstallerTopState.moc"
