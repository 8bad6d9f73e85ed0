/*
 * Checks the three pages that end an update against an UpdatePageBench, which holds the progress
 * page, a speaker, the shared update controller and the models. init builds a fresh unsuccessful
 * page and hands it the bench's controller before its models, then installs the English catalogue;
 * cleanup undoes this. failRun connects the progress page's failure signal to the page's
 * fetchFailureData. It then drives a run from bring-up through a loading report to a failure
 * report. Each test can then read the shown message, the logged code, the Try again signal and
 * whether a Reboot was sent.
 */
#include "LogCapture.h"
#include "ModelTimings.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"
#include "UpdateNotNeededWidget.h"
#include "UpdatePageBench.h"
#include "UpdateSuccessfulWidget.h"
#include "UpdateUnsuccessfulWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {
// Looks the id up in the "QObject" context through every installed translator.
// QCoreApplication::translate gives back the id itself when no catalogue has it, which is why the
// tests also check that the text differs from the id.
QString global(const char *id)
{
    return QCoreApplication::translate("QObject", id);
}
} // namespace

// The three pages that end an update: their texts, keys and focus look, the failure reason's message,
// Try again with a restart of the speaker where the update itself broke, and the lost-contact relay.
class tst_UpdateResultPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void failureReasonChoosesMessageAndRetry_data();
    void failureReasonChoosesMessageAndRetry();
    void noKnownReasonShowsNoMessageAndRetriesWithoutRestart();
    void languageChangeKeepsTheChosenMessage();
    void controllerFailSafeIsLostContactWhetherShownOrNot();
    void modelSetBeforeTheControllerReachesIt();
    void textsKeysAndFocus_data();
    void textsKeysAndFocus();

private:
    // A failed run on the progress page; the unsuccessful page reads the reason as its dialog state's
    // entry does, on the progress page's failure signal.
    void failRun(const QString &reason, int number);
    // The failure message label, found by object name on the page under test; it is null if the
    // page has no such child.
    QLabel *message() const { return mFailed->findChild<QLabel *>(QStringLiteral("UU_Label_Message")); }
    // Finds a push button on any page by its object name, which is taken as Latin-1.
    QPushButton *button(QWidget *page, const char *name) const
    {
        return page->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // The English catalogue is loaded once in initTestCase and installed around each test by init
    // and cleanup. textsKeysAndFocus takes it out and puts it back itself.
    QTranslator mCatalogue;
    // Fresh for each test and owned here; cleanup deletes it after the page that was given its
    // controller and models.
    UpdatePageBench *mBench = nullptr;
    UpdateUnsuccessfulWidget *mFailed = nullptr;
};

void tst_UpdateResultPages::initTestCase()
{
    // The focus test compares frame style sheets with those in StyleSheets, so the sheets are
    // loaded once for all tests.
    QVERIFY(loadStyleSheetsForTests());
    // A failed load stops every test, since the message checks read their expected texts through
    // this catalogue.
    QVERIFY(mCatalogue.load(QStringLiteral(":/lang/tilsoUiApp_en_US")));
}

void tst_UpdateResultPages::init()
{
    mBench = new UpdatePageBench;
    mFailed = new UpdateUnsuccessfulWidget(nullptr);
    // As the builders do: the shared controller first, then the models.
    mFailed->setUpdateDeviceController(mBench->controller);
    mFailed->setUpdateDeviceModel(mBench->update);
    mFailed->setMerrivoStatusModel(mBench->status);
    // Installed after the page exists; processEvents delivers the resulting language change before
    // the test body runs.
    QCoreApplication::installTranslator(&mCatalogue);
    QCoreApplication::processEvents();
}

void tst_UpdateResultPages::cleanup()
{
    // The page is deleted before the bench whose controller and models it was given.
    QCoreApplication::removeTranslator(&mCatalogue);
    delete mFailed;
    delete mBench;
}

void tst_UpdateResultPages::failRun(const QString &reason, int number)
{
    // Connected on each call, so a test that calls failRun once gets one fetchFailureData per
    // failure signal.
    connect(mBench->page.get(), &UpdateProgressWidget::sigUpdateFailed, mFailed,
            &UpdateUnsuccessfulWidget::fetchFailureData);
    mBench->bringUp(QStringLiteral("Kitchen"));
    // The run follows the page's dialog state. It is entered, answered until the update starts,
    // given a loading report at 30 and then the failure report, whose number becomes the logged
    // error. stateExited ends it as leaving the state would.
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("loading"), 30);
    mBench->report(reason, number);
    mBench->page->stateExited();
}

void tst_UpdateResultPages::failureReasonChoosesMessageAndRetry_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("code");
    // The id of the message that the reason selects; it is compared through global(), so the check
    // holds in whatever language is installed.
    QTest::addColumn<QString>("messageId");
    // Whether Try again is expected to restart the speaker.
    QTest::addColumn<bool>("restart");
    // The first two reasons share one message and retry without a restart; the other three
    // restart. code is the failure code the page is expected to log for each reason.
    QTest::newRow("low battery: the network message") << "low bat" << 1 << "00100" << false;
    QTest::newRow("no network") << "no net" << 2 << "00100" << false;
    QTest::newRow("download failed") << "dl failed" << 3 << "00101" << true;
    QTest::newRow("update failed") << "failed" << 4 << "00101" << true;
    QTest::newRow("recovery needed") << "recovery" << 5 << "00113" << true;
}

void tst_UpdateResultPages::failureReasonChoosesMessageAndRetry()
{
    QFETCH(QString, reason);
    QFETCH(int, code);
    QFETCH(QString, messageId);
    QFETCH(bool, restart);
    LogCapture log;
    // 7 is the report number, which is expected back as the logged error.
    failRun(reason, 7);
    QCOMPARE(message()->text(), global(messageId.toLatin1().constData()));
    // Guards against a catalogue with no entry, where both sides would be the bare id.
    QVERIFY(message()->text() != messageId);
    // Exactly one log line is expected; for example, the "dl failed" row expects "... failure code
    // (3), error (7)".
    QCOMPARE(
        log.count(QStringLiteral("UpdateUnsuccessfulWidget update failure code (%1), error (7)").arg(code)),
        1);

    QSignalSpy tryAgain(mFailed, &UpdateUnsuccessfulWidget::sigTryAgain);
    // Clears what the bench recorded during the run, so only what Try again sends is checked.
    mBench->clearSent();
    button(mFailed, "UU_PushButton_TryAgain")->click();
    QCOMPARE(tryAgain.count(), 1);
    QCOMPARE(mBench->sent().contains(QStringLiteral("Reboot")), restart);
    // The controller's fail-safe is expected to be active in exactly the rows that restart.
    QCOMPARE(mBench->updateControllerFailSafe()->isActive(), restart);
}

void tst_UpdateResultPages::noKnownReasonShowsNoMessageAndRetriesWithoutRestart()
{
    LogCapture log;
    QSignalSpy tryAgain(mFailed, &UpdateUnsuccessfulWidget::sigTryAgain);
    // There is no run and no failure signal here, so the page has read no reason yet.
    mBench->bringUp(QStringLiteral("Kitchen"));
    // Try again before any reason was read.
    button(mFailed, "UU_PushButton_TryAgain")->click();
    QCOMPARE(tryAgain.count(), 1);
    QVERIFY(!mBench->sent().contains(QStringLiteral("Reboot")));

    // The last status was no failure: no message, and still no restart.
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("loading"), 30);
    // Called directly in place of the failure signal. The last report was the loading one at 30,
    // so the page logs code 0 with error 30 and shows no message.
    mFailed->fetchFailureData();
    QCOMPARE(message()->text(), QString());
    QCOMPARE(log.count(QStringLiteral("UpdateUnsuccessfulWidget update failure code (0), error (30)")), 1);
    button(mFailed, "UU_PushButton_TryAgain")->click();
    QCOMPARE(tryAgain.count(), 2);
    QVERIFY(!mBench->sent().contains(QStringLiteral("Reboot")));
}

void tst_UpdateResultPages::languageChangeKeepsTheChosenMessage()
{
    // Uses a reason that has a restart and its own message, with 0 as the report number.
    failRun(QStringLiteral("recovery"), 0);
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/lang/tilsoUiApp_de_DE")));
    // Installed after the English catalogue, so Qt searches it first and its texts win.
    QCoreApplication::installTranslator(&german);
    // Delivers the language change to the page.
    QCoreApplication::processEvents();
    // Guards the check below: without a German entry, the id would come back unchanged and the
    // comparison would prove nothing.
    QVERIFY(global("00113") != QLatin1String("00113"));
    // After the language change, the label shows the same message id, now read from the German
    // catalogue.
    QCOMPARE(message()->text(), global("00113"));
    // The Try again key is retranslated in the page's own context.
    QCOMPARE(button(mFailed, "UU_PushButton_TryAgain")->text(),
             QCoreApplication::translate("UpdateUnsuccessfulWidget", "00098"));
    QCoreApplication::removeTranslator(&german);
}

void tst_UpdateResultPages::controllerFailSafeIsLostContactWhetherShownOrNot()
{
    QSignalSpy lost(mFailed, &UpdateUnsuccessfulWidget::sigCantTalkToDevice);
    QSignalSpy failed(mBench->page.get(), &UpdateProgressWidget::sigOperationFailed);
    mBench->bringUp(QStringLiteral("Kitchen"));
    mBench->page->stateEntered();
    // The speaker was asked for this and never answered, so only the fail-safe can end the wait.
    QCOMPARE(mBench->speaker->lastMethod(), QStringLiteral("GetRbtTm")); // never answered
    // The unsuccessful page was never shown.
    QVERIFY(mFailed->isHidden());
    // Firing the fail-safe by hand makes the hidden page report lost contact and the progress page
    // report a failed operation, once each.
    ScriptedSpeaker::expire(mBench->updateControllerFailSafe());
    QCOMPARE(lost.count(), 1);
    QCOMPARE(failed.count(), 1);
}

void tst_UpdateResultPages::modelSetBeforeTheControllerReachesIt()
{
    // A separate page on the stack, given its model before any controller.
    UpdateUnsuccessfulWidget page(nullptr);
    // The page is expected to warn about the order; an expected message that never arrives fails
    // the test.
    QTest::ignoreMessage(QtWarningMsg, "UpdateUnsuccessfulWidget::setUpdateDeviceModel called before the "
                                       "update controller was set.");
    page.setUpdateDeviceModel(mBench->update);
    QSharedPointer<UpdateDeviceController> controller(new UpdateDeviceController);
    // This controller takes the status model from the bench.
    controller->setMerrivoStatusModel(mBench->status);
    // Setting the controller after the model must still pass the model on, which the Reboot below
    // shows.
    page.setUpdateDeviceController(controller);
    connect(mBench->page.get(), &UpdateProgressWidget::sigUpdateFailed, &page,
            &UpdateUnsuccessfulWidget::fetchFailureData);
    mBench->bringUp(QStringLiteral("Kitchen"));
    mBench->page->stateEntered();
    mBench->answerUntilUpdateStarts(QStringLiteral("Kitchen"));
    mBench->report(QStringLiteral("dl failed"), 0);
    mBench->clearSent();
    page.findChild<QPushButton *>(QStringLiteral("UU_PushButton_TryAgain"))->click();
    // The whole sent list is exactly Reboot, as a download failure asks for a restart.
    QCOMPARE(mBench->sent(), QStringList{QStringLiteral("Reboot")});
}

void tst_UpdateResultPages::textsKeysAndFocus_data()
{
    // which picks the page: 0 is successful, 1 is not needed and 2 is unsuccessful. buttons lists
    // the keys in Tab order; the first takes focus, and its two-letter prefix names the page's
    // other children.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("update successful")
        << 0 << "Software update successful" << QStringList{"US_PushButton_OK"};
    QTest::newRow("no update necessary")
        << 1 << "No software update necessary" << QStringList{"UN_PushButton_OK"};
    QTest::newRow("update unsuccessful") << 2 << "Software update unsuccessful"
                                         << QStringList{"UU_PushButton_TryAgain", "UU_PushButton_Cancel"};
}

void tst_UpdateResultPages::textsKeysAndFocus()
{
    QFETCH(int, which);
    QFETCH(QString, summary);
    QFETCH(QStringList, buttons);
    // The page is built with no catalogue, so the summary check below passes only if the page
    // retranslates when the catalogue arrives.
    QCoreApplication::removeTranslator(&mCatalogue);
    // Owns the page; the spy factories capture a raw pointer that stays valid while the page
    // lives.
    std::unique_ptr<QWidget> page;
    // The spies are made later, after the focus moves, so they count only the key clicks below.
    std::function<QList<QSignalSpy *>()> spies;
    if (which == 0) {
        auto *successful = new UpdateSuccessfulWidget(nullptr);
        page.reset(successful);
        spies = [successful] {
            return QList<QSignalSpy *>{new QSignalSpy(successful, &UpdateSuccessfulWidget::sigDone)};
        };
    } else if (which == 1) {
        auto *notNeeded = new UpdateNotNeededWidget(nullptr);
        page.reset(notNeeded);
        spies = [notNeeded] {
            return QList<QSignalSpy *>{new QSignalSpy(notNeeded, &UpdateNotNeededWidget::sigDone)};
        };
    } else {
        auto *failed = new UpdateUnsuccessfulWidget(nullptr);
        page.reset(failed);
        spies = [failed] {
            return QList<QSignalSpy *>{new QSignalSpy(failed, &UpdateUnsuccessfulWidget::sigTryAgain),
                                       new QSignalSpy(failed, &UpdateUnsuccessfulWidget::sigCancel)};
        };
    }
    QCoreApplication::installTranslator(&mCatalogue);
    QCoreApplication::processEvents();
    // For example, "UU_PushButton_TryAgain".left(2) gives "UU", so the label looked up is
    // "UU_Label_Summary".
    QCOMPARE(page->findChild<QLabel *>(buttons.first().left(2) + "_Label_Summary")->text(), summary);

    page->show();
    QApplication::setActiveWindow(page.get());
    // The focus checks need the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(page.get(), TestWaits::EVENT_MS));
    QPushButton *first = button(page.get(), qPrintable(buttons.first()));
    QPushButton *last = button(page.get(), qPrintable(buttons.last()));
    QVERIFY(first->hasFocus());
    QVERIFY(first->isDefault() && first->autoDefault());
    // For example, "US_PushButton_OK" becomes "US_Frame_PushButton_OK", the frame whose style
    // sheet shows the button's focus look.
    auto *firstFrame =
        page->findChild<QFrame *>(QString(buttons.first()).replace("_PushButton_", "_Frame_PushButton_"));
    QCOMPARE(firstFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);

    // Tab and Backtab keep the focus on a lone button and move it to the other of two.
    QTest::keyClick(first, Qt::Key_Tab);
    // With one button, first and last are the same, so this confirms that Tab kept the focus
    // there.
    QVERIFY(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Backtab);
    QVERIFY(first->hasFocus());
    // With two buttons, Backtab from the first wraps to the second, and the first button's frame
    // takes the no-focus style.
    if (first != last) {
        QCOMPARE(firstFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
        QTest::keyClick(first, Qt::Key_Backtab);
        QVERIFY(last->hasFocus());
        QCOMPARE(firstFrame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    }

    // Return and Enter click the focused button visibly; Space is left to the button.
    const QList<QSignalSpy *> signalSpies = spies();
    // The last button's signal: sigDone on the one-button pages and sigCancel on the unsuccessful
    // page.
    QSignalSpy *lastSpy = signalSpies.last();
    QTest::keyClick(last, Qt::Key_Return);
    // The button shows as pressed at once, and its signal follows later, which is why the spy
    // waits.
    QVERIFY(last->isDown());
    QVERIFY(lastSpy->wait(TestWaits::EVENT_MS));
    QTest::keyClick(last, Qt::Key_Enter);
    QVERIFY(lastSpy->wait(TestWaits::EVENT_MS));

    // A Space press that carries its text, as a keyboard would send it.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // All three pages are expected to derive from DialogPage<QWidget>, whose handler decides the
    // keys.
    auto *handler = dynamic_cast<DialogPage<QWidget> *>(page.get());
    QVERIFY(handler);
    // false means the page does not take Space and leaves it to the button.
    QVERIFY(!handler->handleKeyPress(last, &space));
    // Only Return and Enter are counted; Space added no click.
    QCOMPARE(lastSpy->count(), 2);
    // The spies have no parent, so they are deleted here, before the page.
    qDeleteAll(signalSpies);
}

QTEST_MAIN(tst_UpdateResultPages)
#include "tst_UpdateResultPages.moc"
