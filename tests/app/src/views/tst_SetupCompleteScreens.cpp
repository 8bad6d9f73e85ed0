/*
 * Tests the setup-complete screens with Qt Test against real status, version and profile models
 * driven by a scripted speaker. init wires the three models to the speaker's manager, registers a
 * fresh setup frame with ScreenBuilder, and builds a ConfirmedConnectionWidget whose signals go by
 * name into mSignals; cleanup tears all of it down in reverse. Each test answers the speaker's
 * queued requests with serve(), then calls stateEntered, stateExited or activateWidget and checks
 * the signal log, visibility, focus and style sheets. Whether serve runs before or after
 * stateEntered sets whether the version is known on entry or arrives later.
 */
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "FakePlatformSupport.h"
#include "FakeTranslator.h"
#include "MerrivoStatusModel.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScreenBuilder.h"
#include "ScriptedSpeaker.h"
#include "SoftwareVersionModel.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "UpdateProgressMainWidget.h"
#include "WifiProfileModel.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QtTest>

namespace {
// Finds a descendant by object name; findChild searches recursively and gives null when nothing
// matches, so a renamed widget fails the test where it is used.
template <typename T> T *child(const QObject &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}

// Records a setup-complete screen's signals by name, in order.
template <typename Screen> void recordSignals(Screen *screen, QObject *context, QStringList &log)
{
    // Each lambda holds log by reference, so the list must live as long as the screen can still
    // emit; the context object ends the connections when it is destroyed.
    QObject::connect(screen, &Screen::sigClose, context, [&log] { log << "close"; });
    QObject::connect(screen, &Screen::sigNextDevice, context, [&log] { log << "nextDevice"; });
    QObject::connect(screen, &Screen::sigEnableErrorDialogs, context,
                     [&log] { log << "enableErrorDialogs"; });
    QObject::connect(screen, &Screen::sigDisableErrorDialogs, context,
                     [&log] { log << "disableErrorDialogs"; });
    // Title entries carry the text, so a test can check for an entry such as "title 00041".
    QObject::connect(screen, &Screen::updateScreenTitle, context,
                     [&log](const QString &title) { log << "title " + title; });
}

// The share of the picture's clearly visible pixels that the frame shows as they are.
double pictureShown(QWidget *frame, const QImage &picture)
{
    // grab renders the frame even when it is not shown; converting to ARGB32 makes its pixel
    // values comparable with the picture's, which is converted the same way.
    const QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int visible = 0;
    int same = 0;
    // Only every second row and column of the overlapping area is sampled, and pixels with alpha
    // 128 or less are skipped, so transparent margins do not count. With 1000 sampled opaque
    // pixels of which 950 match, the result is 0.95.
    for (int y = 0; y < qMin(shown.height(), picture.height()); y += 2) {
        for (int x = 0; x < qMin(shown.width(), picture.width()); x += 2) {
            if (qAlpha(picture.pixel(x, y)) > 128) {
                ++visible;
                same += shown.pixel(x, y) == picture.pixel(x, y);
            }
        }
    }
    // A picture with no sampled opaque pixel gives 0, so it reads as not shown rather than
    // dividing by zero.
    return visible > 0 ? double(same) / visible : 0.0;
}
} // namespace

// The setup-complete screens: the software gate with the speaker's version and updating report (real
// models over the scripted speaker), the profile reset, the buttons, the key ring through the setup frame's
// footer, and the update screen of the setup area built on them.
class tst_SetupCompleteScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versionFields_data();
    void versionFields();
    void softwareGate_data();
    void softwareGate();
    void updatingReportStartsTheUpdateWhileShown();
    void entryForgetsTheProfileSent();
    void buttonsAndErrorDialogs();
    void keyRingThroughTheFooter_data();
    void keyRingThroughTheFooter();
    void screenWithoutUpdateOffer();
    void updateScreenOfTheSetupArea();
    void registrationLinkOpensOnTheDesktop();
    void longTranslationsTakeCompactButtons();
    void missingModelsAndFrameOnlyWarn();
    void pictureDecodedWhenFirstShown();

private:
    // Shows a screen in the setup frame's body, in the active window.
    void showInFrame(QWidget *screen);
    // Answers the speaker's requests: its software version and a status with the updating report.
    void serve(const QString &version, bool updating);

    // Owned by the fixture and deleted last in cleanup, because all three models use its manager.
    ScriptedSpeaker *mSpeaker = nullptr;
    QSharedPointer<MerrivoStatusModel> mStatus;
    QSharedPointer<SoftwareVersionModel> mVersion;
    QSharedPointer<WifiProfileModel> mProfile;
    SwooshWidget *mSwoosh = nullptr;
    ConfirmedConnectionWidget *mScreen = nullptr;
    // Signal names in emission order, cleared by init and by tests that only want what follows a
    // given step.
    QStringList mSignals;
};

void tst_SetupCompleteScreens::initTestCase()
{
    // Runs once, before any test; the style sheet comparisons against StyleSheets values depend on
    // it.
    QVERIFY(loadStyleSheetsForTests());
}

void tst_SetupCompleteScreens::init()
{
    mSpeaker = new ScriptedSpeaker;
    mStatus.reset(new MerrivoStatusModel);
    mVersion.reset(new SoftwareVersionModel);
    mProfile.reset(new WifiProfileModel);
    // The casts give the initializer list one element type, TilsoModel *, so all three models get
    // the same manager in one loop.
    for (TilsoModel *model :
         {static_cast<TilsoModel *>(mStatus.data()), static_cast<TilsoModel *>(mVersion.data()),
          static_cast<TilsoModel *>(mProfile.data())}) {
        model->setMerrivoManager(mSpeaker->manager());
    }
    mSwoosh = new SwooshWidget(nullptr);
    // The body needs a QStackedLayout because showInFrame casts the body's layout to that type
    // when it adds a screen.
    new QStackedLayout(mSwoosh->getBody());
    // Screens built after this find this frame; missingModelsAndFrameOnlyWarn clears the
    // registration to test the case of no frame.
    ScreenBuilder::setSwooshWidgetForTesting(mSwoosh);
    mScreen = new ConfirmedConnectionWidget(nullptr);
    mScreen->setMerrivoStatusModel(mStatus);
    mScreen->setSoftwareVersionModel(mVersion);
    mScreen->setWifiProfileModel(mProfile);
    mSignals.clear();
    recordSignals(mScreen, this, mSignals);
    connect(mScreen, &ConfirmedConnectionWidget::sigCheckForUpdates, this,
            [this] { mSignals << "checkForUpdates"; });
    // The speaker must be plugged in and in method mode before a test starts, so the models'
    // requests queue up for takeSent.
    mSpeaker->plugIn();
    mSpeaker->enterMethodMode();
}

void tst_SetupCompleteScreens::cleanup()
{
    // The screen goes first: once showInFrame has added it to the frame's body it is a child of
    // the frame, and deleting the frame first would delete it twice.
    delete mScreen;
    delete mSwoosh;
    // Clears the registration so no later screen finds a frame that was deleted.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    mProfile.reset();
    mVersion.reset();
    mStatus.reset();
    delete mSpeaker;
}

void tst_SetupCompleteScreens::showInFrame(QWidget *screen)
{
    // addWidget reparents the screen into the frame's body.
    static_cast<QStackedLayout *>(mSwoosh->getBody()->layout())->addWidget(screen);
    mSwoosh->resize(800, 600);
    mSwoosh->show();
    // Focus assertions need an active window, because a widget only reports hasFocus in the active
    // window.
    QApplication::setActiveWindow(mSwoosh);
    QVERIFY(QTest::qWaitForWindowActive(mSwoosh, TestWaits::EVENT_MS));
}

void tst_SetupCompleteScreens::serve(const QString &version, bool updating)
{
    // Each round takes the requests sent since the last take and answers only the last one; any
    // requests the answers lead to are taken in the next round. The loop ends when nothing is
    // pending, or after ten rounds at most.
    for (int round = 0; round < 10; ++round) {
        const QStringList sent = mSpeaker->takeSent();
        if (sent.isEmpty()) {
            return;
        }
        if (sent.last() == QLatin1String("GetSwVer")) {
            mSpeaker->answer(version);
        } else if (sent.last() == QLatin1String("GetStatus")) {
            mSpeaker->answerStatus(false, updating, true);
        } else {
            // Any request other than a version or status query fails the test, so a screen asking
            // for more than these two is caught here.
            QFAIL(qPrintable("unexpected request " + sent.last()));
        }
    }
}

// The rows give versionField's rule for field number field, counted from 0: fields are split by
// dots or blanks, missing or empty fields read 0, digits are read up to the first other character,
// a field whose second character is x reads the rest in hexadecimal, and values above 32 bits
// saturate at 4294967295 instead of wrapping.
void tst_SetupCompleteScreens::versionFields_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("value");
    QTest::newRow("decimal") << "1.1.7.5018" << 3 << quint32(5018);
    QTest::newRow("blank separated") << "0 9 0 5000" << 3 << quint32(5000);
    QTest::newRow("missing field") << "0.9" << 2 << quint32(0);
    QTest::newRow("empty field") << "1..3" << 1 << quint32(0);
    QTest::newRow("field after an empty one") << "1..3" << 2 << quint32(3);
    QTest::newRow("digits up to a letter") << "12abc.4" << 0 << quint32(12);
    QTest::newRow("not numeric") << "abc" << 0 << quint32(0);
    QTest::newRow("empty text") << "" << 0 << quint32(0);
    QTest::newRow("hexadecimal") << "0x1F.2" << 0 << quint32(31);
    QTest::newRow("hexadecimal field") << "0.0xa.0" << 1 << quint32(10);
    QTest::newRow("any x second") << "7x5" << 0 << quint32(5);
    QTest::newRow("too short for hexadecimal") << "0x" << 0 << quint32(0);
    QTest::newRow("largest") << "4294967295" << 0 << quint32(4294967295u);
    QTest::newRow("one more saturates") << "4294967296" << 0 << quint32(4294967295u);
    QTest::newRow("far beyond saturates") << "0.99999999999999999999" << 1 << quint32(4294967295u);
    QTest::newRow("hexadecimal beyond saturates") << "0x100000000" << 0 << quint32(4294967295u);
}

void tst_SetupCompleteScreens::versionFields()
{
    QFETCH(QString, version);
    QFETCH(int, field);
    QFETCH(quint32, value);
    // versionField is static, so it is called without the fixture's screen or models.
    QCOMPARE(ConfirmedConnectionWidget::versionField(version, field), value);
}

void tst_SetupCompleteScreens::softwareGate_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("updating");
    QTest::addColumn<bool>("knownOnEntry");
    QTest::addColumn<bool>("checkShown");
    QTest::addColumn<bool>("updateStarts");
    QTest::newRow("0.9.0.4322: too old") << "0.9.0.4322" << false << true << false << false;
    QTest::newRow("0.8.5.9999: too old") << "0.8.5.9999" << false << true << false << false;
    QTest::newRow("0.9: too old") << "0.9" << false << true << false << false;
    QTest::newRow("abc reads as 0.0.0.0") << "abc" << false << true << false << false;
    QTest::newRow("0.9.0.4323 starts") << "0.9.0.4323" << false << true << true << true;
    QTest::newRow("0 9 0 5000 starts") << "0 9 0 5000" << false << true << true << true;
    QTest::newRow("0.0x9.0.5000 starts") << "0.0x9.0.5000" << false << true << true << true;
    QTest::newRow("0.10 starts") << "0.10" << false << true << true << true;
    QTest::newRow("1.0.5.100 starts") << "1.0.5.100" << false << true << true << true;
    QTest::newRow("1.1.7.5018 waits") << "1.1.7.5018" << false << true << true << false;
    QTest::newRow("2.0 waits") << "2.0" << false << true << true << false;
    // Fields too large for 32 bits are the largest value, never a wrapped small one.
    QTest::newRow("0.4294967296 starts") << "0.4294967296" << false << true << true << true;
    QTest::newRow("0.9.0.4294967296 starts") << "0.9.0.4294967296" << false << true << true << true;
    QTest::newRow("1.4294967296 waits") << "1.4294967296" << false << true << true << false;
    QTest::newRow("4294967296.0 waits") << "4294967296.0" << false << true << true << false;
    QTest::newRow("updating 1.1.7.5018 starts") << "1.1.7.5018" << true << true << true << true;
    QTest::newRow("updating but too old") << "0.9.0.4322" << true << true << false << false;
    QTest::newRow("arrives later: 0.9.0.4322") << "0.9.0.4322" << false << false << false << false;
    QTest::newRow("arrives later: 0.9.0.4323") << "0.9.0.4323" << false << false << true << true;
    QTest::newRow("arrives later: 1.1.7.5018") << "1.1.7.5018" << false << false << true << false;
}

void tst_SetupCompleteScreens::softwareGate()
{
    QFETCH(QString, version);
    QFETCH(bool, updating);
    QFETCH(bool, knownOnEntry);
    QFETCH(bool, checkShown);
    QFETCH(bool, updateStarts);
    // isHidden is checked rather than isVisible, because the screen is never shown here and
    // isVisible would be false in every row.
    auto *checkFrame = child<QFrame>(*mScreen, "CC_Frame_CheckPushButton");

    if (knownOnEntry) {
        serve(version, updating);
    }
    // When the version was served first, entry decides straight away; otherwise the decision waits
    // for serve below.
    mScreen->stateEntered();
    if (!knownOnEntry) {
        // Nothing is decided before the version arrives.
        QVERIFY(!checkFrame->isHidden());
        QVERIFY(!mSignals.contains("checkForUpdates"));
        serve(version, updating);
    }
    // E.g. "0.9.0.4322" gives a hidden frame and no update; "1.1.7.5018" with updating set gives a
    // shown frame and one checkForUpdates.
    QCOMPARE(!checkFrame->isHidden(), checkShown);
    QCOMPARE(mSignals.count("checkForUpdates"), updateStarts ? 1 : 0);

    // The same decision whenever a blocking dialog closes over the screen.
    mScreen->deactivateWidget();
    // Reactivating after deactivateWidget repeats the decision, so a starting row counts a second
    // checkForUpdates.
    mScreen->activateWidget();
    QCOMPARE(mSignals.count("checkForUpdates"), updateStarts ? 2 : 0);
    // Not shown, the screen decides nothing.
    mScreen->stateExited();
    // After stateExited, a new active speaker with a starting version and an updating status still
    // adds nothing to the count.
    mVersion->newActiveMerrivo();
    serve(QStringLiteral("0.9.0.4323"), true);
    QCOMPARE(mSignals.count("checkForUpdates"), updateStarts ? 2 : 0);
}

void tst_SetupCompleteScreens::updatingReportStartsTheUpdateWhileShown()
{
    // Version 2.0 on its own only shows the button, so entry must not start the update.
    serve(QStringLiteral("2.0"), false);
    mScreen->stateEntered();
    QVERIFY(!mSignals.contains("checkForUpdates"));
    // Firing the status model's heartbeat timer makes it ask for the status again; serve answers
    // that with the updating report, which starts the update while the screen is shown.
    ScriptedSpeaker::tick(mStatus->findChild<QTimer *>(ModelTimings::HEARTBEAT_TIMER_NAME));
    serve(QString(), true);
    QCOMPARE(mSignals.count("checkForUpdates"), 1);
}

void tst_SetupCompleteScreens::entryForgetsTheProfileSent()
{
    MerrivoNetworkConfiguration configuration;
    configuration.ipAddress = QStringLiteral("192.168.1.20");
    // After saving, getNetworkConfiguration reports completion from the held settings without
    // asking the speaker.
    mProfile->saveNetworkConfiguration(configuration);
    int held = 0;
    connect(mProfile.data(), &WifiProfileModel::sigGetNetConfigComplete, this, [&held] { ++held; });
    mProfile->getNetworkConfiguration();
    QCOMPARE(held, 1); // the saved settings are held

    // serve empties the speaker's queue first, so takeSent below sees only what was asked after
    // entry.
    serve(QStringLiteral("2.0"), false);
    mScreen->stateEntered();
    mProfile->getNetworkConfiguration();
    // The count stays 1: no completion comes from held settings once entry has dropped them.
    QCOMPARE(held, 1);
    QCOMPARE(mSpeaker->takeSent(), QStringList{"GetDHCP"}); // forgotten: asked from the speaker again
}

void tst_SetupCompleteScreens::buttonsAndErrorDialogs()
{
    // Showing the screen sends its title before any state is entered.
    showInFrame(mScreen);
    QVERIFY(mSignals.contains("title 00041"));
    mSignals.clear();
    auto *check = child<QPushButton>(*mScreen, "CC_PushButton_Check");

    // Check for updates acts only while the screen's state is entered.
    check->click();
    mScreen->disableErrorDialogs();
    QVERIFY(mSignals.isEmpty());
    serve(QStringLiteral("2.0"), false);
    // Version 2.0 keeps the update waiting, so entry adds only disableErrorDialogs and puts the
    // focus on Check with the default-button style.
    mScreen->stateEntered();
    QCOMPARE(mSignals, QStringList{"disableErrorDialogs"});
    QVERIFY(check->hasFocus());
    QCOMPARE(check->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    mScreen->disableErrorDialogs();
    check->click();
    child<QPushButton>(*mScreen, "CC_PushButton_Manage")->click();
    child<QPushButton>(*mScreen, "CC_PushButton_Close")->click();
    // The first disableErrorDialogs comes from entry and the second from the explicit call; the
    // buttons then add theirs in click order.
    QCOMPARE(mSignals, (QStringList{"disableErrorDialogs", "disableErrorDialogs", "checkForUpdates",
                                    "nextDevice", "enableErrorDialogs", "close"}));
    mScreen->stateExited();
    mSignals.clear();
    mScreen->disableErrorDialogs();
    // After stateExited the call emits nothing again, as before entry.
    QVERIFY(mSignals.isEmpty());
}

void tst_SetupCompleteScreens::keyRingThroughTheFooter_data()
{
    // The rows give one focus ring: Check, Manage, Close, footer links 1 to 3, then back to Check;
    // Backtab goes the other way.
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    const QString current = QStringLiteral("2.0");
    QTest::newRow("Check Tab") << current << "check" << int(Qt::Key_Tab) << "manage";
    QTest::newRow("Check Backtab") << current << "check" << int(Qt::Key_Backtab) << "footer3";
    QTest::newRow("Manage Tab") << current << "manage" << int(Qt::Key_Tab) << "close";
    QTest::newRow("Manage Backtab") << current << "manage" << int(Qt::Key_Backtab) << "check";
    QTest::newRow("Finish Tab") << current << "close" << int(Qt::Key_Tab) << "footer1";
    QTest::newRow("Finish Backtab") << current << "close" << int(Qt::Key_Backtab) << "manage";
    QTest::newRow("footer 1 Tab") << current << "footer1" << int(Qt::Key_Tab) << "footer2";
    QTest::newRow("footer 1 Backtab") << current << "footer1" << int(Qt::Key_Backtab) << "close";
    QTest::newRow("footer 2 Backtab") << current << "footer2" << int(Qt::Key_Backtab) << "footer1";
    QTest::newRow("footer 3 Tab") << current << "footer3" << int(Qt::Key_Tab) << "check";
    // A hidden Check for updates stays in the ring: the focus goes to it, not on to the next button.
    QTest::newRow("footer 3 Tab, Check hidden") << "0.1"
                                                << "footer3" << int(Qt::Key_Tab) << "check";
    // Version 0.1 hides Check, yet Backtab from Manage still lands on it.
    QTest::newRow("Manage Backtab, Check hidden") << "0.1"
                                                  << "manage" << int(Qt::Key_Backtab) << "check";
}

void tst_SetupCompleteScreens::keyRingThroughTheFooter()
{
    QFETCH(QString, version);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    showInFrame(mScreen);
    // The version is served before entry, so the gate has already shown or hidden Check when the
    // keys are pressed.
    serve(version, false);
    mScreen->stateEntered();
    const QHash<QString, QWidget *> widgets = {
        {"check", child<QPushButton>(*mScreen, "CC_PushButton_Check")},
        {"manage", child<QPushButton>(*mScreen, "CC_PushButton_Manage")},
        {"close", child<QPushButton>(*mScreen, "CC_PushButton_Close")},
        {"footer1", mSwoosh->getSwooshPushButton_1()},
        {"footer2", mSwoosh->getSwooshPushButton_2()},
        {"footer3", mSwoosh->getSwooshPushButton_3()}};
    widgets.value(from)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widgets.value(from), Qt::Key(key));
    // Comparing object names makes a failure report which widget got the focus.
    QCOMPARE(QApplication::focusWidget()->objectName(), widgets.value(to)->objectName());
}

void tst_SetupCompleteScreens::screenWithoutUpdateOffer()
{
    // A stack object: when it is destroyed at the end of the test, it leaves the frame's body
    // before cleanup deletes the frame.
    ConfirmedConnectionNoUpdateWidget screen(nullptr);
    QStringList log;
    recordSignals(&screen, this, log);
    // This screen has neither a Check button nor its frame.
    QVERIFY(!child<QWidget>(screen, "CN_PushButton_Check") &&
            !child<QWidget>(screen, "CC_Frame_CheckPushButton"));
    showInFrame(&screen);
    screen.stateEntered();
    auto *manage = child<QPushButton>(screen, "CN_PushButton_Manage");
    auto *finish = child<QPushButton>(screen, "CN_PushButton_Close");
    // With no Check button, entry puts the focus on Close, whose frame takes the in-focus style.
    QVERIFY(finish->hasFocus());
    auto *finishFrame = child<QFrame>(screen, "CN_Frame_ClosePushButton");
    QCOMPARE(finishFrame->styleSheet(), StyleSheets::InFocus_Button_Frame_StyleSheet);
    QCOMPARE(finish->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    // Hovering a button highlights it, leaving gives the highlight back to the focused one; hovering a
    // footer link leaves the highlight alone.
    QEvent enter(QEvent::Enter);
    // The events are sent directly, so the screen reacts without a real mouse.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(manage, &enter);
    QCOMPARE(manage->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(finish->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    // Leaving a footer link must not move the highlight off the hovered Manage button.
    QCoreApplication::sendEvent(mSwoosh->getSwooshPushButton_2(), &leave);
    QCOMPARE(manage->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCoreApplication::sendEvent(manage, &leave);
    QCOMPARE(finish->styleSheet(), StyleSheets::Set_Default_Button_StyleSheet);
    QCOMPARE(manage->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    // On a footer link no button of the screen is framed or highlighted.
    QTest::keyClick(finish, Qt::Key_Tab);
    QVERIFY(mSwoosh->getSwooshPushButton_1()->hasFocus());
    QCOMPARE(finishFrame->styleSheet(), StyleSheets::NoFocus_Button_Frame_StyleSheet);
    QCOMPARE(finish->styleSheet(), StyleSheets::Clear_Default_Button_StyleSheet);
    // From the last footer link, Tab wraps to Manage, the screen's first button here.
    QTest::keyClick(mSwoosh->getSwooshPushButton_3(), Qt::Key_Tab);
    QVERIFY(manage->hasFocus());
    QTest::keyClick(manage, Qt::Key_Backtab);
    QVERIFY(mSwoosh->getSwooshPushButton_3()->hasFocus());

    // Return clicks the focused button after its 100 ms animation.
    finish->setFocus(Qt::OtherFocusReason);
    // clicked comes only after the animation, so the test waits on the spy instead of checking
    // right after the key press.
    QSignalSpy clicked(finish, &QPushButton::clicked);
    QTest::keyClick(finish, Qt::Key_Return);
    QVERIFY(clicked.wait(TestWaits::EVENT_MS));
    manage->click();
    // The title comes from showing, disableErrorDialogs from entry, close from Return, and
    // nextDevice then enableErrorDialogs from the Manage click.
    QCOMPARE(log, (QStringList{"title 00041", "disableErrorDialogs", "close", "nextDevice",
                               "enableErrorDialogs"}));
    screen.stateExited();
}

void tst_SetupCompleteScreens::updateScreenOfTheSetupArea()
{
    UpdateProgressMainWidget screen(nullptr);
    QStringList log;
    recordSignals(&screen, this, log);
    connect(&screen, &UpdateProgressMainWidget::sigActivateUpdateProgress, this,
            [&log] { log << "activate"; });
    connect(&screen, &UpdateProgressMainWidget::sigCheckForUpdates, this,
            [&log] { log << "checkForUpdates"; });
    screen.setSoftwareVersionModel(mVersion);
    screen.setMerrivoStatusModel(mStatus);
    // Version 0.9.0.4323 with an updating status would start an update on the setup-complete
    // screen; here it must not.
    serve(QStringLiteral("0.9.0.4323"), true);

    screen.stateEntered();
    // Each entry emits one activate, so two entries log two.
    screen.stateEntered();
    // The setup-complete logic never runs on it: no update offer of its own, no error dialog switching.
    child<QPushButton>(screen, "CC_PushButton_Check")->click();
    screen.disableErrorDialogs();
    child<QPushButton>(screen, "CC_PushButton_Manage")->click();
    child<QPushButton>(screen, "CC_PushButton_Close")->click();
    // Check and disableErrorDialogs add nothing; only activate and the Manage and Close signals
    // appear.
    QCOMPARE(log, (QStringList{"activate", "activate", "nextDevice", "enableErrorDialogs", "close"}));
    screen.stateExited();
    // activateWidget after stateExited adds no activate, so the count stays at 2.
    screen.activateWidget();
    QCOMPARE(log.count("activate"), 2);

    // Its texts are the setup-complete screen's.
    FakeTranslator catalogue;
    // The text is registered under the ConfirmedConnectionWidget context, so the label only
    // changes if this screen takes its texts from that context.
    catalogue.add("ConfirmedConnectionWidget", "00042", "Your speaker is now set up");
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    // Delivers the LanguageChange that installing a translator posts, so the texts are
    // retranslated before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(child<QLabel>(screen, "CC_Label_Summary")->text(), QStringLiteral("Your speaker is now set up"));
    // Removed so later tests see the untranslated keys again.
    QCoreApplication::removeTranslator(&catalogue);
}

void tst_SetupCompleteScreens::registrationLinkOpensOnTheDesktop()
{
    FakePlatformSupport desktop;
    auto *message = child<QLabel>(*mScreen, "CC_Label_Message");
    // The label does not open links itself; link activation goes through the screen's own
    // handling.
    QVERIFY(!message->openExternalLinks());
    QVERIFY(message->textInteractionFlags() & Qt::LinksAccessibleByMouse);
    emit message->linkActivated(QStringLiteral("http://www.example.com/register"));
    // The fake platform support records each launched address, so the emitted link must reach it
    // exactly once.
    QCOMPARE(desktop.launched, QStringList{"http://www.example.com/register"});
}

void tst_SetupCompleteScreens::longTranslationsTakeCompactButtons()
{
    auto *close = child<QPushButton>(*mScreen, "CC_PushButton_Close");
    FakeTranslator longTexts;
    // Forty wide characters for these two keys are long enough to make the Close button compact.
    longTexts.add("ConfirmedConnectionWidget", "00044", QString(40, QLatin1Char('W')));
    longTexts.add("ConfirmedConnectionWidget", "00045", QString(40, QLatin1Char('W')));
    FakeTranslator shortTexts;
    shortTexts.add("ConfirmedConnectionWidget", "00044", "Check");

    QVERIFY(QCoreApplication::installTranslator(&longTexts));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(close->property("compact").toBool(), true);
    // The compact font size is read while the long texts are active, to compare with the size
    // after the short text.
    const int compactSize = close->font().pixelSize();
    QCoreApplication::removeTranslator(&longTexts);
    QVERIFY(QCoreApplication::installTranslator(&shortTexts));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // With only the short text installed, the button leaves compact mode and its font grows again.
    QCOMPARE(close->property("compact").toBool(), false);
    QVERIFY(close->font().pixelSize() > compactSize);
    QCoreApplication::removeTranslator(&shortTexts);
}

void tst_SetupCompleteScreens::missingModelsAndFrameOnlyWarn()
{
    // With no frame registered and no models set, each missing piece only logs a warning and the
    // screen keeps working.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    MessageCapture messages;
    ConfirmedConnectionWidget screen(nullptr);
    QSignalSpy disabled(&screen, &ConfirmedConnectionWidget::sigDisableErrorDialogs);
    screen.stateEntered();
    screen.disableCheckForUpdatesButton(true);
    // One disableErrorDialogs for entry and disableCheckForUpdatesButton together, even without
    // models or frame.
    QCOMPARE(disabled.count(), 1);
    const QStringList warnings = messages.warnings();
    QVERIFY(warnings.contains("ConfirmedConnectionWidget::activateWidget - the setup frame is null!"));
    QVERIFY(warnings.contains("ConfirmedConnectionWidget::activateWidget - mSoftwareVersionModel is null!"));
    QVERIFY(warnings.contains("ConfirmedConnectionWidget::stateEntered - mWifiProfileModel is null!"));
    screen.stateExited();

    // A version model but no status model: the gate still hides or shows the button.
    screen.setSoftwareVersionModel(mVersion);
    serve(QStringLiteral("0.1"), false);
    screen.stateEntered();
    QVERIFY(child<QFrame>(screen, "CC_Frame_CheckPushButton")->isHidden());
    screen.stateExited();

    ConfirmedConnectionNoUpdateWidget withoutUpdate(nullptr);
    // The screen without an update offer also only warns when it finds no frame.
    withoutUpdate.stateEntered();
    withoutUpdate.stateExited();
    QVERIFY(messages.warnings().contains(
        "ConfirmedConnectionNoUpdateWidget::activateWidget - the setup frame is null!"));
}

void tst_SetupCompleteScreens::pictureDecodedWhenFirstShown()
{
    // Loaded from the resource and converted like the grab in pictureShown, so pixel values
    // compare directly.
    const QImage picture =
        QImage(QStringLiteral(":/images/main_confirm_id.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!picture.isNull());
    // Laid out at its size but never shown, the screen holds no picture (1.3 MB decoded) yet.
    auto *frame = child<QFrame>(*mScreen, "CC_Frame_Main");
    mScreen->resize(800, 560);
    // Activating the layout sizes the frame without showing it, which lets the picture height be
    // checked first.
    mScreen->layout()->activate();
    QCOMPARE(frame->height(), picture.height());
    // Fewer than a tenth of the picture's opaque pixels may appear before the first show.
    QVERIFY(pictureShown(frame, picture) < 0.1);
    showInFrame(mScreen);
    QVERIFY(pictureShown(frame, picture) > 0.9);
    // It stays once the screen is hidden and shown again.
    mScreen->hide();
    // Hiding and showing again must keep the picture.
    mScreen->show();
    QVERIFY(pictureShown(frame, picture) > 0.9);
}

QTEST_MAIN(tst_SetupCompleteScreens)
#include "tst_SetupCompleteScreens.moc"
