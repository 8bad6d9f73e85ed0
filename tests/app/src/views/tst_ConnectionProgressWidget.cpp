/*
 * Tests the connection progress page over real status and profile models that talk to a scripted
 * speaker, inside a QStateMachine wired like the application's dialog flow. Every test gets a
 * fresh speaker, models, stacked progress and timed-out pages and machine from init; cleanup
 * destroys the machine first, then the widgets, the models and the speaker. Helpers drive an
 * attempt: open() fires the connect transition, and step() turns a word into a Cancel click, a
 * fail-safe expiry or a status reply. collect() drains what the models sent, answering each
 * NetCfgStop at once, so only a status poll is left awaited.
 */
#include "ConnectionProgressState.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionStatusModel.h"
#include "ConnectionStatusPoller.h"
#include "ConnectionTimedOutWidget.h"
#include "DialogState.h"
#include "FakeTranslator.h"
#include "LogCapture.h"
#include "ModelTimings.h"
#include "ScriptedSpeaker.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"
#include "WifiProfileModel.h"

#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QStackedWidget>
#include <QStateMachine>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The screens' and the USB monitor's signals that move the dialog machine.
class Flow : public QObject
{
    Q_OBJECT
signals:
    // Takes the machine from idle into the progress state.
    void connectNetwork();
    // Takes the progress state to the error page without any ending signal; back() then returns to
    // idle.
    void usbProblem();
    void back();
};

// The message ids as the label shows them with no translator installed.
const QString PROGRESS = QStringLiteral("00036");
const QString CANCELLING = QStringLiteral("00040");
} // namespace

// The connection progress page over the real connection status model, poller and Wi-Fi profile model,
// in a dialog machine laid out as the application's: the attempt's phases, Cancel before and after the
// speaker reports connecting, the three endings, the page for show only, and the unable-to-connect page.
class tst_ConnectionProgressWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formObjectNames();
    void phases_data();
    void phases();
    void everyOpeningStartsAFreshAttempt();
    void errorDialogEndsAttemptSilently();
    void displayOnlyNeitherActsNorReports();
    void languageChangeKeepsMessageOnShow();
    void keysAndFocusFrame();
    void lostContactSaysPasswordMayBeIncorrect();
    void timedOutPageReturns();

private:
    QLabel *message() const { return mPage->findChild<QLabel *>(QStringLiteral("CP_Label_ProgressMessage")); }
    QPushButton *cancel() const
    {
        return mPage->findChild<QPushButton *>(QStringLiteral("CP_PushButton_Cancel"));
    }
    QFrame *cancelFrame() const { return mPage->findChild<QFrame *>(QStringLiteral("CP_Frame_Cancel")); }
    QMovie *movie() const { return mPage->findChild<QMovie *>(); }
    // The poll and fail-safe timers are looked up by name on the page's poller, so a test can tick
    // or expire them without waiting.
    QTimer *pollerTimer(const char *name) const
    {
        return mPage->getConnectionStatusPoller()->findChild<QTimer *>(QString::fromLatin1(name));
    }
    // Opens the page, as a network screen's connectNetwork() does from the idle state.
    void open();
    // Gives the speaker's status answer to the poll (asking again first when the last poll was answered),
    // and acknowledges a cancel the page sent.
    void report(const QString &status);
    // Takes what the models wrote; a cancel that went out is acknowledged.
    void collect();
    // Counts every cancel sent since init or the last clear of mWire, so the counts in the phase
    // table are cumulative.
    int cancelsSent() const { return mWire.count(QStringLiteral("NetCfgStop")); }
    void step(const QString &event);

    std::unique_ptr<ScriptedSpeaker> mSpeaker;
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QSharedPointer<ConnectionStatusModel> mStatusModel;
    std::unique_ptr<QStackedWidget> mStack;
    ConnectionProgressWidget *mPage = nullptr;
    ConnectionTimedOutWidget *mTimedOutPage = nullptr;
    std::unique_ptr<QStateMachine> mMachine;
    QState *mIdle = nullptr;
    ConnectionProgressState *mProgressState = nullptr;
    QState *mErrorPage = nullptr;
    Flow mFlow;
    // The page's ending signals in the order they came.
    QStringList mEvents;
    // Every line the models sent over the scripted speaker.
    QStringList mWire;
    // The last request sent and still unanswered; empty when nothing is awaited.
    QString mAwaited;
};

void tst_ConnectionProgressWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_ConnectionProgressWidget::init()
{
    mSpeaker = std::make_unique<ScriptedSpeaker>();
    mWifiProfileModel.reset(new WifiProfileModel);
    mStatusModel.reset(new ConnectionStatusModel);
    // Both models share the speaker's manager, and the speaker is plugged in and set to method
    // mode before any page uses them.
    mWifiProfileModel->setMerrivoManager(mSpeaker->manager());
    mStatusModel->setMerrivoManager(mSpeaker->manager());
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();

    mStack = std::make_unique<QStackedWidget>();
    mPage = new ConnectionProgressWidget;
    mTimedOutPage = new ConnectionTimedOutWidget;
    mStack->addWidget(mPage);
    mStack->addWidget(mTimedOutPage);
    mPage->setWifiProfileModel(mWifiProfileModel);
    mPage->setConnectionStatusModel(mStatusModel);

    mMachine = std::make_unique<QStateMachine>();
    mIdle = new QState(mMachine.get());
    mProgressState = new ConnectionProgressState(mPage, mMachine.get());
    // The timed-out page uses a plain DialogState under its own name.
    auto *timedOut = new DialogState("ConnectionTimedOut", mTimedOutPage, mMachine.get());
    // A bare state with no page; entering it only takes the machine out of the progress state.
    mErrorPage = new QState(mMachine.get());
    mIdle->addTransition(&mFlow, &Flow::connectNetwork, mProgressState);
    mProgressState->addTransition(mPage, &ConnectionProgressWidget::sigConnectionSuccessful, mIdle);
    mProgressState->addTransition(mPage, &ConnectionProgressWidget::sigConnectionCancelled, mIdle);
    mProgressState->addTransition(mPage, &ConnectionProgressWidget::sigConnectionFailed, timedOut);
    mProgressState->addTransition(&mFlow, &Flow::usbProblem, mErrorPage);
    timedOut->addTransition(mTimedOutPage, &ConnectionTimedOutWidget::sigConnectionTimedOut, mIdle);
    mErrorPage->addTransition(&mFlow, &Flow::back, mIdle);
    // The machine's entering and leaving start and stop the page's attempt, so opening the page
    // goes through the machine and not through the test.
    connect(mProgressState, &QState::entered, mPage, &ConnectionProgressWidget::stateEntered);
    connect(mProgressState, &QState::exited, mPage, &ConnectionProgressWidget::stateExited);
    for (DialogState *state : {static_cast<DialogState *>(mProgressState), timedOut}) {
        // Each showing state puts its page on top of the stack; this is how a failed attempt ends
        // on the timed-out page.
        connect(state, &DialogState::showWidget, mStack.get(), &QStackedWidget::setCurrentWidget);
    }
    mMachine->setInitialState(mIdle);
    mMachine->start();
    // The machine enters its initial state asynchronously.
    QTRY_VERIFY_WITH_TIMEOUT(mIdle->active(), TestWaits::EVENT_MS);

    mEvents.clear();
    connect(mPage, &ConnectionProgressWidget::sigConnectionSuccessful, this,
            [this] { mEvents << "successful"; });
    connect(mPage, &ConnectionProgressWidget::sigConnectionCancelled, this,
            [this] { mEvents << "cancelled"; });
    connect(mPage, &ConnectionProgressWidget::sigConnectionFailed, this, [this] { mEvents << "failed"; });
    mWire.clear();
    mAwaited.clear();
    mStack->show();
    // The window must be active for the focus and key checks.
    QVERIFY(QTest::qWaitForWindowActive(mStack.get(), TestWaits::EVENT_MS));
}

void tst_ConnectionProgressWidget::cleanup()
{
    // The states were built around the pages, so the machine goes before the stack that owns those
    // pages; the speaker goes last because both models were given its manager.
    mMachine.reset();
    mStack.reset();
    mWifiProfileModel.reset();
    mStatusModel.reset();
    mSpeaker.reset();
}

void tst_ConnectionProgressWidget::open()
{
    // The test expects the transition to be taken by the time the emit returns; collect then picks
    // up the first status poll.
    emit mFlow.connectNetwork();
    QVERIFY(mProgressState->active());
    collect();
}

void tst_ConnectionProgressWidget::collect()
{
    // Drains in rounds: when a round ends with a cancel, it is answered, and the loop drains again
    // for what that answer set off. For example, a round of "GetWifiSts" leaves that poll awaited
    // and returns; a round of "NetCfgStop" is answered, and the next empty round returns with
    // nothing awaited.
    for (;;) {
        const QStringList lines = mSpeaker->takeSent();
        if (lines.isEmpty()) {
            return;
        }
        mWire += lines;
        // Only the last line of a round counts as awaited; earlier lines in the same round are
        // just recorded.
        mAwaited = lines.last();
        if (mAwaited != QLatin1String("NetCfgStop")) {
            return;
        }
        mAwaited.clear();
        mSpeaker->answer();
    }
}

void tst_ConnectionProgressWidget::report(const QString &status)
{
    collect();
    // When the last poll was already answered, a tick of the poll timer makes the poller ask
    // again; if no poll follows, the comparison below fails the test.
    if (mAwaited != QLatin1String("GetWifiSts")) {
        ScriptedSpeaker::tick(pollerTimer(ModelTimings::POLL_TIMER_NAME));
        collect();
    }
    QCOMPARE(mAwaited, QStringLiteral("GetWifiSts"));
    mAwaited.clear();
    mSpeaker->answer(status);
    // Picks up whatever the reply caused, such as a cancel that was held back until connecting.
    collect();
}

void tst_ConnectionProgressWidget::step(const QString &event)
{
    // "cancel" clicks the button, "failsafe" expires the poller's fail-safe timer, and any other
    // word goes to the poll as a status reply.
    if (event == QLatin1String("cancel")) {
        QTest::mouseClick(cancel(), Qt::LeftButton);
        collect();
    } else if (event == QLatin1String("failsafe")) {
        ScriptedSpeaker::expire(pollerTimer(ModelTimings::FAIL_SAFE_TIMER_NAME));
        collect();
    } else {
        report(event);
    }
}

void tst_ConnectionProgressWidget::formObjectNames()
{
    for (const char *name :
         {"CP_Frame_ProgressMessage", "CP_Label_ProgressMessage", "CP_Frame_ProgressBar",
          "CP_Label_ProgressBar", "CP_Frame_PushButton", "CP_Frame_Cancel", "CP_PushButton_Cancel"}) {
        QVERIFY2(mPage->findChild<QWidget *>(QString::fromLatin1(name)), name);
    }
    for (const char *name :
         {"TO_Frame_Main", "TO_Frame_Body", "TO_Label_Summary", "TO_Label_Message", "TO_Frame_Footer",
          "TO_Frame_PushButtons", "TO_Frame_PushButton_Close", "TO_PushButton_Close"}) {
        QVERIFY2(mTimedOutPage->findChild<QWidget *>(QString::fromLatin1(name)), name);
    }
    QCOMPARE(mPage->objectName(), QStringLiteral("ConnectionProgressWidget"));
    QCOMPARE(mTimedOutPage->objectName(), QStringLiteral("ConnectionTimedOutWidget"));
    QCOMPARE(mProgressState->objectName(), QStringLiteral("ConnectionProgressState"));
    // The progress page carries the Tilso sheet, while the timed-out page sets no sheet of its
    // own.
    QCOMPARE(mPage->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QVERIFY(mTimedOutPage->styleSheet().isEmpty());
    QCOMPARE(movie()->fileName(), QStringLiteral(":/images/tween.gif"));
    // Thirteen frames shows that the animation file itself loaded, not just its name.
    QCOMPARE(movie()->frameCount(), 13);
}

void tst_ConnectionProgressWidget::phases_data()
{
    // Each step: an event (a status the speaker reports, "cancel", or "failsafe" for the poller's expiry),
    // then ">" and the number of cancels (NetCfgStop) on the wire after it.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("outcome"); // the word of the duration line

    // For example, "connecting>0" replies connecting to a poll and then expects no cancel on the
    // wire.
    QTest::newRow("connecting, connected") << QStringList{"connecting>0", "connected>0"} << "successful"
                                           << "was successful";
    QTest::newRow("connected as first report") << QStringList{"connected>0"} << "successful"
                                               << "was successful";
    QTest::newRow("reconnecting changes nothing")
        << QStringList{"connecting>0", "reconnecting>0", "connecting>0", "connected>0"} << "successful"
        << "was successful";
    QTest::newRow("disconnected after connecting")
        << QStringList{"connecting>0", "disconnected>0"} << "failed"
        << "failed";
    QTest::newRow("disconnected as first report") << QStringList{"disconnected>0"} << "failed"
                                                  << "failed";
    QTest::newRow("disconnecting changes nothing")
        << QStringList{"connecting>0", "disconnecting>0", "disconnected>0"} << "failed"
        << "failed";
    QTest::newRow("lost contact while waiting") << QStringList{"failsafe>0"} << "failed"
                                                << "failed";
    QTest::newRow("lost contact while connecting") << QStringList{"connecting>0", "failsafe>0"} << "failed"
                                                   << "failed";
    // A Cancel clicked before connecting sends nothing; the cancel goes out when connecting
    // arrives. The log still reports a cancelled attempt as failed.
    QTest::newRow("cancel before connecting, held until connecting")
        << QStringList{"cancel>0", "connecting>1", "cancelling>1", "disconnected>1"} << "cancelled"
        << "failed";
    QTest::newRow("cancel before connecting, then disconnected")
        << QStringList{"cancel>0", "disconnected>0"} << "cancelled"
        << "failed";
    // A held cancel never goes out when the attempt succeeds first.
    QTest::newRow("cancel before connecting, then connected")
        << QStringList{"cancel>0", "connected>0"} << "successful"
        << "was successful";
    QTest::newRow("cancel before connecting, then lost contact")
        << QStringList{"cancel>0", "failsafe>0"} << "cancelled"
        << "failed";
    QTest::newRow("cancel after connecting goes out at once")
        << QStringList{"connecting>0", "cancel>1", "cancelling>1", "disconnected>1"} << "cancelled"
        << "failed";
    QTest::newRow("cancel after connecting, lost contact")
        << QStringList{"connecting>0", "cancel>1", "failsafe>1"} << "cancelled"
        << "failed";
    // Success reported after the cancel went out still ends the attempt as successful.
    QTest::newRow("connected wins over a cancel")
        << QStringList{"connecting>0", "cancel>1", "connected>1"} << "successful"
        << "was successful";
    // "cancelling" from the speaker does not match "cancel>", so the page keeps its progress
    // message and its Cancel button while no cancel is sent.
    QTest::newRow("speaker cancels by itself")
        << QStringList{"connecting>0", "cancelling>0", "disconnected>0"} << "cancelled"
        << "failed";
}

void tst_ConnectionProgressWidget::phases()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, ending);
    QFETCH(QString, outcome);
    LogCapture log;

    open();
    QCOMPARE(mWire, QStringList{"GetWifiSts"}); // asked at once
    QCOMPARE(message()->text(), PROGRESS);
    QVERIFY(!cancel()->isHidden());
    QCOMPARE(movie()->state(), QMovie::Running);
    QVERIFY(pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive());

    bool cancelled = false;
    for (const QString &s : steps) {
        // An ending that comes before the last step fails here.
        QVERIFY(mEvents.isEmpty());
        step(s.section(QLatin1Char('>'), 0, 0));
        QCOMPARE(cancelsSent(), s.section(QLatin1Char('>'), 1).toInt());
        cancelled = cancelled || s.startsWith(QLatin1String("cancel>"));
        // The page's look is only checked while no ending has come yet.
        if (mEvents.isEmpty()) {
            // Still under way: the cancelling message and no Cancel once the user cancelled.
            QCOMPARE(message()->text(), cancelled ? CANCELLING : PROGRESS);
            QCOMPARE(cancelFrame()->isHidden(), cancelled);
            QCOMPARE(cancel()->isHidden(), cancelled);
        }
    }
    QCOMPARE(mEvents, QStringList{ending});
    // The attempt is over: animation and polling stopped, the dialog moved on.
    QCOMPARE(movie()->state(), QMovie::NotRunning);
    QVERIFY(!pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive());
    QVERIFY(!pollerTimer(ModelTimings::FAIL_SAFE_TIMER_NAME)->isActive());
    QVERIFY(!mProgressState->active());
    // The timed-out page is shown exactly when the attempt failed.
    QCOMPARE(mStack->currentWidget() == mTimedOutPage, ending == QLatin1String("failed"));
    const QStringList durations = log.entries().filter(QStringLiteral("Connection attempt"));
    // Exactly one duration line, at 0 seconds, since no step waits in real time.
    QCOMPARE(durations, QStringList{"Info: Connection attempt " + outcome + " in 0 sec."});
}

void tst_ConnectionProgressWidget::everyOpeningStartsAFreshAttempt()
{
    open();
    step(QStringLiteral("cancel")); // held back: the speaker never reports connecting
    step(QStringLiteral("disconnected"));
    QCOMPARE(mEvents, QStringList{"cancelled"});
    QVERIFY(mIdle->active());

    // The next attempt: its own message, Cancel back, a poll at once, and no cancel left pending.
    mWire.clear();
    mEvents.clear();
    open();
    QCOMPARE(mWire, QStringList{"GetWifiSts"});
    QCOMPARE(message()->text(), PROGRESS);
    QVERIFY(!cancel()->isHidden());
    QCOMPARE(movie()->state(), QMovie::Running);
    step(QStringLiteral("connecting"));
    // A cancel held in the first attempt must not go out when the second attempt reports
    // connecting.
    QCOMPARE(cancelsSent(), 0);
    step(QStringLiteral("disconnected"));
    QCOMPARE(mEvents, QStringList{"failed"});
}

void tst_ConnectionProgressWidget::errorDialogEndsAttemptSilently()
{
    LogCapture log;
    open();
    step(QStringLiteral("connecting"));
    // This tick sends a poll, and takeSent removes it directly, so it stays unanswered when the
    // page leaves.
    ScriptedSpeaker::tick(pollerTimer(ModelTimings::POLL_TIMER_NAME));
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetWifiSts"}); // a poll under way
    // Leaving through the error page ends the attempt with no ending signal and no duration line.
    emit mFlow.usbProblem();
    QVERIFY(mErrorPage->active());
    QVERIFY(mEvents.isEmpty());
    QCOMPARE(movie()->state(), QMovie::NotRunning);
    QVERIFY(!pollerTimer(ModelTimings::POLL_TIMER_NAME)->isActive());
    QVERIFY(log.entries().filter(QStringLiteral("Connection attempt")).isEmpty());
    // Its late answer finds the poller stopped.
    mSpeaker->answer(QStringLiteral("connected"));
    QVERIFY(mEvents.isEmpty());
}

void tst_ConnectionProgressWidget::displayOnlyNeitherActsNorReports()
{
    mPage->disableConnectionToDevice(); // the test blackboard forces the page open
    open();
    // In this mode the click neither sends a cancel nor switches to the cancelling message.
    QTest::mouseClick(cancel(), Qt::LeftButton);
    collect();
    QCOMPARE(message()->text(), PROGRESS);
    QVERIFY(!cancel()->isHidden());
    step(QStringLiteral("connecting"));
    step(QStringLiteral("connected"));
    QCOMPARE(cancelsSent(), 0);
    QVERIFY(mEvents.isEmpty());
    QVERIFY(mProgressState->active()); // stays until another page is forced

    // Leaving ends the mode: the next attempt acts and reports again.
    emit mFlow.usbProblem();
    emit mFlow.back();
    open();
    step(QStringLiteral("connecting"));
    step(QStringLiteral("cancel"));
    // After the mode ended, the cancel goes out again.
    QCOMPARE(cancelsSent(), 1);
    step(QStringLiteral("disconnected"));
    QCOMPARE(mEvents, QStringList{"cancelled"});
}

void tst_ConnectionProgressWidget::languageChangeKeepsMessageOnShow()
{
    FakeTranslator german;
    // The messages are looked up under the QObject context, the button texts under their widgets'
    // own contexts.
    german.add(QStringLiteral("QObject"), PROGRESS, QStringLiteral("Verbindung wird hergestellt…"));
    german.add(QStringLiteral("QObject"), CANCELLING, QStringLiteral("Verbindung wird abgebrochen..."));
    german.add(QStringLiteral("ConnectionProgressWidget"), QStringLiteral("00028"),
               QStringLiteral("Abbrechen"));
    german.add(QStringLiteral("ConnectionTimedOutWidget"), QStringLiteral("00039"),
               QStringLiteral("Schließen"));
    open();
    step(QStringLiteral("cancel"));
    // Clearing the sheet shows that the language change puts it back.
    mPage->setStyleSheet(QString());
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Installing posts LanguageChange events; sending them now retranslates without running the
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The retranslated message stays the one for the current phase, cancelling, rather than going
    // back to the progress message.
    QCOMPARE(message()->text(), QStringLiteral("Verbindung wird abgebrochen..."));
    QCOMPARE(cancel()->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(mPage->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QCOMPARE(mTimedOutPage->findChild<QPushButton *>()->text(), QStringLiteral("Schließen"));
    // Form texts come back from their ids, never from the previous language's words.
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(message()->text(), CANCELLING);
    // Without a translator the button shows its id again.
    QCOMPARE(cancel()->text(), QStringLiteral("00028"));
}

void tst_ConnectionProgressWidget::keysAndFocusFrame()
{
    open();
    // Opening gives Cancel the focus and makes it the default button.
    QVERIFY(cancel()->hasFocus());
    QVERIFY(cancel()->isDefault());
    // Focus leaving and coming back swaps the frame's sheet.
    mStack->setFocus();
    QCOMPARE(cancelFrame()->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    cancel()->setFocus();
    QCOMPARE(cancelFrame()->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);

    // Tab is not the page's: it goes on to the button.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The page does not handle Tab, so the normal focus chain gets it.
    QVERIFY(!mPage->handleKeyPress(cancel(), &tab));
    // Return clicks Cancel, shown pressed for the click's 100 ms.
    QTest::keyClick(cancel(), Qt::Key_Return);
    QVERIFY(cancel()->isDown());
    // The click lands after its 100 ms delay, so the message is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(message()->text(), CANCELLING, TestWaits::EVENT_MS);
}

void tst_ConnectionProgressWidget::lostContactSaysPasswordMayBeIncorrect()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
    QVERIFY(QCoreApplication::installTranslator(&english));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    open();
    QCOMPARE(message()->text(),
             QString::fromUtf8("Connecting to your network. This could take up to 2 minutes. Please wait…"));
    step(QStringLiteral("connecting"));
    // The fail-safe expiring after connecting ends the attempt as failed.
    step(QStringLiteral("failsafe"));
    QCOMPARE(mEvents, QStringList{"failed"});
    QCOMPARE(mStack->currentWidget(), mTimedOutPage);
    QCOMPARE(mTimedOutPage->findChild<QLabel *>(QStringLiteral("TO_Label_Summary"))->text(),
             QStringLiteral("Unable to connect"));
    QVERIFY(mTimedOutPage->findChild<QLabel *>(QStringLiteral("TO_Label_Message"))
                ->text()
                .contains(QStringLiteral("Your password may be incorrect.")));
    // Removed so the tests after it run with no translation.
    QVERIFY(QCoreApplication::removeTranslator(&english));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void tst_ConnectionProgressWidget::timedOutPageReturns()
{
    open();
    step(QStringLiteral("disconnected"));
    QCOMPARE(mStack->currentWidget(), mTimedOutPage);
    auto *close = mTimedOutPage->findChild<QPushButton *>(QStringLiteral("TO_PushButton_Close"));
    auto *frame = mTimedOutPage->findChild<QFrame *>(QStringLiteral("TO_Frame_PushButton_Close"));
    QVERIFY(close->hasFocus());
    QVERIFY(close->isDefault());
    QCOMPARE(frame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::NoModifier);
    // Backtab is not the page's either, so focus moves on as usual.
    QVERIFY(!mTimedOutPage->handleKeyPress(close, &backtab));
    QSignalSpy closed(mTimedOutPage, &ConnectionTimedOutWidget::sigConnectionTimedOut);
    // Keypad Enter clicks Close the same way Return does.
    QTest::keyClick(close, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(close->isDown());
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TestWaits::EVENT_MS);
    // Closing the timed-out page returns the machine to idle.
    QVERIFY(mIdle->active());
}

QTEST_MAIN(tst_ConnectionProgressWidget)
#include "tst_ConnectionProgressWidget.moc"
