/*
 * Drives MainWindow directly, with a fake translator and small state machines, to check its
 * starting state, how a close request turns into the exit signal or into a quit, the menus that
 * activate() builds with their enable switches and signals, retranslation on a language change,
 * the plain-text title, and the raise signal on mouse presses. Each window test builds its own
 * window on the stack, so no state passes from one test to the next. Any translator a test
 * installs is removed before it returns, so later tests see the raw message ids again.
 */
#include "FakeTranslator.h"
#include "MainWindow.h"
#include "SizeHintWidget.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "TestWaits.h"

#include <QFinalState>
#include <QMenuBar>
#include <QStateMachine>
#include <QTimer>
#include <QtTest>

// The main window: its close box, menus and the signals the dialog window follows.
class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsTransparentAndDisabled();
    void closeRequestBecomesExitRequest();
    void closeRequestQuitsWhenNothingCanEndTheApplication();
    void menusAppearOnActivationGreyedOut();
    void menuActionsEmitTheirRequests();
    void languageChangeTranslatesTheMenus();
    void titleIsTheApplicationNameInPlainText();
    void mousePressRaisesTheDialog();
    void sizeHintWidgetReportsWhatItIsGiven();
};

namespace {
// Reads the texts of the menu bar's top-level actions in order; with no translator installed these
// are the raw message ids, so tests compare against ids.
QStringList menuTitles(MainWindow &window)
{
    QStringList titles;
    for (QAction *action : window.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

// Joins each top-level menu's actions into one list in menu-bar order, so index 0 is the first
// menu's entry and index 1 the second's; it expects every menu-bar action to carry a menu, as it
// does after activate().
QList<QAction *> menuItems(MainWindow &window)
{
    QList<QAction *> items;
    for (QAction *menu : window.menuBar()->actions()) {
        items << menu->menu()->actions();
    }
    return items;
}
} // namespace

// The main sheet must be loaded before any window is built, because
// languageChangeTranslatesTheMenus expects the window to carry exactly that sheet.
void tst_MainWindow::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
}

void tst_MainWindow::startsTransparentAndDisabled()
{
    MainWindow window(nullptr);
    QCOMPARE(window.objectName(), QStringLiteral("MainWindow"));
    // A new window is invisible, disabled and without menus until activate() runs; the fade
    // checked in menusAppearOnActivationGreyedOut takes the opacity from 0 to 1.
    QCOMPARE(window.windowOpacity(), 0.0);
    QVERIFY(!window.isEnabled());
    QVERIFY(window.menuBar()->actions().isEmpty());
    // A title bar with a close box only, whatever the window manager would add by default.
    const Qt::WindowFlags flags = window.windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowTitleHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowContextHelpButtonHint)));
    // The menu bar height is already positive while the bar has no actions at all.
    QVERIFY(window.menuBarHeight() > 0);
}

void tst_MainWindow::closeRequestBecomesExitRequest()
{
    // As the screen machine does: the exit request ends it, and the goodbye to the speaker then ends the
    // program.
    MainWindow window(nullptr);
    // A minimal machine whose only way out of its single running state is sigExitTilso, so its
    // finishing proves that the close request became an exit request.
    QStateMachine machine;
    auto *running = new QState(&machine);
    auto *final = new QFinalState(&machine);
    running->addTransition(&window, &MainWindow::sigExitTilso, final);
    machine.setInitialState(running);
    machine.start();
    // The stopped-machine test shows the window acts differently on a machine that is not running,
    // so the queued start must be processed before the window is given the machine.
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    window.setScreenMachine(&machine);
    // Stands in for the goodbye to the speaker: when the machine finishes, goodbyeStarted runs,
    // and the second close request arrives during it.
    connect(&machine, &QStateMachine::finished, &window, &MainWindow::goodbyeStarted);
    window.show();
    QSignalSpy exit(&window, &MainWindow::sigExitTilso);
    QSignalSpy finished(&machine, &QStateMachine::finished);

    // A quit would end the loop with 0 before the exit code 7 posted behind the two close requests.
    QEventLoop loop;
    QTimer::singleShot(0, &window, [&] {
        // close() returns false: the window stays open and emits sigExitTilso instead.
        QVERIFY(!window.close());
        QVERIFY(!window.close()); // during the goodbye: changes nothing
        QTimer::singleShot(0, &loop, [&] { loop.exit(7); });
    });
    QCOMPARE(loop.exec(), 7);
    // Two close requests give one exit signal and one finished machine.
    QCOMPARE(exit.count(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(window.isVisible());
}

void tst_MainWindow::closeRequestQuitsWhenNothingCanEndTheApplication()
{
    MainWindow window(nullptr);
    QStateMachine stopped; // never started, as after a machine that failed
    window.setScreenMachine(&stopped);
    window.show();
    QSignalSpy exit(&window, &MainWindow::sigExitTilso);

    QEventLoop loop;
    // The close is requested from inside the running loop, so a quit from the window ends this
    // very loop with 0.
    QTimer::singleShot(0, &window, [&] { window.close(); });
    // If no quit comes, the guard ends the loop with 1 after five seconds, so the comparison fails
    // instead of hanging.
    QTimer guard;
    guard.setObjectName(QStringLiteral("guard"));
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &loop, [&] { loop.exit(1); });
    guard.start(5000);
    QCOMPARE(loop.exec(), 0);  // the application was asked to quit
    QCOMPARE(exit.count(), 0); // nothing would hear it
}

void tst_MainWindow::menusAppearOnActivationGreyedOut()
{
    MainWindow window(nullptr);
    // activate() enables the window, builds the menus with greyed-out items and starts the fade.
    window.activate();
    QVERIFY(window.isEnabled());
    QCOMPARE(menuTitles(window), QStringList({"00095", "00130"})); // no language chosen yet
    const QList<QAction *> items = menuItems(window);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->text(), QStringLiteral("00096"));
    QCOMPARE(items.at(1)->text(), QStringLiteral("00131"));
    for (QAction *item : items) {
        QVERIFY(!item->isEnabled());
    }
    window.enableMenuItems();
    for (QAction *item : items) {
        QVERIFY(item->isEnabled());
    }
    window.disableMenuItems();
    for (QAction *item : items) {
        QVERIFY(!item->isEnabled());
    }
    // The fade is found by its object name; setting it to its end time sets the opacity at once,
    // without waiting 300 ms.
    auto *fade = window.findChild<QPropertyAnimation *>(QStringLiteral("showMainWindowAnimation"));
    QVERIFY(fade);
    QCOMPARE(fade->duration(), 300);
    QCOMPARE(fade->endValue().toDouble(), 1.0);
    fade->setCurrentTime(300);
    QCOMPARE(window.windowOpacity(), 1.0);
}

void tst_MainWindow::menuActionsEmitTheirRequests()
{
    MainWindow window(nullptr);
    window.activate();
    window.enableMenuItems();
    QSignalSpy advanced(&window, &MainWindow::sigActivateAdvancedConfiguration);
    QSignalSpy information(&window, &MainWindow::sigActivateSystemInformation);
    const QList<QAction *> items = menuItems(window);
    // Each item raises only its own request: item 0 the advanced configuration, item 1 the system
    // information.
    items.at(0)->trigger();
    QCOMPARE(advanced.count(), 1);
    QCOMPARE(information.count(), 0);
    items.at(1)->trigger();
    QCOMPARE(information.count(), 1);
    QCOMPARE(advanced.count(), 1);
}

void tst_MainWindow::languageChangeTranslatesTheMenus()
{
    MainWindow window(nullptr);
    window.activate();
    FakeTranslator english;
    english.add("QObject", "00095", "&File");
    english.add("QObject", "00096", "Advanced Setup");
    english.add("QObject", "00130", "&Help");
    english.add("QObject", "00131", "System Information");
    QVERIFY(QCoreApplication::installTranslator(&english));
    // Delivers the queued LanguageChange event now, so the window has retranslated before the
    // comparisons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(menuTitles(window), QStringList({"&File", "&Help"}));
    QCOMPARE(menuItems(window).at(0)->text(), QStringLiteral("Advanced Setup"));
    QCOMPARE(menuItems(window).at(1)->text(), QStringLiteral("System Information"));
    // Retranslating leaves the window's style sheet equal to the main sheet.
    QCOMPARE(window.styleSheet(), StyleSheets::Tilso_StyleSheet);
    QCoreApplication::removeTranslator(&english);
}

void tst_MainWindow::titleIsTheApplicationNameInPlainText()
{
    // The title bar cannot show markup: the name's marks stay as characters, its tags go.
    MainWindow window(nullptr);
    QCOMPARE(window.windowTitle(), QStringLiteral("00018")); // the raw id until the first language change
    FakeTranslator english;
    english.add("QObject", "00018", "Tonalis<sup>&reg;</sup> Ilvo Wi-Fi<sup>\u00ae</sup> Setup Application");
    QVERIFY(QCoreApplication::installTranslator(&english));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The entity and the literal sign both end as the same character, so either form in a
    // catalogue gives one title.
    QCOMPARE(window.windowTitle(), QStringLiteral("Tonalis\u00ae Ilvo Wi-Fi\u00ae Setup Application"));

    FakeTranslator japanese;
    japanese.add("QObject", "00018",
                 "Tonalis<sup>\u00ae</sup> Ilvo Wi-Fi<sup>\u00ae</sup> "
                 "\u30bb\u30c3\u30c8\u30a2\u30c3\u30d7");
    // Only the Japanese catalogue is installed for the second change.
    QCoreApplication::removeTranslator(&english);
    QVERIFY(QCoreApplication::installTranslator(&japanese));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Tonalis\u00ae Ilvo Wi-Fi\u00ae \u30bb\u30c3\u30c8\u30a2\u30c3\u30d7"));
    QCoreApplication::removeTranslator(&japanese);
}

void tst_MainWindow::mousePressRaisesTheDialog()
{
    MainWindow window(nullptr);
    window.activate();
    window.show();
    QSignalSpy raise(&window, &MainWindow::sigRaiseActiveDialog);
    // A press inside the client area emits sigRaiseActiveDialog.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    QCOMPARE(raise.count(), 1);
    // A title-bar press is a non-client event, so it is built by hand and sent directly; the
    // negative y places it above the client area.
    QMouseEvent titleBar(QEvent::NonClientAreaMouseButtonPress, QPointF(10, -10), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &titleBar);
    QCOMPARE(raise.count(), 2);
}

void tst_MainWindow::sizeHintWidgetReportsWhatItIsGiven()
{
    // A SizeHintWidget reports 0 by 0 until it is given a size, then exactly the size given.
    SizeHintWidget widget;
    QCOMPARE(widget.sizeHint(), QSize(0, 0));
    widget.setSizeHint(800, 600);
    QCOMPARE(widget.sizeHint(), QSize(800, 600));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
