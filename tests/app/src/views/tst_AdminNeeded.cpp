/*
 * Drives AdminNeededState inside a small state machine with a language state, the admin state and
 * a licence state. A scripted FakeUsbDriverInstallerFactory and a temporary driver folder, handed
 * to CheckDriverInstalled, decide each entry. Tests emit Flow::languageSelected to enter the admin
 * state. The state either emits next, which moves the machine on to the licence state, or emits
 * showWidget so the stack shows the AdminNeededWidget page, whose Quit button is the only way out.
 * init builds everything fresh for each test, and cleanup tears it down in a fixed order and
 * checks that no installer outlived the test.
 */
#include "AdminNeededState.h"
#include "AdminNeededWidget.h"
#include "CheckDriverInstalled.h"
#include "FakeTranslator.h"
#include "FakeUsbDriverInstallerFactory.h"
#include "LogCapture.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Emits the confirmed language choice. The same signal enters the admin state from the language
// state and from the licence state.
class Flow : public QObject
{
    Q_OBJECT
signals:
    void languageSelected();
};
} // namespace

// The administrator state between the language and the licence, over a fake installer factory, and its
// page with the one way on: Quit.
class tst_AdminNeeded : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rightsOrDriversLetTheUserOn_data();
    void rightsOrDriversLetTheUserOn();
    void everyEntryAsksANewInstaller();
    void onlyQuitLeadsOn_data();
    void onlyQuitLeadsOn();
    void focusFrameAndHighlight();
    void languageChange();

private:
    // Looked up by object name on every call, so the tests depend on the page keeping these names.
    QPushButton *quit() const
    {
        return mPage->findChild<QPushButton *>(QStringLiteral("AN_PushButton_Quit"));
    }
    QFrame *quitFrame() const
    {
        return mPage->findChild<QFrame *>(QStringLiteral("AN_Frame_PushButton_Quit"));
    }
    void enter();
    // A user without rights and without the driver: the page is shown.
    void enterPage();

    // Holds the drivers folder that CheckDriverInstalled is pointed at. It is released last in
    // cleanup, after the override has been cleared.
    std::unique_ptr<QTemporaryDir> mFolder;
    // Its script sets the admin answer and the driver answer for each test, and records which
    // drivers the installer was asked about.
    std::unique_ptr<FakeUsbDriverInstallerFactory> mFactory;
    // Once added, the language widget and the page belong to the stack, so mLanguage and mPage are
    // plain pointers that die with it.
    std::unique_ptr<QStackedWidget> mStack;
    AdminNeededWidget *mPage = nullptr;
    QWidget *mLanguage = nullptr;
    // The three states are QObject children of the machine and are deleted with it.
    std::unique_ptr<QStateMachine> mMachine;
    QState *mLanguageState = nullptr;
    AdminNeededState *mAdminState = nullptr;
    QState *mLicenceState = nullptr;
    Flow mFlow;
};

void tst_AdminNeeded::initTestCase()
{
    // Loaded once for all tests, because the focus and language tests compare widget style sheets
    // with the StyleSheets strings.
    QVERIFY(loadStyleSheetsForTests());
}

void tst_AdminNeeded::init()
{
    mFolder = std::make_unique<QTemporaryDir>();
    // Gives the driver check one bundle to ask about by default. The "no driver to check" row
    // deletes the folder again.
    QVERIFY(QDir(mFolder->path()).mkpath(QStringLiteral("drivers/Tilso.kext")));
    CheckDriverInstalled::setDriverFolderForTesting(mFolder->filePath(QStringLiteral("drivers")));
    mFactory = std::make_unique<FakeUsbDriverInstallerFactory>();

    mStack = std::make_unique<QStackedWidget>();
    mLanguage = new QWidget;
    mPage = new AdminNeededWidget(nullptr);
    mStack->addWidget(mLanguage);
    mStack->addWidget(mPage);
    mMachine = std::make_unique<QStateMachine>();
    mLanguageState = new QState(mMachine.get());
    mAdminState = new AdminNeededState(mPage, mMachine.get());
    mLicenceState = new QState(mMachine.get());
    // Both the language and licence states lead into the admin state on the same signal. That is
    // how everyEntryAsksANewInstaller enters the state a second time.
    mLanguageState->addTransition(&mFlow, &Flow::languageSelected, mAdminState);
    mAdminState->addTransition(mAdminState, &AdminNeededState::next, mLicenceState);
    mLicenceState->addTransition(&mFlow, &Flow::languageSelected, mAdminState);
    // Only showWidget changes the stack's page, so a user who goes straight on still sees the
    // language widget.
    connect(mAdminState, &WidgetState::showWidget, mStack.get(), &QStackedWidget::setCurrentWidget);
    // The page learns of entry and exit from these connections. After stateExited it no longer
    // grabs the focus back.
    connect(mAdminState, &QState::entered, mPage, &AdminNeededWidget::stateEntered);
    connect(mAdminState, &QState::exited, mPage, &AdminNeededWidget::stateExited);
    mMachine->setInitialState(mLanguageState);
    // start() is processed through the event loop, so the test waits until the language state is
    // active. A languageSelected emitted before then would find no transition to take.
    mMachine->start();
    QTRY_VERIFY_WITH_TIMEOUT(mLanguageState->active(), TestWaits::EVENT_MS);
    mStack->show();
    // The window must be active, or the hasFocus checks on Quit could never pass.
    QVERIFY(QTest::qWaitForWindowActive(mStack.get(), TestWaits::EVENT_MS));
}

void tst_AdminNeeded::cleanup()
{
    // The machine goes first, since the admin state was given the page and the page is deleted
    // with the stack. The driver folder override is cleared before the folder itself is removed.
    mMachine.reset();
    mStack.reset();
    mFactory.reset();
    CheckDriverInstalled::setDriverFolderForTesting(QString());
    mFolder.reset();
    // Each installer asked was deleted again.
    QCOMPARE(FakeUsbDriverInstaller::alive(), 0);
}

void tst_AdminNeeded::enter()
{
    emit mFlow.languageSelected();
    QCoreApplication::processEvents(); // next() from the entry moves the machine once the entry is done
}

void tst_AdminNeeded::enterPage()
{
    // No rights and driver answer 0, the answer the data rows treat as an older or missing driver,
    // so the state stops on the page.
    mFactory->script().admin = false;
    mFactory->script().defaultAnswer = 0;
    enter();
    QVERIFY(mAdminState->active());
}

// Columns: whether the factory is registered and creates installers, the scripted admin and driver
// answers, whether the drivers folder exists, whether the machine reaches the licence, the drivers
// asked about, and the first log line expected. Example: no rights, answer 1, folder present asks
// about the one bundle and goes on. Answers 0 and -1 stop, and a missing factory or installer
// stops even when admin is true.
void tst_AdminNeeded::rightsOrDriversLetTheUserOn_data()
{
    QTest::addColumn<bool>("factory");
    QTest::addColumn<bool>("installer");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("driverAnswer"); // the installer's answer for the shipped driver
    QTest::addColumn<bool>("driverFolder");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("infoLine");

    const QStringList none;
    const QStringList kext{"Tilso.kext"};
    QTest::newRow("administrator: no driver check")
        << true << true << true << 0 << true << true << none << "";
    QTest::newRow("no rights, driver installed") << true << true << false << 1 << true << true << kext << "";
    QTest::newRow("no rights, driver older or missing")
        << true << true << false << 0 << true << false << kext << "";
    QTest::newRow("no rights, versions cannot be compared")
        << true << true << false << -1 << true << false << kext << "";
    QTest::newRow("no rights, no driver to check")
        << true << true << false << 1 << false << false << none << "";
    QTest::newRow("no installer counts as no rights") << true << false << true << 1 << true << false << none
                                                      << "Info: Couldn't create a UsbDriverInstaller.";
    QTest::newRow("no factory counts as no rights") << false << true << true << 1 << true << false << none
                                                    << "Info: Couldn't create a UsbDriverInstallerFactory.";
}

void tst_AdminNeeded::rightsOrDriversLetTheUserOn()
{
    QFETCH(bool, factory);
    QFETCH(bool, installer);
    QFETCH(bool, admin);
    QFETCH(int, driverAnswer);
    QFETCH(bool, driverFolder);
    QFETCH(bool, goesOn);
    QFETCH(QStringList, asked);
    QFETCH(QString, infoLine);

    mFactory->setRegistered(factory);
    mFactory->setCreatesInstallers(installer);
    mFactory->script().admin = admin;
    mFactory->script().defaultAnswer = driverAnswer;
    // With the folder gone there is nothing to ask about, so asked stays empty and the user is
    // held even with answer 1.
    if (!driverFolder) {
        QVERIFY(QDir(mFolder->filePath(QStringLiteral("drivers"))).removeRecursively());
    }
    QSignalSpy shown(mAdminState, &WidgetState::showWidget);
    QSignalSpy quits(mPage, &AdminNeededWidget::quitProgram);
    // Log capture starts here, so its first entry is the line written while entering the state.
    LogCapture log;

    enter();
    QCOMPARE(mLicenceState->active(), goesOn);
    QCOMPARE(mAdminState->active(), !goesOn);
    // A user who goes on never triggers showWidget, so the stack stays on the language widget.
    QCOMPARE(shown.count(), goesOn ? 0 : 1);
    QCOMPARE(mStack->currentWidget(), goesOn ? mLanguage : static_cast<QWidget *>(mPage));
    QCOMPARE(mFactory->script().asked, asked);
    if (!infoLine.isEmpty()) {
        QCOMPARE(log.entries().first(), infoLine);
    }
    if (!goesOn) {
        // On entry the page puts the focus on Quit. A left click must emit quitProgram exactly
        // once.
        QVERIFY(quit()->hasFocus());
        QTest::mouseClick(quit(), Qt::LeftButton);
        QCOMPARE(quits.count(), 1);
    }
}

void tst_AdminNeeded::everyEntryAsksANewInstaller()
{
    mFactory->script().admin = true;
    enter();
    QVERIFY(mLicenceState->active());
    // Back from the licence to the language, confirmed again: the question is asked again.
    enter();
    QVERIFY(mLicenceState->active());
    // Two creations prove each entry asks a fresh installer, and cleanup's alive count proves both
    // were deleted.
    QCOMPARE(mFactory->created(), 2);
    QCOMPARE(mFactory->script().adminQuestions, 2);
}

void tst_AdminNeeded::onlyQuitLeadsOn_data()
{
    // Tab, Backtab and the arrows are swallowed so the focus cannot leave Quit. Return and Enter
    // are swallowed and press Quit. Space and letters pass through to the button.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << true << false;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << true << false;
    QTest::newRow("Left") << int(Qt::Key_Left) << true << false;
    QTest::newRow("Up") << int(Qt::Key_Up) << true << false;
    QTest::newRow("Right") << int(Qt::Key_Right) << true << false;
    QTest::newRow("Down") << int(Qt::Key_Down) << true << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << true << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Space goes to the button") << int(Qt::Key_Space) << false << false;
    QTest::newRow("a letter goes to the button") << int(Qt::Key_Q) << false << false;
}

void tst_AdminNeeded::onlyQuitLeadsOn()
{
    QFETCH(int, key);
    QFETCH(bool, consumed);
    QFETCH(bool, clicks);
    enterPage();
    QVERIFY(quit()->hasFocus());
    QCOMPARE(quit()->focusPolicy(), Qt::ClickFocus);
    QSignalSpy quits(mPage, &AdminNeededWidget::quitProgram);

    // The page's eventFilter is called directly with a built event, so its return value, whether
    // the key was swallowed, can be compared.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCOMPARE(mPage->eventFilter(quit(), &press), consumed);
    QVERIFY(quit()->hasFocus());
    // Right after Return or Enter the button is shown held down, and quitProgram follows only
    // later.
    QCOMPARE(quit()->isDown(), clicks);
    if (clicks) {
        QTRY_COMPARE_WITH_TIMEOUT(quits.count(), 1, TestWaits::EVENT_MS); // after the click's 100 ms
    }
    // Emitting quitProgram does not leave the state. Only the signal is the page's business.
    QVERIFY(mAdminState->active());
}

void tst_AdminNeeded::focusFrameAndHighlight()
{
    enterPage();
    QVERIFY(quit()->hasFocus());
    QVERIFY(quit()->isDefault());
    QVERIFY(quit()->autoDefault());
    // Taking the focus away gives the frame its no-focus sheet and Quit its clear sheet.
    // activateWidget then restores the focus along with the in-focus and default sheets.
    mStack->setFocus();
    QCOMPARE(quitFrame()->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QCOMPARE(quit()->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    mPage->activateWidget();
    QVERIFY(quit()->hasFocus());
    QCOMPARE(quitFrame()->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(quit()->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);

    // Once its state is left, the page no longer takes the focus back.
    mPage->stateExited();
    mStack->setFocus();
    mPage->activateWidget();
    QVERIFY(!quit()->hasFocus());
}

void tst_AdminNeeded::languageChange()
{
    // Entries are keyed by context and id. Without a translator the page shows the ids themselves,
    // as the Quit text after removal shows.
    FakeTranslator german;
    german.add(QStringLiteral("QObject"), QStringLiteral("00018"), QStringLiteral("Einrichtung"));
    german.add(QStringLiteral("AdminNeededWidget"), QStringLiteral("00001"), QStringLiteral("Rechte nötig"));
    german.add(QStringLiteral("AdminNeededWidget"), QStringLiteral("00002"),
               QStringLiteral("Bitte abmelden."));
    german.add(QStringLiteral("AdminNeededWidget"), QStringLiteral("00003"), QStringLiteral("Beenden"));
    auto *title = mPage->findChild<QLabel *>(QStringLiteral("AN_Label_AppTitle"));
    QCOMPARE(title->text(), QStringLiteral("XXXXX"));
    QCOMPARE(mPage->styleSheet(), StyleSheets::Tilso_StyleSheet);
    // The sheet is cleared so the comparison after the language change proves that retranslation
    // puts it back.
    mPage->setStyleSheet(QString());
    QVERIFY(QCoreApplication::installTranslator(&german));
    // installTranslator posts a LanguageChange event, and sendPostedEvents delivers it now instead
    // of in a later event loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title->text(), QStringLiteral("Einrichtung"));
    QCOMPARE(mPage->findChild<QLabel *>(QStringLiteral("AN_Label_HeaderInfo"))->text(),
             QStringLiteral("Rechte nötig"));
    QCOMPARE(mPage->findChild<QLabel *>(QStringLiteral("AN_Label_BodyInfo"))->text(),
             QStringLiteral("Bitte abmelden."));
    QCOMPARE(quit()->text(), QStringLiteral("Beenden"));
    QCOMPARE(mPage->styleSheet(), StyleSheets::Tilso_StyleSheet);
    QVERIFY(QCoreApplication::removeTranslator(&german));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(quit()->text(), QStringLiteral("00003"));
    // The page's named frames and logo must still be found after two language changes.
    for (const char *name : {"AN_Frame_Main", "ANL_Frame_Header", "AN_Label_Logo", "AN_Frame_HeaderInfo",
                             "AN_Frame_BodyInfo", "AN_Frame_PushButtons"}) {
        QVERIFY2(mPage->findChild<QWidget *>(QString::fromLatin1(name)), name);
    }
}

QTEST_MAIN(tst_AdminNeeded)
#include "tst_AdminNeeded.moc"
