// Keys that the screens' key tables leave to Qt's own focus chain, pressed on the screens of the built
// application as a person presses them: the arrow keys on a button and Tab where no table takes it move the
// focus only among the controls of the page on show, never into a screen stacked under it. Where the focus
// and its frame are when manual entry's awaited speaker name arrives.

#include "AdvancedConfigurationWidget.h"
#include "BuiltApplication.h"
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionTimedOutWidget.h"
#include "EulaWidget.h"
#include "FlowRecorder.h"
#include "MainWindow.h"
#include "ManualNetworkSetupWidget.h"
#include "NetworkSetupWidget.h"
#include "ProgramTestMain.h"
#include "ScreenBuilder.h"
#include "SelectLanguage.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "UpdateProgressWidget.h"
#include "UpdateSuccessfulWidget.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStateMachine>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {
void click(QObject *page, const char *button)
{
    QVERIFY2(BuiltApplication::click(page, button), button);
}

QWidget *focus()
{
    return BuiltApplication::mainWindow()->focusWidget();
}

// Whether the widget is on the page on show: on a page of the main window's stacks, and on the current page
// of every stack that holds it.
bool onShow(QWidget *widget)
{
    if (!widget || !widget->isVisible()) {
        return false;
    }
    bool paged = false;
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        const auto *stack = parent ? qobject_cast<QStackedLayout *>(parent->layout()) : nullptr;
        if (stack && stack->indexOf(w) >= 0) {
            if (stack->currentWidget() != w) {
                return false;
            }
            paged = true;
        }
    }
    return paged;
}

// The widget and the page of a stack it is on, for the messages.
QString where(const QWidget *widget)
{
    if (!widget) {
        return QStringLiteral("nothing");
    }
    QString page = QStringLiteral("no page");
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (parent && qobject_cast<const QStackedLayout *>(parent->layout())) {
            page =
                QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
            break;
        }
    }
    return QStringLiteral("%1 (%2) on %3")
        .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()), page);
}

// The frames of the screen that show the in-focus look, of an input or of a button.
QStringList inFocusFrames(const QWidget *screen)
{
    QStringList framed;
    for (const QFrame *frame : screen->findChildren<QFrame *>()) {
        if (frame->styleSheet() == StyleSheets::InFocus_Frame_StyleSheet ||
            frame->styleSheet() == StyleSheets::InFocus_Button_Frame_StyleSheet) {
            framed << frame->objectName();
        }
    }
    return framed;
}

// A key as the window system hands it over: to the main window, which gives it to its focus widget.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(BuiltApplication::mainWindow()->windowHandle(), Qt::Key(key), modifiers);
}

// The columns of a table of keys: a row's steps lead to its screen, then the focus is put on "from" and the
// key pressed. "to" names the widget that must have the focus then, on the page on show. Each row goes on
// from where the one before ended.
void keyColumns()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
}

void row(const char *name, const QStringList &steps, const char *screen, const char *from, int key,
         const char *to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::newRow(name) << steps << screen << from << key << int(modifiers) << to;
}
} // namespace

class tst_FocusWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void keysKeepTheFocusOnOk_data();
    void keysKeepTheFocusOnOk();
    void strayKeysOnTheLanguageScreenLeadToTheLicence();
    void keysKeepTheFocusOnThePageOnShow_data();
    void keysKeepTheFocusOnThePageOnShow();
    void theWindowScrollsAlongTheWalk();
    void theNetworkNameTakesTheFocusWhenTheNameArrives_data();
    void theNetworkNameTakesTheFocusWhenTheNameArrives();

private:
    // Takes the steps of a row, each one's fades run to their end.
    void takeSteps(const QStringList &steps);
    void pressKeyOfRow();

    BuiltApplication mApp;
    FlowRecorder mLog;
    QHash<QString, std::function<void()>> mSteps;
};

void tst_FocusWalk::initTestCase()
{
    QVERIFY(mApp.build());
    // A speaker that answers: no error page covers the setup screens.
    mApp.plugInSpeaker();
    mLog.watch(BuiltApplication::dialogMachine());
    mLog.watchFade(BuiltApplication::wholeWindowOpenFade(), QStringLiteral("whole-window open"));
    mLog.watchFade(BuiltApplication::openFade(), QStringLiteral("open"));

    auto *licence = BuiltApplication::find<EulaWidget>();
    NetworkSetupWidget *network = ScreenBuilder::getNetworkSetupWidget();
    ManualNetworkSetupWidget *manual = ScreenBuilder::getManualNetworkSetupWidget();
    mSteps = {
        {"licence declined", [=] { click(licence, "EU_PushButton_Back"); }},
        {"language chosen", [] { emit BuiltApplication::find<SelectLanguage>()->languageSelected(); }},
        {"licence accepted", [=] { click(licence, "EU_PushButton_Agree"); }},
        {"manual entry", [=] { emit network->activateManualSetup(); }},
        // The menus speak the language chosen on the first screen.
        {"advanced setup",
         [] {
             QVERIFY(BuiltApplication::chooseMenuAction(QCoreApplication::translate("QObject", "00096")));
         }},
        {"advanced settings left",
         [] { click(ScreenBuilder::getAdvancedConfigurationWidget(), "AC_PushButton_Cancel"); }},
        {"advanced settings saved",
         [=] {
             // Save waits for the speaker's settings: automatic ones, which Save takes as they are.
             mApp.replies().setReply(QStringLiteral("GetDHCP"), QStringLiteral("ON"));
             mApp.serveSpeaker();
             click(ScreenBuilder::getAdvancedConfigurationWidget(), "AC_PushButton_Save");
         }},
        {"manual entry cancelled", [=] { click(manual, "MN_PushButton_Cancel"); }},
        {"WEP chosen",
         [=] {
             manual->findChild<QComboBox *>(QStringLiteral("MN_ComboBox_SecurityType"))
                 ->setCurrentText(QStringLiteral("WEP"));
         }},
        {"connect on manual entry", [=] { emit manual->connectNetwork(); }},
        {"connection failed",
         [] { emit ScreenBuilder::getConnectionProgressWidget()->sigConnectionFailed(); }},
        {"connection failure closed",
         [] { click(BuiltApplication::find<ConnectionTimedOutWidget>(), "TO_PushButton_Close"); }},
        {"connect on network selection", [=] { emit network->connectNetwork(); }},
        {"connected", [] { emit ScreenBuilder::getConnectionProgressWidget()->sigConnectionSuccessful(); }},
        {"check for updates",
         [] { click(ScreenBuilder::getConfirmedConnectionWidget(), "CC_PushButton_Check"); }},
        {"power lost", [=] { mApp.speakerLosesPower(); }},
        {"power back", [=] { mApp.speakerPowerBack(); }},
        {"speaker updating", [=] { mApp.reportStatus(false, true); }},
        {"speaker updated", [=] { mApp.reportStatus(false, false); }},
        {"update done", [] { emit ScreenBuilder::getUpdateProgressWidget()->sigUpdateDone(); }},
        {"update done, OK",
         [] { click(BuiltApplication::find<UpdateSuccessfulWidget>(), "US_PushButton_OK"); }},
        {"another speaker after the update",
         [] { click(ScreenBuilder::getConfirmedConnectionNoUpdateWidget(), "CN_PushButton_Manage"); }},
    };
}

// A new user on the first screen presses Down (meaning the language list), then Tab and Return: OK takes
// the Return, and the licence follows with error dialogs still off; no covered licence is accepted behind
// the language screen, which would raise the whole-window shade over it.
void tst_FocusWalk::strayKeysOnTheLanguageScreenLeadToTheLicence()
{
    QCOMPARE(BuiltApplication::screen(), QStringLiteral("SelectLanguage"));
    // The focus on OK, as the screen opens (the rows before moved it).
    auto *ok = BuiltApplication::find<QWidget>(QStringLiteral("SL_PushButton_1"));
    ok->setFocus(Qt::OtherFocusReason);
    QCOMPARE(focus(), ok);
    mLog.take();
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    // The button that took the Return clicks after its 100 ms animation.
    QTRY_VERIFY_WITH_TIMEOUT(BuiltApplication::screen() != QLatin1String("SelectLanguage") ||
                                 BuiltApplication::dialog() != QLatin1String("DialogsDisabled"),
                             TestWaits::EVENT_MS);
    BuiltApplication::finishFades();
    // No shade over the window, no dialog opened: the licence is the page on top, and it takes the keys.
    QCOMPARE(mLog.takeFades().join(QStringLiteral(", ")), QString());
    QWidget *onTop =
        BuiltApplication::find<QStackedLayout>(QStringLiteral("MainWindowStack"))->currentWidget();
    QCOMPARE(onTop ? onTop->objectName() : QString(), BuiltApplication::find<EulaWidget>()->objectName());
    QCOMPARE(BuiltApplication::dialog(), QStringLiteral("DialogsDisabled"));
    QCOMPARE(BuiltApplication::screen(), QStringLiteral("EULA"));
    QVERIFY2(onShow(focus()), qPrintable(where(focus())));
}

// The language screen first, as the program starts: the rows need no step before them, so that none
// depends on what the keys of the test after them do.
void tst_FocusWalk::keysKeepTheFocusOnOk_data()
{
    keyColumns();
    const char *ok = "SL_PushButton_1";
    row("language: Down on OK", {}, "SelectLanguage", ok, Qt::Key_Down, ok);
    row("language: Up on OK", {}, "SelectLanguage", ok, Qt::Key_Up, ok);
    row("language: Right on OK", {}, "SelectLanguage", ok, Qt::Key_Right, ok);
    row("language: Home on OK", {}, "SelectLanguage", ok, Qt::Key_Home, ok);
    row("language: End on OK", {}, "SelectLanguage", ok, Qt::Key_End, ok);
    row("language: PageDown on OK", {}, "SelectLanguage", ok, Qt::Key_PageDown, ok);
    row("language: Shift+Tab on OK", {}, "SelectLanguage", ok, Qt::Key_Backtab, "SL_ListWidget_Language",
        Qt::ShiftModifier);
}

void tst_FocusWalk::keysKeepTheFocusOnOk()
{
    pressKeyOfRow();
}

void tst_FocusWalk::keysKeepTheFocusOnThePageOnShow_data()
{
    keyColumns();
    const char *back = "EU_PushButton_Back";
    const char *agree = "EU_PushButton_Agree";
    const char *text = "EU_TextBrowser_Message";
    row("licence: Down on Back", {"licence declined", "language chosen"}, "EULA", back, Qt::Key_Down, text);
    row("licence: Up on Back", {}, "EULA", back, Qt::Key_Up, text);
    row("licence: Down on Agree", {}, "EULA", agree, Qt::Key_Down, text);
    row("licence: Up on Agree", {}, "EULA", agree, Qt::Key_Up, text);
    row("licence: Left on Back", {}, "EULA", back, Qt::Key_Left, text);
    row("licence: Home on Agree", {}, "EULA", agree, Qt::Key_Home, agree);
    row("licence: End on Agree", {}, "EULA", agree, Qt::Key_End, agree);
    row("licence: PageDown on Agree", {}, "EULA", agree, Qt::Key_PageDown, agree);
    row("licence: Shift+Tab on Agree", {}, "EULA", agree, Qt::Key_Backtab, back, Qt::ShiftModifier);
    row("licence: Down in the text", {}, "EULA", text, Qt::Key_Down, text);
    row("licence: PageDown in the text", {}, "EULA", text, Qt::Key_PageDown, text);

    // On each setup screen Down and Up on a button at an end of its part of the focus chain (the chain the
    // screens' rings leave); the guards on network selection.
    const char *footer1 = "SW_PushButton_1";
    const char *footer2 = "SW_PushButton_2";
    const char *footer3 = "SW_PushButton_3";
    row("network selection: Down on the second footer link", {"licence accepted"}, "NetworkSetup", footer2,
        Qt::Key_Down, footer3);
    row("network selection: Up on the third footer link", {}, "NetworkSetup", footer3, Qt::Key_Up, footer2);
    row("network selection: Home on Back", {}, "NetworkSetup", "NS_PushButton_1", Qt::Key_Home,
        "NS_PushButton_1");
    row("network selection: End on the third footer link", {}, "NetworkSetup", footer3, Qt::Key_End, footer3);
    row("network selection: PageDown on the third footer link", {}, "NetworkSetup", footer3, Qt::Key_PageDown,
        footer3);
    row("network selection: Shift+Tab on the third footer link", {}, "NetworkSetup", footer3, Qt::Key_Backtab,
        footer2, Qt::ShiftModifier);
    row("manual entry: Down on the second footer link", {"manual entry"}, "ManualNetworkSetup", footer2,
        Qt::Key_Down, footer3);
    row("manual entry: Up on the third footer link", {}, "ManualNetworkSetup", footer3, Qt::Key_Up, footer2);
    row("advanced settings: Down on the second footer link", {"advanced setup"},
        "AdvancedConfigurationFromManualSetup", footer2, Qt::Key_Down, footer3);
    row("advanced settings: Up on the third footer link", {}, "AdvancedConfigurationFromManualSetup", footer3,
        Qt::Key_Up, footer2);
    row("setup complete: Down on the third footer link",
        {"advanced settings left", "manual entry cancelled", "connect on network selection", "connected"},
        "ConfirmedConnection", footer3, Qt::Key_Down, "CC_PushButton_Check");
    row("setup complete: Up on Check", {}, "ConfirmedConnection", "CC_PushButton_Check", Qt::Key_Up, footer3);
    row("update screen: Down on Close", {"check for updates", "power lost", "power back"},
        "UpdateProgressMain", "CC_PushButton_Close", Qt::Key_Down, footer1);
    row("update screen: Up on the first footer link", {}, "UpdateProgressMain", footer1, Qt::Key_Up,
        "CC_PushButton_Close");
    row("setup complete after the update: Down on the third footer link",
        {"speaker updating", "update done", "update done, OK"}, "ConfirmedConnectionNoUpdate", footer3,
        Qt::Key_Down, "CN_PushButton_Manage");
    row("setup complete after the update: Up on Manage", {}, "ConfirmedConnectionNoUpdate",
        "CN_PushButton_Manage", Qt::Key_Up, footer3);
}

void tst_FocusWalk::keysKeepTheFocusOnThePageOnShow()
{
    pressKeyOfRow();
}

void tst_FocusWalk::takeSteps(const QStringList &steps)
{
    for (const QString &step : qAsConst(steps)) {
        QVERIFY2(mSteps.contains(step), qPrintable(step));
        mSteps.value(step)();
        BuiltApplication::finishFades();
    }
}

void tst_FocusWalk::pressKeyOfRow()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, screen);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    takeSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(BuiltApplication::screen(), screen);
    const QString dialog = BuiltApplication::dialog();
    QVERIFY2(dialog == QLatin1String("NoDialog") || dialog == QLatin1String("DialogsDisabled"),
             qPrintable(dialog));

    // The page on show holds this widget; it takes the focus as a click gives it.
    QWidget *start = nullptr;
    for (QWidget *candidate : BuiltApplication::mainWindow()->findChildren<QWidget *>(from)) {
        if (onShow(candidate)) {
            start = candidate;
        }
    }
    QVERIFY2(start, qPrintable(from));
    // A click reaches only what the window shows: on a small desktop the window is scrolled to the widget
    // first, wherever the row before left it.
    if (auto *scroller = BuiltApplication::find<QScrollArea>(QStringLiteral("MainScroller"))) {
        scroller->ensureWidgetVisible(start);
    }
    start->setFocus(Qt::MouseFocusReason);
    if (focus() != start) {
        // A setup screen's first focus-in after its first input's goes to that input instead, once.
        start->setFocus(Qt::MouseFocusReason);
    }
    QCOMPARE(focus(), start);

    press(key, Qt::KeyboardModifiers(modifiers));
    QWidget *now = focus();
    QVERIFY2(onShow(now), qPrintable(where(now)));
    QCOMPARE(now ? now->objectName() : QString(), to);
    // Nothing else happened: the same screen, no page opened.
    QCOMPARE(BuiltApplication::screen(), screen);
    QCOMPARE(BuiltApplication::dialog(), dialog);
    // The window shows the widget with the focus (on a small desktop it scrolls there).
    QVERIFY2(!now->visibleRegion().isEmpty(), qPrintable(where(now)));
}

// On a small desktop the window scrolls to the control the walk reaches, and a click on its scroll bar gives
// the focus to its scroll area, outside every page: Tab from there enters the screen on show.
void tst_FocusWalk::theWindowScrollsAlongTheWalk()
{
    auto *scroller = BuiltApplication::find<QScrollArea>(QStringLiteral("MainScroller"));
    QVERIFY2(scroller, "the offscreen desktop is 800 x 600: the window scrolls");
    const QString screen = BuiltApplication::screen();
    QCOMPARE(screen, QStringLiteral("ConfirmedConnectionNoUpdate"));
    scroller->verticalScrollBar()->setValue(0);
    auto *footer = ScreenBuilder::getSwooshWidget()->getSwooshPushButton_1();
    QVERIFY(footer->visibleRegion().isEmpty());
    ScreenBuilder::getConfirmedConnectionNoUpdateWidget()
        ->findChild<QWidget *>("CN_PushButton_Close")
        ->setFocus();
    press(Qt::Key_Down);
    QCOMPARE(focus(), footer);
    QVERIFY(!footer->visibleRegion().isEmpty());

    QTest::mouseClick(scroller->verticalScrollBar(), Qt::LeftButton);
    QCOMPARE(focus(), scroller);
    press(Qt::Key_Tab);
    QVERIFY2(onShow(focus()), qPrintable(where(focus())));
    QCOMPARE(BuiltApplication::screen(), screen);
}

// Each entry to manual entry asks the speaker's name anew, and its fields wait disabled for it: no frame
// shows the network name in focus meanwhile. When the name comes, the network name takes the focus, and its
// frame is the only one in focus, unless a key moved the focus meanwhile ("key": 0 for none); the focus then
// stays.
void tst_FocusWalk::theNetworkNameTakesTheFocusWhenTheNameArrives_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("framed");

    const QString networkName = QStringLiteral("MN_LineEdit_NetworkName");
    const QStringList networkNameFrame = {QStringLiteral("MN_Frame_NetworkName")};
    QTest::newRow("back from the advanced settings' Cancel")
        << QStringList{"speaker updated", "another speaker after the update", "manual entry",
                       "advanced setup", "advanced settings left"}
        << 0 << networkName << networkNameFrame;
    QTest::newRow("back from the advanced settings' Save")
        << QStringList{"advanced setup", "advanced settings saved"} << 0 << networkName << networkNameFrame;
    QTest::newRow("back from the unable-to-connect page")
        << QStringList{"connect on manual entry", "connection failed", "connection failure closed"} << 0
        << networkName << networkNameFrame;
    // With a password, Tab walks between the show-password box and Cancel while the name is awaited.
    QTest::newRow("Tab meanwhile: the focus stays on Cancel")
        << QStringList{"WEP chosen", "advanced setup", "advanced settings left"} << int(Qt::Key_Tab)
        << QStringLiteral("MN_PushButton_Cancel")
        << QStringList{QStringLiteral("MN_Frame_PushButton_Cancel")};
}

void tst_FocusWalk::theNetworkNameTakesTheFocusWhenTheNameArrives()
{
    QFETCH(QStringList, steps);
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(QStringList, framed);

    // The main window has the keys, as on a desktop, which gives them back to it when a dialog window
    // closes (the offscreen platform leaves no window active then).
    QApplication::setActiveWindow(BuiltApplication::mainWindow());
    takeSteps(steps);
    if (QTest::currentTestFailed()) {
        return;
    }
    QApplication::setActiveWindow(BuiltApplication::mainWindow());
    QCOMPARE(BuiltApplication::screen(), QStringLiteral("ManualNetworkSetup"));
    QCOMPARE(BuiltApplication::dialog(), QStringLiteral("NoDialog"));
    ManualNetworkSetupWidget *manual = ScreenBuilder::getManualNetworkSetupWidget();
    auto *networkName = manual->findChild<QWidget *>(QStringLiteral("MN_LineEdit_NetworkName"));
    QVERIFY2(!networkName->isEnabled(), "the name is awaited");
    QVERIFY2(!inFocusFrames(manual).contains(QStringLiteral("MN_Frame_NetworkName")),
             qPrintable(where(focus())));
    if (key) {
        press(key);
        QVERIFY2(focus() && focus()->objectName() == focused, qPrintable(where(focus())));
    }

    mApp.serveSpeaker();
    QVERIFY(networkName->isEnabled());
    QVERIFY2(focus() && focus()->objectName() == focused, qPrintable(where(focus())));
    QCOMPARE(inFocusFrames(manual), framed);
}

TILSO_PROGRAM_TEST_MAIN(tst_FocusWalk)
#include "tst_FocusWalk.moc"
