// The screen machine of the built application, driven by the screens' own signals and buttons: the road from
// the language to the setup area, the ways back, manual entry and the advanced settings, the return to the
// screen the user came from after a failed connection, setup complete and the update road.

#include "AdvancedConfigurationWidget.h"
#include "BuiltApplication.h"
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionTimedOutWidget.h"
#include "EulaWidget.h"
#include "FakeTranslator.h"
#include "FlowRecorder.h"
#include "MainWindow.h"
#include "ManualNetworkSetupWidget.h"
#include "MerrivoStatusModel.h"
#include "NetworkSetupWidget.h"
#include "PelkBlackboard.h"
#include "ProgramTestMain.h"
#include "ScreenBuilder.h"
#include "SelectLanguage.h"
#include "SwooshWidget.h"
#include "UpdateNotNeededWidget.h"
#include "UpdateProgressMainWidget.h"
#include "UpdateProgressWidget.h"
#include "UpdateSuccessfulWidget.h"
#include "UpdateUnsuccessfulWidget.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStateMachine>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// QVERIFY2 inside a helper returns only from the helper. The failure is still recorded, with the
// button's object name as its message.
void click(QObject *page, const char *button)
{
    QVERIFY2(BuiltApplication::click(page, button), button);
}

// Menus counts as enabled only when every action without a submenu is enabled. Actions that carry
// a menu are skipped, and an empty list counts as enabled.
bool menuItemsEnabled()
{
    const QList<QAction *> actions = BuiltApplication::mainWindow()->findChildren<QAction *>();
    return std::all_of(actions.begin(), actions.end(),
                       [](const QAction *action) { return action->menu() || action->isEnabled(); });
}

// The screen each state shows, by class.
const QHash<QString, QString> SCREEN_WIDGETS = {
    {QStringLiteral("SelectLanguage"), QStringLiteral("SelectLanguage")},
    {QStringLiteral("EULA"), QStringLiteral("EulaWidget")},
    {QStringLiteral("AdminNeededState"), QStringLiteral("AdminNeededWidget")},
    {QStringLiteral("NetworkSetup"), QStringLiteral("NetworkSetupWidget")},
    {QStringLiteral("ManualNetworkSetup"), QStringLiteral("ManualNetworkSetupWidget")},
    {QStringLiteral("AdvancedConfigurationFromNetSetup"), QStringLiteral("AdvancedConfigurationWidget")},
    {QStringLiteral("AdvancedConfigurationFromManualSetup"), QStringLiteral("AdvancedConfigurationWidget")},
    {QStringLiteral("ConfirmedConnection"), QStringLiteral("ConfirmedConnectionWidget")},
    {QStringLiteral("ConfirmedConnectionNoUpdate"), QStringLiteral("ConfirmedConnectionNoUpdateWidget")},
    {QStringLiteral("UpdateProgressMain"), QStringLiteral("UpdateProgressMainWidget")},
};

// Gives the class of the widget the named stacked layout shows, or an empty string when the layout
// is missing or shows nothing, so that case appears as a mismatch and not a crash.
QString currentClass(const QString &layoutName)
{
    const auto *layout = BuiltApplication::find<QStackedLayout>(layoutName);
    return layout && layout->currentWidget()
               ? QString::fromLatin1(layout->currentWidget()->metaObject()->className())
               : QString();
}
} // namespace

// The road rows run in order against one application built for the whole test case, so each row
// starts on the screen the row before it left.
class tst_ScreenFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void road_data();
    void road();
    void screenReaderFindsEveryControl();
    void leftAloneTheCaretStandsStill();

private:
    // Built once in initTestCase and shared by every test slot.
    BuiltApplication mApp;
    // Logs the screen machine's entries and exits as "+Name" and "-Name"; take() is used both to
    // drop earlier entries and to read the ones a step caused.
    FlowRecorder mLog;
    // Gives each setup frame title id the text "title <id>", so the title check can tell the
    // titles apart.
    FakeTranslator mTitles;
    // The actions the road rows name in their step column.
    QHash<QString, std::function<void()>> mSteps;
};

void tst_ScreenFlow::initTestCase()
{
    // Everything that follows looks up widgets and states of the built application, so building
    // must succeed first.
    QVERIFY(mApp.build());
    // Watching starts before any step, so every transition from here on is logged.
    mLog.watch(BuiltApplication::screenMachine());
    // The setup frame's titles, told apart although two of them read alike in English.
    for (const char *id : {"00017", "00026", "00041"}) {
        mTitles.add(QStringLiteral("QObject"), QLatin1String(id), QStringLiteral("title %1").arg(id));
    }
    // From here on, looking up these ids in the QObject context gives "title <id>", which road()
    // compares with the frame's title label.
    QCoreApplication::installTranslator(&mTitles);

    auto *language = BuiltApplication::find<SelectLanguage>();
    auto *licence = BuiltApplication::find<EulaWidget>();
    // The screens are fetched once and captured by value in the step actions below.
    NetworkSetupWidget *network = ScreenBuilder::getNetworkSetupWidget();
    ManualNetworkSetupWidget *manual = ScreenBuilder::getManualNetworkSetupWidget();
    AdvancedConfigurationWidget *advanced = ScreenBuilder::getAdvancedConfigurationWidget();
    ConfirmedConnectionWidget *complete = ScreenBuilder::getConfirmedConnectionWidget();
    ConfirmedConnectionNoUpdateWidget *completeNoUpdate =
        ScreenBuilder::getConfirmedConnectionNoUpdateWidget();
    UpdateProgressWidget *updatePage = ScreenBuilder::getUpdateProgressWidget();
    // Captured by reference in the one step that changes it, so that step alters the installers
    // the application uses.
    FakeInstallerScript &installer = mApp.installers().script();
    mSteps = {
        {"language chosen", [=] { emit language->languageSelected(); }},
        {"language chosen without rights or driver",
         [=, &installer] {
             // The installer reports no admin rights and answer 0 for this one emission only, then
             // goes back to rights and answer 1 for the later rows.
             installer.admin = false;
             installer.defaultAnswer = 0;
             emit language->languageSelected();
             installer.admin = true;
             installer.defaultAnswer = 1;
         }},
        {"licence forced", [] { emit BuiltApplication::blackboard()->showEula(); }},
        {"licence declined", [=] { click(licence, "EU_PushButton_Back"); }},
        {"licence accepted", [=] { click(licence, "EU_PushButton_Agree"); }},
        {"back", [=] { click(network, "NS_PushButton_1"); }},
        {"manual entry", [=] { emit network->activateManualSetup(); }},
        {"manual entry cancelled", [=] { click(manual, "MN_PushButton_Cancel"); }},
        {"advanced setup", [] { QVERIFY(BuiltApplication::chooseMenuAction(QStringLiteral("00096"))); }},
        {"advanced settings left", [=] { click(advanced, "AC_PushButton_Cancel"); }},
        {"connection failed, closed",
         [] { click(BuiltApplication::find<ConnectionTimedOutWidget>(), "TO_PushButton_Close"); }},
        {"connected", [] { emit ScreenBuilder::getConnectionProgressWidget()->sigConnectionSuccessful(); }},
        {"update detected", [=] { updatePage->updateStatusChange(MERRIVO_UPDATING); }},
        {"another speaker", [=] { click(complete, "CC_PushButton_Manage"); }},
        {"another speaker after the update", [=] { click(completeNoUpdate, "CN_PushButton_Manage"); }},
        {"check for updates", [=] { click(complete, "CC_PushButton_Check"); }},
        {"update done", [] { click(BuiltApplication::find<UpdateSuccessfulWidget>(), "US_PushButton_OK"); }},
        {"update failed, tried again",
         [] { click(ScreenBuilder::getUpdateUnsuccessfulWidget(), "UU_PushButton_TryAgain"); }},
        {"update failed, cancelled",
         [] { click(ScreenBuilder::getUpdateUnsuccessfulWidget(), "UU_PushButton_Cancel"); }},
        {"no update needed",
         [] { click(BuiltApplication::find<UpdateNotNeededWidget>(), "UN_PushButton_OK"); }},
        {"another speaker on the update screen",
         [] { click(BuiltApplication::find<UpdateProgressMainWidget>(), "CC_PushButton_Manage"); }},
    };
}

void tst_ScreenFlow::road_data()
{
    // Each row gives the start state, the step, the end state, the exact entry and exit log, the
    // expected title id and whether the menus are enabled.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("menus");

    // Each row goes on from where the one before ended. A title of "-" is not checked.
    const auto row = [](const char *name, const char *from, const char *step, const char *to,
                        const QStringList &events, const char *title, bool menus) {
        QTest::newRow(name) << from << step << to << events << title << menus;
    };
    // With rights present, the administrator state is entered and left within the same step on the
    // way to the licence.
    row("rights present: straight on to the licence", "SelectLanguage", "language chosen", "EULA",
        {"-SelectLanguage", "+AdminNeededState", "-AdminNeededState", "+EULA"}, "-", false);
    row("licence declined", "EULA", "licence declined", "SelectLanguage", {"-EULA", "+SelectLanguage"}, "-",
        false);
    row("no rights, driver missing: the administrator screen", "SelectLanguage",
        "language chosen without rights or driver", "AdminNeededState",
        {"-SelectLanguage", "+AdminNeededState"}, "-", false);
    row("on to the licence", "AdminNeededState", "licence forced", "EULA", {"-AdminNeededState", "+EULA"},
        "-", false);
    // SwooshEntryState is entered and left within the same step, so its page never shows, and the
    // menus come on with the setup frame.
    row("licence accepted: network selection, never the empty entry page", "EULA", "licence accepted",
        "NetworkSetup",
        {"-EULA", "+SwooshScreens", "+Swoosh", "+SwooshEntryState", "-SwooshEntryState", "+NetworkSetup"},
        "00017", true);
    // A failed connection leaves and enters Swoosh again, then returns to the screen the user came
    // from.
    row("connection failed on network selection, first return", "NetworkSetup", "connection failed, closed",
        "NetworkSetup", {"-NetworkSetup", "-Swoosh", "+Swoosh", "+NetworkSetup"}, "00017", true);
    row("manual entry", "NetworkSetup", "manual entry", "ManualNetworkSetup",
        {"-NetworkSetup", "+ManualNetworkSetup"}, "00026", true);
    row("connection failed on manual entry: back to manual entry", "ManualNetworkSetup",
        "connection failed, closed", "ManualNetworkSetup",
        {"-ManualNetworkSetup", "-Swoosh", "+Swoosh", "+ManualNetworkSetup"}, "00026", true);
    row("advanced settings from manual entry", "ManualNetworkSetup", "advanced setup",
        "AdvancedConfigurationFromManualSetup",
        {"-ManualNetworkSetup", "+AdvancedConfigurationFromManualSetup"}, "00026", true);
    row("advanced settings left: back to manual entry", "AdvancedConfigurationFromManualSetup",
        "advanced settings left", "ManualNetworkSetup",
        {"-AdvancedConfigurationFromManualSetup", "+ManualNetworkSetup"}, "00026", true);
    row("manual entry cancelled", "ManualNetworkSetup", "manual entry cancelled", "NetworkSetup",
        {"-ManualNetworkSetup", "+NetworkSetup"}, "00017", true);
    row("advanced settings from network selection", "NetworkSetup", "advanced setup",
        "AdvancedConfigurationFromNetSetup", {"-NetworkSetup", "+AdvancedConfigurationFromNetSetup"}, "00026",
        true);
    row("advanced settings left: back to network selection", "AdvancedConfigurationFromNetSetup",
        "advanced settings left", "NetworkSetup", {"-AdvancedConfigurationFromNetSetup", "+NetworkSetup"},
        "00017", true);
    row("connection failed on network selection again", "NetworkSetup", "connection failed, closed",
        "NetworkSetup", {"-NetworkSetup", "-Swoosh", "+Swoosh", "+NetworkSetup"}, "00017", true);
    row("connected", "NetworkSetup", "connected", "ConfirmedConnection",
        {"-NetworkSetup", "-Swoosh", "+Swoosh", "+ConfirmedConnection"}, "00041", true);
    // Choosing advanced setup here logs no state change at all.
    row("advanced setup does nothing on setup complete", "ConfirmedConnection", "advanced setup",
        "ConfirmedConnection", {}, "00041", true);
    row("another speaker", "ConfirmedConnection", "another speaker", "NetworkSetup",
        {"-ConfirmedConnection", "+NetworkSetup"}, "00017", true);
    row("update detected on network selection", "NetworkSetup", "update detected", "ConfirmedConnection",
        {"-NetworkSetup", "+ConfirmedConnection"}, "00041", true);
    row("another speaker again", "ConfirmedConnection", "another speaker", "NetworkSetup",
        {"-ConfirmedConnection", "+NetworkSetup"}, "00017", true);
    row("manual entry again", "NetworkSetup", "manual entry", "ManualNetworkSetup",
        {"-NetworkSetup", "+ManualNetworkSetup"}, "00026", true);
    row("update detected on manual entry", "ManualNetworkSetup", "update detected", "ConfirmedConnection",
        {"-ManualNetworkSetup", "+ConfirmedConnection"}, "00041", true);
    row("back to network selection", "ConfirmedConnection", "another speaker", "NetworkSetup",
        {"-ConfirmedConnection", "+NetworkSetup"}, "00017", true);
    row("advanced settings from network selection again", "NetworkSetup", "advanced setup",
        "AdvancedConfigurationFromNetSetup", {"-NetworkSetup", "+AdvancedConfigurationFromNetSetup"}, "00026",
        true);
    row("update detected on advanced settings from network selection", "AdvancedConfigurationFromNetSetup",
        "update detected", "ConfirmedConnection",
        {"-AdvancedConfigurationFromNetSetup", "+ConfirmedConnection"}, "00041", true);
    row("to manual entry once more", "ConfirmedConnection", "another speaker", "NetworkSetup",
        {"-ConfirmedConnection", "+NetworkSetup"}, "00017", true);
    row("manual entry once more", "NetworkSetup", "manual entry", "ManualNetworkSetup",
        {"-NetworkSetup", "+ManualNetworkSetup"}, "00026", true);
    row("advanced settings from manual entry again", "ManualNetworkSetup", "advanced setup",
        "AdvancedConfigurationFromManualSetup",
        {"-ManualNetworkSetup", "+AdvancedConfigurationFromManualSetup"}, "00026", true);
    row("update detected on advanced settings from manual entry", "AdvancedConfigurationFromManualSetup",
        "update detected", "ConfirmedConnection",
        {"-AdvancedConfigurationFromManualSetup", "+ConfirmedConnection"}, "00041", true);
    row("check for updates", "ConfirmedConnection", "check for updates", "UpdateProgressMain",
        {"-ConfirmedConnection", "+UpdateProgressMain"}, "00041", true);
    row("advanced setup does nothing on the update screen", "UpdateProgressMain", "advanced setup",
        "UpdateProgressMain", {}, "00041", true);
    // Trying again leaves the update screen and enters it again, so its entry actions run a second
    // time.
    row("try again: the update screen left and entered again", "UpdateProgressMain",
        "update failed, tried again", "UpdateProgressMain", {"-UpdateProgressMain", "+UpdateProgressMain"},
        "00041", true);
    row("update failed, cancelled", "UpdateProgressMain", "update failed, cancelled",
        "ConfirmedConnectionNoUpdate", {"-UpdateProgressMain", "+ConfirmedConnectionNoUpdate"}, "00041",
        true);
    row("advanced setup does nothing after the update", "ConfirmedConnectionNoUpdate", "advanced setup",
        "ConfirmedConnectionNoUpdate", {}, "00041", true);
    row("another speaker after the update", "ConfirmedConnectionNoUpdate", "another speaker after the update",
        "NetworkSetup", {"-ConfirmedConnectionNoUpdate", "+NetworkSetup"}, "00017", true);
    row("connected once more", "NetworkSetup", "connected", "ConfirmedConnection",
        {"-NetworkSetup", "-Swoosh", "+Swoosh", "+ConfirmedConnection"}, "00041", true);
    row("check for updates again", "ConfirmedConnection", "check for updates", "UpdateProgressMain",
        {"-ConfirmedConnection", "+UpdateProgressMain"}, "00041", true);
    row("update done", "UpdateProgressMain", "update done", "ConfirmedConnectionNoUpdate",
        {"-UpdateProgressMain", "+ConfirmedConnectionNoUpdate"}, "00041", true);
    row("to the update once more", "ConfirmedConnectionNoUpdate", "another speaker after the update",
        "NetworkSetup", {"-ConfirmedConnectionNoUpdate", "+NetworkSetup"}, "00017", true);
    row("update detected once more", "NetworkSetup", "update detected", "ConfirmedConnection",
        {"-NetworkSetup", "+ConfirmedConnection"}, "00041", true);
    row("check for updates once more", "ConfirmedConnection", "check for updates", "UpdateProgressMain",
        {"-ConfirmedConnection", "+UpdateProgressMain"}, "00041", true);
    row("no update needed", "UpdateProgressMain", "no update needed", "ConfirmedConnectionNoUpdate",
        {"-UpdateProgressMain", "+ConfirmedConnectionNoUpdate"}, "00041", true);
    row("back from network selection to the licence", "ConfirmedConnectionNoUpdate",
        "another speaker after the update", "NetworkSetup", {"-ConfirmedConnectionNoUpdate", "+NetworkSetup"},
        "00017", true);
    // Going back leaves both setup frame states and turns the menus off, the reverse of accepting
    // the licence.
    row("back to the licence: menus off", "NetworkSetup", "back", "EULA",
        {"-NetworkSetup", "-Swoosh", "-SwooshScreens", "+EULA"}, "-", false);
    row("licence accepted again", "EULA", "licence accepted", "NetworkSetup",
        {"-EULA", "+SwooshScreens", "+Swoosh", "+SwooshEntryState", "-SwooshEntryState", "+NetworkSetup"},
        "00017", true);
    // The update screen behind a closed update page (a device page took its place) still leads on.
    row("connected for the update screen", "NetworkSetup", "connected", "ConfirmedConnection",
        {"-NetworkSetup", "-Swoosh", "+Swoosh", "+ConfirmedConnection"}, "00041", true);
    row("on to the update screen", "ConfirmedConnection", "check for updates", "UpdateProgressMain",
        {"-ConfirmedConnection", "+UpdateProgressMain"}, "00041", true);
    row("another speaker on the update screen", "UpdateProgressMain", "another speaker on the update screen",
        "NetworkSetup", {"-UpdateProgressMain", "+NetworkSetup"}, "00017", true);
}

// Confirms the start screen, clears the log, runs the named step, then compares the end screen,
// the exact log, the widget each stack shows, the frame title and the menu state.
void tst_ScreenFlow::road()
{
    QFETCH(QString, from);
    QFETCH(QString, step);
    QFETCH(QString, to);
    QFETCH(QStringList, events);
    QFETCH(QString, title);
    QFETCH(bool, menus);

    QCOMPARE(mApp.screen(), from);
    // Drops events left over from earlier rows, so only this step's events are compared.
    mLog.take();
    // An unknown step name fails with that name as the message, instead of calling the empty
    // function that value() would return, which throws bad_function_call.
    QVERIFY2(mSteps.contains(step), qPrintable(step));
    mSteps.value(step)();
    QCOMPARE(mApp.screen(), to);
    QCOMPARE(mLog.take(), events);

    // The state shows its screen: in the main window's stack, and inside the setup frame for its screens.
    const QAbstractState *top = BuiltApplication::state(to);
    while (top && top->parentState() != BuiltApplication::screenMachine()) {
        top = top->parentState();
    }
    const bool inSetupArea = top && top->objectName() == QLatin1String("SwooshScreens");
    // A setup area screen sits in a QFrame in the main stack, with the page itself current in
    // SwooshLayout; any other screen is the main stack's current widget directly.
    QCOMPARE(currentClass(QStringLiteral("MainWindowStack")),
             inSetupArea ? QStringLiteral("QFrame") : SCREEN_WIDGETS.value(to));
    if (inSetupArea) {
        QCOMPARE(currentClass(QStringLiteral("SwooshLayout")), SCREEN_WIDGETS.value(to));
    }
    // Screens outside the setup frame use "-", and their title is not checked.
    if (title != QLatin1String("-")) {
        QCOMPARE(ScreenBuilder::getSwooshWidget()->findChild<QLabel *>("SW_Label_ScreenTitle")->text(),
                 QStringLiteral("title ") + title);
    }
    QCOMPARE(menuItemsEnabled(), menus);
}

// What a screen reader asks of each control of the built screens and dialog pages: the role of its kind and,
// for a button, the name its text gives (a set accessible name comes first).
void tst_ScreenFlow::screenReaderFindsEveryControl()
{
    // The role each kind of control must report. Check boxes and radio buttons are tested before
    // push buttons, and only item views are left to reach List.
    const auto roleOf = [](const QWidget *widget) {
        if (qobject_cast<const QCheckBox *>(widget)) {
            return QAccessible::CheckBox;
        }
        if (qobject_cast<const QRadioButton *>(widget)) {
            return QAccessible::RadioButton;
        }
        if (qobject_cast<const QPushButton *>(widget)) {
            return QAccessible::Button;
        }
        if (qobject_cast<const QLineEdit *>(widget)) {
            return QAccessible::EditableText;
        }
        if (qobject_cast<const QComboBox *>(widget)) {
            return QAccessible::ComboBox;
        }
        return QAccessible::List;
    };
    QStringList wrong;
    int controls = 0;
    for (QWidget *widget : BuiltApplication::mainWindow()->findChildren<QWidget *>()) {
        // Item views count as controls, except the list inside a combo box's popup container,
        // since that combo box is counted already.
        const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
                             qobject_cast<QComboBox *>(widget) ||
                             (qobject_cast<QAbstractItemView *>(widget) &&
                              !widget->parentWidget()->inherits("QComboBoxPrivateContainer"));
        if (!control || widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue; // Qt's own parts (the menu bar's extension button) are Qt's business
        }
        ++controls;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const auto *button = qobject_cast<QAbstractButton *>(widget);
        QString name = widget->accessibleName();
        // A button with no accessible name is expected to be named by its text with the & mnemonic
        // markers removed, for example "&Back" becomes "Back".
        if (name.isEmpty() && button) {
            name = button->text().remove(QLatin1Char('&'));
        }
        // A control with no name at all has only its role checked.
        if (accessible->role() != roleOf(widget) ||
            (!name.isEmpty() && accessible->text(QAccessible::Name) != name)) {
            // Every mismatch is collected, so one run reports all wrong controls at once.
            wrong << QStringLiteral("%1 (%2): role %3, name \"%4\"")
                         .arg(widget->objectName(), QLatin1String(widget->metaObject()->className()))
                         .arg(int(accessible->role()))
                         .arg(accessible->text(QAccessible::Name));
        }
    }
    // Guards against a search that finds almost nothing, which would pass the empty mismatch check
    // trivially.
    QVERIFY(controls > 40);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

// Left alone, the window stops its caret's blinking; the next key brings the flash time back.
void tst_ScreenFlow::leftAloneTheCaretStandsStill()
{
    auto *timeout = BuiltApplication::find<QTimer>(QStringLiteral("CaretBlinkTimeoutTimer"));
    QVERIFY(timeout);
    QVERIFY(timeout->isActive());
    const int flashTime = QApplication::cursorFlashTime();
    QVERIFY(flashTime > 0);
    // The timeout signal is emitted by hand instead of waiting out the timer's interval.
    QMetaObject::invokeMethod(timeout, "timeout");
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    // A Shift press on its own counts as the next key and restores the flash time.
    QTest::keyClick(BuiltApplication::mainWindow(), Qt::Key_Shift);
    QCOMPARE(QApplication::cursorFlashTime(), flashTime);
}

TILSO_PROGRAM_TEST_MAIN(tst_ScreenFlow)
#include "tst_ScreenFlow.moc"
