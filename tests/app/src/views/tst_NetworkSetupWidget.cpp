/*
 * Tests NetworkSetupWidget against a SetupScreenBench. For each test, init builds a fresh bench
 * and a NetworkSetupScreenManager fed by the bench's name, SSID list and profile models. It also
 * builds a screen that the bench shows, and cleanup frees them all. enter() sets the speaker's
 * GetDevName and GetAPs replies, plugs the speaker in, enters the screen and answers every call it
 * sent. refresh() fires the list model's poll timer and answers with a new list. pressConnect()
 * clicks Connect and returns the answered calls as "Method=value" strings, which the tests
 * compare. Controls are looked up by object name on each use.
 */
#include "DisplayConstants.h"
#include "FakeTranslator.h"
#include "FieldInput.h"
#include "MerrivoAccessPointInfo.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "NetworkSetupScreenManager.h"
#include "NetworkSetupWidget.h"
#include "ScreenBuilder.h"
#include "SetupScreenBench.h"
#include "SsidListModel.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Four networks, one of each security kind the screen handles: open, WEP, WPA2 with AES, and WPA
// with TKIP.
const QString OPEN = QStringLiteral("Open Cafe");
const QString WEP = QStringLiteral("Old Router");
const QString WPA = QStringLiteral("Home WPA2");
const QString WPA_TKIP = QStringLiteral("Office TKIP");

QString networks()
{
    // The signal values are 90, 60, 80 and 30. Since the list puts the strongest signal first, the
    // rows read Open Cafe, Home WPA2, Old Router, Office TKIP, and then "Other...".
    return SetupScreenBench::network(OPEN, QStringLiteral("none"), 90) +
           SetupScreenBench::network(WEP, QStringLiteral("wep"), 60) +
           SetupScreenBench::network(WPA, QStringLiteral("wpa2aes"), 80) +
           SetupScreenBench::network(WPA_TKIP, QStringLiteral("wpatkip"), 30);
}
} // namespace

// The network selection screen over the real network setup manager, name, list and profile models and a
// scripted speaker: when Connect is possible, what reaches the speaker, the name rules, the list, the
// "Other..." choice, the keys along the footer, a language change, and running without manager or frame.
class tst_NetworkSetupWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readiness_data();
    void readiness();
    void onlyOtherIsNeverReady();
    void profileOnTheWire_data();
    void profileOnTheWire();
    void nameRules_data();
    void nameRules();
    void refusedSettingsRelayedAndConnectAgain();
    void wepLimitForgetsClearedPasswords();
    void controlCharactersRefused_data();
    void controlCharactersRefused();
    void lineEndsOfAPasteDropped_data();
    void lineEndsOfAPasteDropped();
    void halfCharacterDropped_data();
    void halfCharacterDropped();
    void listRefresh();
    void listKeepsTheChosenNetwork_data();
    void listKeepsTheChosenNetwork();
    void otherIsTheRowWithoutNetwork();
    void nameNotUtf8GoesOutAsReported();
    void hiddenScreenAsksNothing_data();
    void hiddenScreenAsksNothing();
    void passwordBlockGoingKeepsFocusOnList_data();
    void passwordBlockGoingKeepsFocusOnList();
    void passwordToolTipFollowsEchoMode_data();
    void passwordToolTipFollowsEchoMode();
    void otherLeadsToManualEntry();
    void busyUntilDataReady();
    void footerChain();
    void languageChange();
    void copesWithoutManagerOrFrame();

private:
    // The screen is entered with the speaker reporting this name and these networks.
    void enter(const QString &name = QStringLiteral("Speaker"), const QString &list = networks());
    // Fails with the network's name as the message if no row shows that text. Otherwise it makes
    // that row current, just as a user's choice would.
    void select(const QString &ssid);
    // Gives the field focus before the key clicks, so that focus handling and the field's
    // validation run as they do when a user types.
    void type(QLineEdit *field, const QString &text);
    QStringList pressConnect();
    // A poll of the list answered with these networks.
    void refresh(const QString &answer);
    // Takes raw bytes so that a test can send network names that are not valid UTF-8.
    void refreshBytes(const QByteArray &answer);
    // The network of the chosen row (empty for "Other...").
    QString chosenSsid() const { return list()->currentData().value<MerrivoAccessPointInfo>().ssid; }
    QTimer *getFailSafe() const
    {
        // The manager's lost-contact timer, looked up by the name ModelTimings gives it.
        return mManager->findChild<QTimer *>(ModelTimings::GET_FAIL_SAFE_TIMER_NAME);
    }
    QLineEdit *nameField() const { return mScreen->findChild<QLineEdit *>("NS_LineEdit_DeviceName"); }
    QLineEdit *passwordField() const { return mScreen->findChild<QLineEdit *>("NS_LineEdit_Password"); }
    TilsoComboBox *list() const { return mScreen->findChild<TilsoComboBox *>("NS_ComboBox_NetworkList_2"); }
    // Number 2 is Reset and number 3 is Connect. Each test uses them that way.
    QPushButton *button(int number) const
    {
        return mScreen->findChild<QPushButton *>(QStringLiteral("NS_PushButton_%1").arg(number));
    }
    QTimer *listPoll() const
    {
        // The poll timer belongs to the SSID list model and not to the screen. Ticking it is how a
        // test starts a new GetAPs request.
        return mBench->ssidListModel()->findChild<QTimer *>(ModelTimings::SSID_LIST_POLL_TIMER_NAME);
    }

    // The bench is recreated by init and deleted by cleanup. The screen is only nulled in cleanup,
    // because deleting the bench takes it along.
    SetupScreenBench *mBench = nullptr;
    // Shared with the screen through setNetworkSetupScreenManager. It is reset only after the
    // bench and screen are gone.
    QSharedPointer<NetworkSetupScreenManager> mManager;
    NetworkSetupWidget *mScreen = nullptr;
};

void tst_NetworkSetupWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    // Checked before init, because init's bench makes a frame that later calls to getSwooshWidget
    // would return.
    QVERIFY(!ScreenBuilder::getSwooshWidget()); // no frame before the screen builder made one
    // The first focus-in the screen class ever sees is redirected to the name field: spent here once.
    init();
    // Uses up the screen class's one-time focus redirect. cleanup then drops this screen, so every
    // test starts with ordinary focus handling.
    passwordField()->setFocus(Qt::OtherFocusReason);
    cleanup();
}

void tst_NetworkSetupWidget::init()
{
    mBench = new SetupScreenBench;
    mManager.reset(new NetworkSetupScreenManager);
    // The manager learns of a plugged-in speaker only through this connection. enter()'s plugIn
    // depends on it being made before the screen exists.
    connect(mBench->speaker().manager(), &MerrivoManager::sigNewActiveMerrivo, mManager.data(),
            &NetworkSetupScreenManager::newActiveMerrivo);
    mManager->setModels(mBench->nameModel(), mBench->ssidListModel(), mBench->profileModel());
    mScreen = new NetworkSetupWidget(nullptr);
    mScreen->setNetworkSetupScreenManager(mManager);
    // If the bench cannot show the screen, init fails, and so does the test that follows.
    QVERIFY(mBench->show(mScreen));
}

void tst_NetworkSetupWidget::cleanup()
{
    // The bench is deleted before the manager is reset, so the screen lets go of its shared
    // manager before the manager's last owner does.
    delete mBench;
    mBench = nullptr;
    mScreen = nullptr;
    mManager.reset();
}

void tst_NetworkSetupWidget::enter(const QString &name, const QString &list)
{
    // The replies are set before plugIn, so the speaker's first GetDevName and GetAPs requests
    // already find their answers.
    mBench->setReply(QStringLiteral("GetDevName"), name);
    mBench->setReply(QStringLiteral("GetAPs"), list);
    mBench->plugIn();
    // stateEntered comes after plugIn. A screen that is not entered asks nothing (see
    // hiddenScreenAsksNothing), so this order makes the requests go out.
    mScreen->stateEntered();
    mBench->answerAll();
}

void tst_NetworkSetupWidget::select(const QString &ssid)
{
    const int row = list()->findText(ssid);
    QVERIFY2(row >= 0, qPrintable(ssid));
    list()->setCurrentIndex(row);
}

void tst_NetworkSetupWidget::type(QLineEdit *field, const QString &text)
{
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

QStringList tst_NetworkSetupWidget::pressConnect()
{
    // Throws away earlier traffic, so the returned list holds only the calls that this Connect
    // caused.
    mBench->speaker().takeSent();
    QTest::mouseClick(button(3), Qt::LeftButton);
    return mBench->answerAll();
}

void tst_NetworkSetupWidget::refresh(const QString &answer)
{
    refreshBytes(answer.toUtf8());
}

void tst_NetworkSetupWidget::refreshBytes(const QByteArray &answer)
{
    // The tick only queues a GetAPs request. Setting the reply afterwards is still in time,
    // because answerAll answers the queued calls from the current replies.
    ScriptedSpeaker::tick(listPoll());
    mBench->setReplyBytes(QStringLiteral("GetAPs"), answer);
    mBench->answerAll();
}

void tst_NetworkSetupWidget::readiness_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ready");
    QTest::newRow("open network") << OPEN << QString() << true;
    // WEP accepts 5 or 13 characters of any kind, or 10 or 26 hexadecimal digits. "0123456789ab"
    // is hexadecimal but 12 long, so it is refused.
    QTest::newRow("WEP 5 characters") << WEP << QStringLiteral("ab!de") << true;
    QTest::newRow("WEP 13 characters") << WEP << QStringLiteral("abcdefghijklm") << true;
    QTest::newRow("WEP 10 hex digits") << WEP << QStringLiteral("0123456789") << true;
    QTest::newRow("WEP 26 hex digits") << WEP << QStringLiteral("0123456789abcdefABCDEF0123") << true;
    QTest::newRow("WEP 10 not hex") << WEP << QStringLiteral("abcdefghij") << false;
    QTest::newRow("WEP 12 hex digits") << WEP << QStringLiteral("0123456789ab") << false;
    QTest::newRow("WEP 4 characters") << WEP << QStringLiteral("abcd") << false;
    // WPA needs 8 to 63 characters, or exactly 64 hexadecimal digits. Sixty-four 'g' characters
    // are refused because they are not hexadecimal.
    QTest::newRow("WPA 7 characters") << WPA << QStringLiteral("passwor") << false;
    QTest::newRow("WPA 8 characters") << WPA << QStringLiteral("password") << true;
    QTest::newRow("WPA 63 characters") << WPA << QString(63, QLatin1Char('x')) << true;
    QTest::newRow("WPA 64 hex digits") << WPA << QString(64, QLatin1Char('f')) << true;
    QTest::newRow("WPA 64 not hex") << WPA << QString(64, QLatin1Char('g')) << false;
    QTest::newRow("WPA/TKIP 8 characters") << WPA_TKIP << QStringLiteral("password") << true;
}

void tst_NetworkSetupWidget::readiness()
{
    QFETCH(QString, network);
    QFETCH(QString, password);
    QFETCH(bool, ready);
    enter();
    select(network);
    // The password block is hidden only for the open network.
    QCOMPARE(passwordField()->isHidden(), network == OPEN);
    if (!password.isEmpty()) {
        type(passwordField(), password);
    }
    QCOMPARE(passwordField()->text(), password);
    QCOMPARE(button(3)->isEnabled(), ready);
    QFrame *frame = mScreen->findChild<QFrame *>("NS_Frame_PushButton_3");
    // The frame around Connect takes the enabled or the disabled style together with the button's
    // state.
    QCOMPARE(frame->styleSheet(), ready ? StyleSheets::Enabled_Button_Frame_StyleSheet
                                        : StyleSheets::Disabled_Button_Frame_StyleSheet);
    // A Connect that becomes ready is highlighted at once.
    QCOMPARE(button(3)->styleSheet() == StyleSheets::Set_Default_Button_StyleSheet, ready);
    // One row goes back below the WPA minimum: after Backspace, 7 characters disable Connect
    // again.
    if (ready && network == WPA && password.length() == 8) {
        QTest::keyClick(passwordField(), Qt::Key_Backspace);
        QVERIFY(!button(3)->isEnabled());
    }
}

void tst_NetworkSetupWidget::onlyOtherIsNeverReady()
{
    // An empty network list leaves only the "Other..." row.
    enter(QStringLiteral("Speaker"), QString());
    QCOMPARE(list()->count(), 1);
    QCOMPARE(list()->currentText(), QStringLiteral("00092"));
    type(nameField(), QStringLiteral("Den"));
    QVERIFY(!button(3)->isEnabled());
    // Return in the name field does nothing while Connect is disabled, so the button never goes
    // down.
    QTest::keyClick(nameField(), Qt::Key_Return); // not ready: nothing is clicked
    QVERIFY(!button(3)->isDown());
}

void tst_NetworkSetupWidget::profileOnTheWire_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("open") << OPEN << QString()
                          << QStringList{"SetSSID=Open Cafe", "SetSecurity=NONE", "NetCfgFin"};
    // A WEP key of 10 hexadecimal digits goes out with a "0x" prefix and its letters in their
    // typed case. A 13-character text key goes out as typed.
    QTest::newRow("WEP hex key keeps its case")
        << WEP << QStringLiteral("0a1B2c3D4e")
        << QStringList{"SetSSID=Old Router", "SetSecurity=WEP", "SetKey=0x0a1B2c3D4e", "NetCfgFin"};
    QTest::newRow("WEP text key") << WEP << QStringLiteral("Zq7-unique-k1")
                                  << QStringList{"SetSSID=Old Router", "SetSecurity=WEP",
                                                 "SetKey=Zq7-unique-k1", "NetCfgFin"};
    // The cipher comes from the network's security kind: "wpa2aes" gives AES and "wpatkip" gives
    // TKIP. The passphrase follows the cipher.
    QTest::newRow("WPA2/AES") << WPA << QStringLiteral("Zq7-unique-passphrase")
                              << QStringList{"SetSSID=Home WPA2", "SetSecurity=WPAPSK", "SetCipher=AES",
                                             "SetPassphrase=Zq7-unique-passphrase", "NetCfgFin"};
    QTest::newRow("WPA/TKIP") << WPA_TKIP << QStringLiteral("Zq7-tkip-phrase")
                              << QStringList{"SetSSID=Office TKIP", "SetSecurity=WPAPSK", "SetCipher=TKIP",
                                             "SetPassphrase=Zq7-tkip-phrase", "NetCfgFin"};
}

void tst_NetworkSetupWidget::profileOnTheWire()
{
    QFETCH(QString, network);
    QFETCH(QString, password);
    QFETCH(QStringList, calls);
    enter();
    select(network);
    if (!password.isEmpty()) {
        type(passwordField(), password);
    }
    QVERIFY(button(3)->isEnabled());
    QSignalSpy connected(mScreen, &NetworkSetupWidget::connectNetwork);
    MessageCapture capture;

    mBench->speaker().takeSent();
    QTest::mouseClick(button(3), Qt::LeftButton);
    QCOMPARE(connected.count(), 0); // not before the speaker acknowledged the profile
    // While the key is awaited the link reports method-call mode again, so that the profile model shows
    // the request it has in process.
    bool relinked = false;
    // The callback sees each method before it is answered. The first SetKey or SetPassphrase
    // switches the speaker back to method mode once. The returned calls must then match the data
    // row's sequence exactly.
    QCOMPARE(mBench->answerAll([&](const QString &method) {
        if (!relinked && (method == QLatin1String("SetKey") || method == QLatin1String("SetPassphrase"))) {
            relinked = true;
            mBench->speaker().enterMethodMode();
        }
    }),
             calls);
    // connectNetwork comes only after the whole profile, ending in NetCfgFin, has been answered.
    QCOMPARE(connected.count(), 1);
    // List polling stops once the screen has handed off to the connection.
    QVERIFY(!listPoll()->isActive());

    if (!password.isEmpty()) {
        // All four message levels are searched. The secret must appear in none of them, and at
        // least one message must show the masked "******" in its place.
        const QString diagnostics = (capture.messages(QtDebugMsg) + capture.messages(QtWarningMsg) +
                                     capture.messages(QtCriticalMsg) + capture.messages(QtInfoMsg))
                                        .join(QLatin1Char('\n'));
        QVERIFY(!diagnostics.contains(password));
        QVERIFY(diagnostics.contains(QStringLiteral("\"******\"")));
    }
}

void tst_NetworkSetupWidget::nameRules_data()
{
    QTest::addColumn<QString>("reported");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("rename"); // the SetDevName call, empty when none goes out
    // Longer than the name field's 32-character limit.
    const QString longName = QStringLiteral("The Living Room Speaker By The Big Window");
    // A reported name that is not edited is shown cut to 32 characters. It is not sent back, so no
    // SetDevName goes out.
    QTest::newRow("unedited long name is not renamed")
        << longName << QString() << longName.left(32) << QString();
    QTest::newRow("edited name") << QStringLiteral("Speaker") << QStringLiteral("Kitchen")
                                 << QStringLiteral("Kitchen") << QStringLiteral("SetDevName=Kitchen");
    QTest::newRow("edited long name")
        << longName << QStringLiteral("Den") << QStringLiteral("Den") << QStringLiteral("SetDevName=Den");
    // A reported factory name shows as an empty field. Only a typed name replaces it and gets
    // sent.
    QTest::newRow("factory name") << FACTORY_DEFAULT_NAME << QStringLiteral("Den") << QStringLiteral("Den")
                                  << QStringLiteral("SetDevName=Den");
    QTest::newRow("factory name untouched") << FACTORY_DEFAULT_NAME << QString() << QString() << QString();
    // With nothing shown in the name field, Connect stays disabled and the test ends before
    // pressing it.
    QTest::newRow("empty name") << QString() << QString() << QString() << QString();
}

void tst_NetworkSetupWidget::nameRules()
{
    QFETCH(QString, reported);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, rename);
    enter(reported);
    select(OPEN);
    if (!typed.isEmpty()) {
        // Selects everything first, so that typing replaces the reported name instead of adding to
        // it.
        nameField()->selectAll();
        type(nameField(), typed);
    }
    // A list update in between leaves a typed name alone.
    ScriptedSpeaker::tick(listPoll());
    mBench->setReply(QStringLiteral("GetAPs"),
                     networks() + SetupScreenBench::network(QStringLiteral("New"), QStringLiteral("none")));
    mBench->answerAll();
    // Six rows: the four networks, "New" and "Other...". This proves the update went through while
    // the typed name stayed.
    QCOMPARE(list()->count(), 6);
    QCOMPARE(nameField()->text(), shown);
    QCOMPARE(button(3)->isEnabled(), !shown.isEmpty());
    if (shown.isEmpty()) {
        return;
    }
    const QStringList calls = pressConnect();
    // SetDevName goes out only for a name the user edited, and then exactly once.
    QCOMPARE(calls.filter(QStringLiteral("SetDevName")),
             rename.isEmpty() ? QStringList() : QStringList{rename});
    QVERIFY(calls.contains(QStringLiteral("SetSSID=Open Cafe")));
}

void tst_NetworkSetupWidget::refusedSettingsRelayedAndConnectAgain()
{
    enter();
    select(WPA);
    type(passwordField(), QStringLiteral("wrong-pass"));
    QSignalSpy refused(mScreen, &NetworkSetupWidget::sigWifiProfileRefused);
    QSignalSpy connected(mScreen, &NetworkSetupWidget::connectNetwork);
    QSignalSpy lostContact(mManager.data(), &NetworkSetupScreenManager::sigFailSafeTimeout);
    // The third argument makes the speaker answer SetPassphrase with an error.
    mBench->setReply(QStringLiteral("SetPassphrase"), QString(), QStringLiteral("error"));
    QStringList calls = pressConnect();
    // The profile stops at the refused passphrase: no NetCfgFin follows it.
    QCOMPARE(calls.last(), QStringLiteral("SetPassphrase=wrong-pass"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(connected.count(), 0);
    // A refusal is a reply and not a lost speaker, so the manager's fail-safe does not fire.
    QCOMPARE(lostContact.count(), 0);

    // The user mends the password and connects again: the whole profile goes out.
    mBench->setReply(QStringLiteral("SetPassphrase"), QString());
    passwordField()->selectAll();
    type(passwordField(), QStringLiteral("right-pass"));
    calls = pressConnect();
    // A second Connect sends the whole profile again, starting with SetSSID, rather than only the
    // changed passphrase.
    QCOMPARE(calls.first(), QStringLiteral("SetSSID=Home WPA2"));
    QVERIFY(calls.contains(QStringLiteral("SetPassphrase=right-pass")));
    QCOMPARE(calls.last(), QStringLiteral("NetCfgFin"));
    QCOMPARE(connected.count(), 1);
    // A Connect that succeeds does not send a second refusal.
    QCOMPARE(refused.count(), 1);
}

void tst_NetworkSetupWidget::wepLimitForgetsClearedPasswords()
{
    enter();
    select(WEP);
    type(passwordField(), QStringLiteral("0123456789"));
    const QString tooLong(27, QLatin1Char('a')); // 27 hexadecimal digits
    passwordField()->selectAll();
    // QLineEdit::insert over the selection acts like a paste. 27 digits are more than WEP's 26, so
    // the whole paste is refused and the earlier key stays.
    passwordField()->insert(tooLong); // a paste
    QCOMPARE(passwordField()->text(), QStringLiteral("0123456789"));
    passwordField()->insert(QStringLiteral("abcz")); // 14 characters, not all hexadecimal
    QCOMPARE(passwordField()->text(), QStringLiteral("0123456789"));

    // Once the screen has emptied the field, a rejected paste cannot bring the earlier key back.
    select(WPA);
    select(WEP);
    // Switching networks empties the password field.
    QVERIFY(passwordField()->text().isEmpty());
    passwordField()->insert(tooLong);
    QVERIFY(passwordField()->text().isEmpty());

    type(passwordField(), QStringLiteral("abcde"));
    // Reset is button 2.
    QTest::mouseClick(button(2), Qt::LeftButton); // Reset
    select(WEP);
    passwordField()->insert(tooLong);
    QVERIFY(passwordField()->text().isEmpty());
    // After Reset and a new choice of network, the password is shown in clear.
    QCOMPARE(passwordField()->echoMode(), QLineEdit::Normal);
}

void tst_NetworkSetupWidget::controlCharactersRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    // Each row pairs a field and an input route (a paste or an input method) with a text that
    // contains control characters. The tests expect such a text to be refused.
    QTest::newRow("password pasted with a line feed inside") << "password"
                                                             << "paste"
                                                             << "sec\nret";
    QTest::newRow("password pasted with carriage returns inside and at the ends") << "password"
                                                                                  << "paste"
                                                                                  << "\rr\rrr\r";
    QTest::newRow("password by input method with a tab") << "password"
                                                         << "input method"
                                                         << "a\tb";
    QTest::newRow("name pasted with a carriage return inside") << "name"
                                                               << "paste"
                                                               << "rr\rr\r\n";
    QTest::newRow("name pasted with an escape sequence") << "name"
                                                         << "paste"
                                                         << "\x1b[2J";
    QTest::newRow("name by input method with DEL") << "name"
                                                   << "input method"
                                                   << "x\x7f";
    QTest::newRow("name by input method with NUL") << "name"
                                                   << "input method" << QString(QChar(0));
}

void tst_NetworkSetupWidget::controlCharactersRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, way);
    QFETCH(QString, text);
    enter();
    select(WPA);
    type(passwordField(), QStringLiteral("password1"));
    // A name row edits the name field and a password row edits the password field. Both start from
    // a valid WPA setup.
    QLineEdit *input = field == QLatin1String("name") ? nameField() : passwordField();
    const QString before = input->text();
    FieldInput::enter(input, way, text);
    // The whole edit is refused, not filtered: the field keeps exactly the text it had before.
    QCOMPARE(input->text(), before);

    // A clean edit still goes in, and what goes out holds no control character.
    FieldInput::enter(input, way, QStringLiteral("2"));
    QCOMPARE(input->text(), before + "2");
    const QStringList calls = pressConnect();
    // A name row expects "Speaker" plus the "2", and a password row expects "password1" plus the
    // "2".
    QVERIFY(calls.contains(field == QLatin1String("name") ? QStringLiteral("SetDevName=Speaker2")
                                                          : QStringLiteral("SetPassphrase=password12")));
    for (const QString &call : calls) {
        // Checks every sent call for any C0 control character or DEL.
        QVERIFY2(!call.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]"))), qPrintable(call));
    }
}

void tst_NetworkSetupWidget::lineEndsOfAPasteDropped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("position"); // where the paste goes in
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("way"); // "Ctrl+V", "context menu" or "drop" (at the end of the text)
    // The texts are given as UTF-8 bytes. Rows that do not name a way are pasted with Ctrl+V.
    const auto row = [](const char *name, const char *field, const QByteArray &before, int position,
                        const QByteArray &pasted, const QByteArray &after, const QByteArray &call,
                        const char *way = "Ctrl+V") {
        QTest::newRow(name) << field << QString::fromUtf8(before) << position << QString::fromUtf8(pasted)
                            << QString::fromUtf8(after) << QString::fromUtf8(call) << way;
    };
    // An empty call means Connect is not pressed. "secret" is 6 characters, below the WPA minimum
    // of 8.
    row("a line feed at the end", "password", "", 0, "secret\n", "secret", "");
    row("CR LF at the end", "password", "", 0, "secret\r\n", "secret", "");
    row("a line feed at the start", "password", "", 0, "\nsecret", "secret", "");
    row("a passphrase copied with its line end", "password", "", 0, "correct horse\r\n", "correct horse",
        "SetPassphrase=correct horse");
    // Only the line ends are stripped, so the spaces stay: "my" + " secret " gives "my secret ".
    row("several at both ends", "password", "my", 2, "\r\n\n secret \r\r\n", "my secret ",
        "SetPassphrase=my secret ");
    row("between a and b", "password", "ab", 1, "cd\n", "acdb", "");
    row("in the middle of a longer text", "password", "abcdefgh", 1, "cd\n", "acdbcdefgh",
        "SetPassphrase=acdbcdefgh");
    // Position -1 selects all the text, so the paste replaces it.
    row("over a selection", "password", "abcdefgh", -1, "\r\nxyz12345\r\n", "xyz12345",
        "SetPassphrase=xyz12345");
    row("the speaker name", "name", "Speaker", 0, "Attic\n", "AtticSpeaker", "SetDevName=AtticSpeaker");
    // The WEP limit (26 digits) counts what is left.
    row("a WEP key of 26 digits", "WEP key", "", 0, "0123456789abcdef0123456789\r\n",
        "0123456789abcdef0123456789", "SetKey=0x0123456789abcdef0123456789");
    // 10 digits already there plus 17 pasted make 27, which is more than 26. The whole paste is
    // refused and the field keeps its 10 digits.
    row("a WEP key of 27 digits refused", "WEP key", "0123456789", 10, "\r\n0123456789abcdefa\r\n",
        "0123456789", "");
    // So does the field's maximum length (64 for the password, 32 for the name).
    const QByteArray password(64, 'a'); // a key of hexadecimal digits
    // The pasted text is 65 characters with its line feed. It fits the field's 64 only because the
    // line end is dropped before the length is counted.
    row("a line end before a password of the field's full length", "password", "", 0, "\n" + password,
        password, "SetPassphrase=" + password);
    // 60 typed characters plus the 4 left after stripping fill the field to exactly 64.
    row("line ends around the piece that fills the field", "password", QByteArray(60, 'a'), 60,
        "\r\naaaa\r\n", password, "SetPassphrase=" + password);
    const QByteArray name(32, 'n');
    row("a line end before a name of the field's full length", "name", "", 0, "\r\n" + name, name,
        "SetDevName=" + name);
    row("by the context menu", "password", "", 0, "\n" + password + "\n", password,
        "SetPassphrase=" + password, "context menu");
    // A text dragged in from another program: the field's validator finds the piece the drop inserted.
    row("dropped with its line end", "password", "", 0, "correct horse\n", "correct horse",
        "SetPassphrase=correct horse", "drop");
    row("dropped after the typed text", "password", "my", 2, "\r\nsecret\r\n", "mysecret",
        "SetPassphrase=mysecret", "drop");
}

// A line end that a copied text carries at either end of what is pasted is dropped, wherever the paste
// goes in, and what Connect sends is the clean text; spaces stay.
void tst_NetworkSetupWidget::lineEndsOfAPasteDropped()
{
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, position);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, call);
    QFETCH(QString, way);
    enter();
    select(field == QLatin1String("WEP key") ? WEP : WPA);
    QLineEdit *input = field == QLatin1String("name") ? nameField() : passwordField();
    input->clear();
    type(input, before);
    // A negative position selects everything, and any other value places the cursor there before
    // pasting.
    if (position < 0) {
        input->selectAll();
    } else {
        input->setCursorPosition(position);
    }
    if (way == QLatin1String("context menu")) {
        FieldInput::pasteByContextMenu(input, pasted);
    } else if (way == QLatin1String("drop")) {
        FieldInput::drop(input, pasted);
    } else {
        FieldInput::pasteAtCursor(input, pasted);
    }
    QCOMPARE(input->text(), after);
    // The name rows still need a valid WPA password before Connect is enabled.
    if (field == QLatin1String("name")) {
        type(passwordField(), QStringLiteral("password1"));
    }
    if (call.isEmpty()) {
        return; // too short for Connect
    }
    const QStringList calls = pressConnect();
    QVERIFY2(calls.contains(call), qPrintable(calls.join(QLatin1Char('\n'))));
}

void tst_NetworkSetupWidget::halfCharacterDropped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("call");
    // 31 and 63 characters leave exactly one free place under the name's limit of 32 and the
    // password's limit of 64.
    const QString name(31, QLatin1Char('n'));
    const QString passphrase(63, QLatin1Char('p'));
    QTest::newRow("name") << "name" << name << "SetDevName=" + name;
    QTest::newRow("password") << "password" << passphrase << "SetPassphrase=" + passphrase;
}

void tst_NetworkSetupWidget::halfCharacterDropped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, call);
    enter();
    select(WPA);
    type(passwordField(), QStringLiteral("password1"));
    QLineEdit *input = field == QLatin1String("name") ? nameField() : passwordField();
    input->selectAll();
    type(input, typed);
    // The field's maximum length leaves room for one half of the emoji only.
    FieldInput::paste(input, QString::fromUtf8("\xF0\x9F\x98\x80"));
    QCOMPARE(input->text().size(), input->maxLength());
    // The field keeps a lone high surrogate at its end. The expected call holds only the typed
    // text, so the half character is not sent.
    QVERIFY(QChar(input->text().back()).isHighSurrogate());
    QVERIFY(button(3)->isEnabled());
    const QStringList calls = pressConnect();
    QVERIFY2(calls.contains(call), qPrintable(calls.join(QLatin1Char('\n'))));
}

void tst_NetworkSetupWidget::listRefresh()
{
    const QString longSsid = QStringLiteral("A network name far too wide for the list's text column");
    enter(QStringLiteral("Speaker"),
          networks() + SetupScreenBench::network(longSsid, QStringLiteral("none"), 10));
    // The list's order (signal first) comes from the model; the long name is cut with "...".
    const QString shownLong = list()->itemText(4);
    // The cut text ends in "...", and what comes before that is the start of the full name.
    QVERIFY(shownLong.endsWith(QStringLiteral("...")));
    QVERIFY(longSsid.startsWith(shownLong.chopped(3)));
    QCOMPARE(list()->count(), 6);

    // The same row and the password survive a refresh.
    select(WPA);
    type(passwordField(), QStringLiteral("password1"));
    const auto refresh = [this](const QString &answer) {
        ScriptedSpeaker::tick(listPoll());
        mBench->setReply(QStringLiteral("GetAPs"), answer);
        mBench->answerAll();
    };
    // "Another" has signal 99 and becomes the first row. The choice follows Home WPA2 to its new
    // row instead of staying on the same row number.
    refresh(SetupScreenBench::network(QStringLiteral("Another"), QStringLiteral("none"), 99) + networks());
    QCOMPARE(list()->count(), 7);
    QCOMPARE(list()->currentText(), WPA);
    QCOMPARE(passwordField()->text(), QStringLiteral("password1"));

    // While the pop-up is open the list stays as it is; it is brought up to date once the pop-up closes.
    list()->showPopup();
    QVERIFY(list()->view()->isVisible());
    refresh(SetupScreenBench::network(QStringLiteral("Yet another"), QStringLiteral("none")) + networks());
    QCOMPARE(list()->count(), 7);
    list()->hidePopup();
    // The rebuild after the pop-up closes is posted to the screen as a QEvent::User event.
    // Delivering it here brings the list up to date.
    QCoreApplication::sendPostedEvents(mScreen, QEvent::User);
    QCOMPARE(list()->count(), 8);
    QCOMPARE(list()->currentText(), WPA);

    // The chosen network ages out of the list: row 0, the password cleared.
    for (int answer = 0; answer <= SsidListModel::SSID_MAX_AGE; ++answer) {
        refresh(SetupScreenBench::network(longSsid, QStringLiteral("none")));
    }
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->currentIndex(), 0);
    QVERIFY(passwordField()->text().isEmpty());
    // A cut name is shown, the whole name is sent.
    QCOMPARE(list()->currentText(), shownLong);
    // The call carries the full network name, not the cut text the row shows.
    QVERIFY(pressConnect().contains(QStringLiteral("SetSSID=") + longSsid));
}

void tst_NetworkSetupWidget::listKeepsTheChosenNetwork_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("kept");
    // Two names that the list cuts to the same text.
    const QString twin = QStringLiteral("Riverside Apartments Guest Wireless Network Floor ");
    const QString second = twin + QStringLiteral("2F");
    const QString third = twin + QStringLiteral("3F");
    const QString twins = SetupScreenBench::network(second, QStringLiteral("wpa2aes"), 90) +
                          SetupScreenBench::network(third, QStringLiteral("wpa2aes"), 80);
    QTest::newRow("twin cut names") << twins << third << twins << true;
    // The two networks change their signal order, so the chosen one moves to the other row.
    QTest::newRow("twin cut names change places")
        << twins << third
        << SetupScreenBench::network(third, QStringLiteral("wpa2aes"), 95) +
               SetupScreenBench::network(second, QStringLiteral("wpa2aes"), 70)
        << true;
    const QString nowOpen = SetupScreenBench::network(OPEN, QStringLiteral("none"), 90) +
                            SetupScreenBench::network(WPA, QStringLiteral("none"), 80);
    // The same name now reported as open counts as a different network. The chosen one is gone,
    // and its password goes with it.
    QTest::newRow("same name, now open") << networks() << WPA << nowOpen << false;
}

// The chosen row is kept by its network, whatever text the list shows for it: its password then stays
// and goes to that network; a network that is no longer there takes the password with it.
void tst_NetworkSetupWidget::listKeepsTheChosenNetwork()
{
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    QFETCH(bool, kept);
    enter(QStringLiteral("Speaker"), before);
    const QString password = QStringLiteral("third-floor-pass");
    // Chooses the row by the network stored in its data, because the twins show the same text.
    for (int row = 0; row < list()->count(); ++row) {
        if (list()->itemData(row).value<MerrivoAccessPointInfo>().ssid == chosen) {
            list()->setCurrentIndex(row);
        }
    }
    QCOMPARE(chosenSsid(), chosen);
    // Only in the first row do the twins sit in rows 0 and 1 with equal text. In the other rows
    // the order or names change.
    if (QTest::currentDataTag() == QLatin1String("twin cut names")) {
        QCOMPARE(list()->itemText(0), list()->itemText(1));
    }
    type(passwordField(), password);

    refresh(after);
    // A pop-up that closes rebuilds the list as well.
    list()->showPopup();
    list()->hidePopup();
    QCoreApplication::sendPostedEvents(mScreen, QEvent::User);
    if (!kept) {
        QCOMPARE(list()->currentIndex(), 0);
        QVERIFY(passwordField()->text().isEmpty());
        return;
    }
    QCOMPARE(chosenSsid(), chosen);
    QCOMPARE(passwordField()->text(), password);
    const QStringList calls = pressConnect();
    QVERIFY(calls.contains(QStringLiteral("SetSSID=") + chosen));
    QVERIFY(calls.contains(QStringLiteral("SetPassphrase=") + password));
}

// "Other..." is the row without a network: a network of the same name is one like any other.
void tst_NetworkSetupWidget::otherIsTheRowWithoutNetwork()
{
    const QString namesake = QStringLiteral("00092"); // the text of "Other..." without a catalogue
    enter(QStringLiteral("Speaker"),
          networks() + SetupScreenBench::network(namesake, QStringLiteral("wpa2aes"), 10));
    QSignalSpy manual(mScreen, &NetworkSetupWidget::activateManualSetup);
    const int other = list()->count() - 1;
    QCOMPARE(list()->itemText(other - 1), namesake);
    // The namesake has signal 10, the weakest, so it sits just above the real "Other..." and shows
    // the same text.
    QCOMPARE(list()->itemText(other), namesake);

    // The real "Other..." stays chosen through a rebuild, ahead of its namesake.
    list()->setCurrentIndex(other);
    refresh(networks() + SetupScreenBench::network(namesake, QStringLiteral("wpa2aes"), 10));
    QCOMPARE(list()->currentIndex(), other);
    // The real "Other..." has no password block.
    QVERIFY(passwordField()->isHidden());

    list()->setCurrentIndex(other - 1);
    QVERIFY(!passwordField()->isHidden());
    list()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list(), Qt::Key_Return); // not ready: the key goes on, nothing leaves the screen
    QCOMPARE(manual.count(), 0);
    list()->showPopup();
    // The pop-up view gets focus after the call returns, so this waits up to TestWaits::EVENT_MS
    // for it.
    QTRY_VERIFY_WITH_TIMEOUT(list()->view()->hasFocus(), TestWaits::EVENT_MS);
    list()->view()->setCurrentIndex(list()->model()->index(other - 1, 0));
    // Return on the namesake's row in the pop-up chooses that network. It does not start manual
    // setup.
    QTest::keyClick(list()->view(), Qt::Key_Return);
    QCOMPARE(manual.count(), 0);
    type(passwordField(), QStringLiteral("namesake-pass"));
    const QStringList calls = pressConnect();
    QVERIFY(calls.contains(QStringLiteral("SetSSID=") + namesake));
    QVERIFY(calls.contains(QStringLiteral("SetPassphrase=namesake-pass")));
}

// Names that are not UTF-8 show with U+FFFD, here alike; the one chosen stays chosen through a rebuild and
// goes out with the bytes the speaker reported for it.
void tst_NetworkSetupWidget::nameNotUtf8GoesOutAsReported()
{
    // Each name holds a single byte that is not valid UTF-8. The two names differ only in that
    // byte.
    const QByteArray latin1 = "<ssid>Caf\xe9</ssid><q>90</q><c>6</c><s>none</s>";
    const QByteArray twin = "<ssid>Caf\xe8</ssid><q>90</q><c>1</c><s>none</s>";
    enter();
    refreshBytes(networks().toUtf8() + latin1 + twin);
    const QString shown = QStringLiteral("Caf") + QChar(QChar::ReplacementCharacter);
    // Finds a row by the raw bytes the speaker reported, because both rows show the same decoded
    // text.
    const auto rowOf = [this](const QByteArray &bytes) {
        for (int row = 0; row < list()->count(); ++row) {
            if (list()->itemData(row).value<MerrivoAccessPointInfo>().ssidBytes == bytes) {
                return row;
            }
        }
        return -1;
    };
    QVERIFY(rowOf("Caf\xe9") >= 0);
    QCOMPARE(list()->itemText(rowOf("Caf\xe9")), shown);
    QCOMPARE(list()->itemText(rowOf("Caf\xe8")), shown);
    list()->setCurrentIndex(rowOf("Caf\xe8"));

    // The twin moves to the front of the answer. The choice still follows its bytes, not its old
    // row.
    refreshBytes(twin + networks().toUtf8() + latin1);
    QCOMPARE(list()->currentIndex(), rowOf("Caf\xe8"));
    QVERIFY(button(3)->isEnabled());
    QVERIFY(pressConnect().contains(QStringLiteral("NetCfgFin")));
    // The bytes written to the speaker carry the name exactly as it was reported.
    QVERIFY(mBench->speaker().written().contains(
        "<methodCall><name>SetSSID</name><val>Caf\xe8</val></methodCall>"));
}

void tst_NetworkSetupWidget::hiddenScreenAsksNothing_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("never entered") << QString();
    QTest::newRow("left for manual entry") << QStringLiteral("other");
}

// A screen that is not shown asks its manager for nothing: the manager's lost-contact fail-safe stays off
// when a new speaker comes or the list is re-checked.
void tst_NetworkSetupWidget::hiddenScreenAsksNothing()
{
    QFETCH(QString, before);
    QSignalSpy lostContact(mManager.data(), &NetworkSetupScreenManager::sigFailSafeTimeout);
    if (!before.isEmpty()) {
        enter();
        // The last row is "Other...". Return on it leaves for manual entry, and stateExited then
        // stops the fail-safe.
        list()->setCurrentIndex(list()->count() - 1);
        list()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list(), Qt::Key_Return);
        mScreen->stateExited();
        QVERIFY(!getFailSafe()->isActive());
        // Unplugging first makes the next plugIn a new speaker for the manager.
        mBench->speaker().unplug();
    }
    mBench->setReply(QStringLiteral("GetDevName"), QStringLiteral("Speaker"));
    mBench->setReply(QStringLiteral("GetAPs"), networks());
    mBench->plugIn(); // a new speaker: the manager tells the screen
    // Fires the manager's recheck timer once. A hidden screen must not turn that recheck into
    // requests.
    ScriptedSpeaker::tick(mManager->findChild<QTimer *>(ModelTimings::RECHECK_TIMER_NAME));
    mBench->answerAll();
    QVERIFY(!getFailSafe()->isActive());
    QVERIFY(!listPoll()->isActive());
    QCOMPARE(lostContact.count(), 0);

    // Entering the screen starts it all.
    mScreen->stateEntered();
    // Entering the screen starts both the fail-safe and the list polling.
    QVERIFY(getFailSafe()->isActive());
    QVERIFY(listPoll()->isActive());
}

void tst_NetworkSetupWidget::passwordBlockGoingKeepsFocusOnList_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("password field") << QStringLiteral("NS_LineEdit_Password");
    QTest::newRow("show-password box") << QStringLiteral("NS_CheckBox_Show");
}

// The chosen network leaves the scan while the user is in its password block: the focus stays with the
// network list, so that Return does not go to Back.
void tst_NetworkSetupWidget::passwordBlockGoingKeepsFocusOnList()
{
    QFETCH(QString, focused);
    enter();
    select(WPA);
    type(passwordField(), QStringLiteral("half-typ"));
    mScreen->findChild<QWidget *>(focused)->setFocus(Qt::OtherFocusReason);
    // The chosen network ages out while one of its block's widgets has focus. Only the open
    // network and "Other..." remain.
    for (int answer = 0; answer <= SsidListModel::SSID_MAX_AGE; ++answer) {
        refresh(SetupScreenBench::network(OPEN, QStringLiteral("none"), 90));
    }
    QCOMPARE(list()->count(), 2);
    QVERIFY(passwordField()->isHidden());
    // Focus goes to the list rather than moving on along the tab chain, and the list's frame shows
    // the in-focus style.
    QCOMPARE(QApplication::focusWidget(), list());
    QCOMPARE(mScreen->findChild<QFrame *>("NS_Frame_NetworkList")->styleSheet(),
             StyleSheets::InFocus_Frame_StyleSheet);
}

void tst_NetworkSetupWidget::passwordToolTipFollowsEchoMode_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("Return on the show-password box") << QStringLiteral("return");
    QTest::newRow("click on the show-password box") << QStringLiteral("click");
    QTest::newRow("another network chosen") << QStringLiteral("network");
    QTest::newRow("activation") << QStringLiteral("activation");
}

// A password wide enough for a tooltip shows there only while it is shown in clear: every change of echo
// mode or text, whatever made it, sets the tooltip anew.
void tst_NetworkSetupWidget::passwordToolTipFollowsEchoMode()
{
    QFETCH(QString, change);
    enter();
    select(WPA);
    // Forty-eight wide letters. The tooltip is expected to show them right after typing, in the
    // default echo mode.
    const QString password = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    type(passwordField(), password);
    QCOMPARE(passwordField()->toolTip(), password);
    auto *show = mScreen->findChild<QCheckBox *>("NS_CheckBox_Show");
    if (change == QLatin1String("return") || change == QLatin1String("click")) {
        const auto toggle = [&] {
            if (change == QLatin1String("return")) {
                show->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(show, Qt::Key_Return);
            } else {
                QTest::mouseClick(show, Qt::LeftButton);
            }
        };
        // The first toggle hides the password and clears the tooltip. The second shows it again
        // and restores the tooltip.
        toggle();
        QCOMPARE(passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(passwordField()->toolTip().isEmpty());
        toggle();
        QCOMPARE(passwordField()->echoMode(), QLineEdit::Normal);
        QCOMPARE(passwordField()->toolTip(), password);
        return;
    }
    if (change == QLatin1String("network")) {
        select(WPA_TKIP);
    } else {
        // Activating the screen again empties the password field. The tooltip must be cleared
        // along with it.
        mScreen->activateWidget();
        mBench->answerAll();
    }
    QVERIFY(passwordField()->text().isEmpty());
    QVERIFY(passwordField()->toolTip().isEmpty());
}

void tst_NetworkSetupWidget::otherLeadsToManualEntry()
{
    enter();
    QSignalSpy manual(mScreen, &NetworkSetupWidget::activateManualSetup);
    list()->setFocus(Qt::OtherFocusReason);
    // From row 0, four Down presses reach row 4, which is "Other..." after the four networks.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(list(), Qt::Key_Down);
    }
    QCOMPARE(list()->currentText(), QStringLiteral("00092"));
    QCOMPARE(manual.count(), 0); // arrows on the closed list only move the selection
    QVERIFY(!button(3)->isEnabled());
    QVERIFY(passwordField()->isHidden());
    QVERIFY(listPoll()->isActive());
    QTest::keyClick(list(), Qt::Key_Return);
    QCOMPARE(manual.count(), 1);
    // Leaving for manual setup stops the list polling, and activateWidget below starts it again.
    QVERIFY(!listPoll()->isActive());

    // A choice made in the pop-up.
    mScreen->activateWidget();
    mBench->answerAll();
    QVERIFY(listPoll()->isActive());
    list()->showPopup();
    QTRY_VERIFY_WITH_TIMEOUT(list()->view()->hasFocus(), TestWaits::EVENT_MS);
    list()->view()->setCurrentIndex(list()->model()->index(list()->count() - 1, 0));
    QTest::keyClick(list()->view(), Qt::Key_Return);
    QCOMPARE(manual.count(), 2);
    QVERIFY(!listPoll()->isActive());
}

void tst_NetworkSetupWidget::busyUntilDataReady()
{
    QSignalSpy busy(mScreen, &NetworkSetupWidget::busyFetchingData);
    QSignalSpy notBusy(mScreen, &NetworkSetupWidget::cancelBusyFetchingData);
    mBench->setReply(QStringLiteral("GetDevName"), QStringLiteral("Speaker"));
    mBench->setReply(QStringLiteral("GetAPs"), networks());
    mBench->plugIn();
    // A new speaker while another screen is shown asks for no busy page.
    QCOMPARE(busy.count(), 0);
    mScreen->stateEntered();
    // At least one busy signal, and not before the screen was entered, even though the speaker was
    // already plugged in.
    QVERIFY(busy.count() >= 1);
    QCOMPARE(notBusy.count(), 0);
    mBench->answerAll();
    QCOMPARE(notBusy.count(), 1);
    QCOMPARE(list()->currentIndex(), 0);
    const int busyCount = busy.count();
    mScreen->dataHasChanged();
    // A later data change does not ask for the busy page again, and it does not send a second
    // cancel.
    QCOMPARE(busy.count(), busyCount);
    QCOMPARE(notBusy.count(), 1);
}

void tst_NetworkSetupWidget::footerChain()
{
    enter();
    SwooshWidget *frame = mBench->swoosh();
    QPushButton *footer1 = frame->getSwooshPushButton_1();
    QPushButton *footer2 = frame->getSwooshPushButton_2();
    QPushButton *footer3 = frame->getSwooshPushButton_3();
    // The name field starts with focus, and only its frame has the in-focus style.
    QCOMPARE(QApplication::focusWidget(), nameField());
    QCOMPARE(mScreen->findChild<QFrame *>("NS_Frame_DeviceName")->styleSheet(),
             StyleSheets::InFocus_Frame_StyleSheet);
    QCOMPARE(mScreen->findChild<QFrame *>("NS_Frame_NetworkList")->styleSheet(),
             StyleSheets::NoFocus_Frame_StyleSheet);

    const auto press = [](QWidget *from, int key, QWidget *expected) {
        QTest::keyClick(from, static_cast<Qt::Key>(key));
        return QApplication::focusWidget() == expected;
    };
    select(WPA);
    // Backtab from the name field wraps round to the last footer button, and Tab from there wraps
    // back to the name field.
    QVERIFY(press(nameField(), Qt::Key_Backtab, footer3));
    QVERIFY(press(footer3, Qt::Key_Tab, nameField()));
    // Tab from Reset skips the disabled Connect and goes to the first footer button.
    QVERIFY(press(button(2), Qt::Key_Tab, footer1)); // Connect disabled: skipped
    QVERIFY(press(footer1, Qt::Key_Backtab, button(2)));
    type(passwordField(), QStringLiteral("password"));
    // Once the password makes Connect enabled, it rejoins the chain between Reset and the footer.
    QVERIFY(press(footer1, Qt::Key_Backtab, button(3)));
    QVERIFY(press(button(3), Qt::Key_Tab, footer1));
    QVERIFY(press(footer1, Qt::Key_Tab, footer2));
    QVERIFY(press(footer2, Qt::Key_Backtab, footer1));
    QVERIFY(press(footer2, Qt::Key_Tab, footer3));
}

void tst_NetworkSetupWidget::languageChange()
{
    enter();
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("fr")}) {
        FakeTranslator catalogue;
        // The catalogue maps context and key to the given text. The keys cover the Connect button,
        // the name label, the "Other..." row and the Caps Lock label.
        catalogue.add(QStringLiteral("NetworkSetupWidget"), QStringLiteral("00021"), language + " Connect");
        catalogue.add(QStringLiteral("NetworkSetupWidget"), QStringLiteral("00022"), language + " name");
        catalogue.add(QStringLiteral("QObject"), QStringLiteral("00092"), language + " other");
        catalogue.add(QStringLiteral("QObject"), QStringLiteral("00106"), language + " caps");
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        // Installing a translator posts a LanguageChange event. Delivering it here makes the
        // screen take up the new texts before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(button(3)->text(), language + " Connect");
        QCOMPARE(mScreen->findChild<QLabel *>("NS_Label_DeviceName")->text(), language + " name");
        QCOMPARE(mScreen->findChild<QLabel *>("NS_Label_CapsLock")->text(), language + " caps");
        QCOMPARE(list()->itemText(list()->count() - 1), language + " other");
        // The screen's style sheet is the same after the language change.
        QCOMPARE(mScreen->styleSheet(), StyleSheets::Tilso_StyleSheet);
        // The translated last row still leads to the manual entry screen.
        QSignalSpy manual(mScreen, &NetworkSetupWidget::activateManualSetup);
        list()->setCurrentIndex(list()->count() - 1);
        QVERIFY(passwordField()->isHidden());
        list()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list(), Qt::Key_Return);
        QCOMPARE(manual.count(), 1);
        // The catalogue is removed before the next language's catalogue is installed.
        QCoreApplication::removeTranslator(&catalogue);
    }
}

void tst_NetworkSetupWidget::copesWithoutManagerOrFrame()
{
    // With no frame, the bare screen and the manager's screen both run without footer buttons.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    QVERIFY(!ScreenBuilder::getSwooshWidget());
    // This screen never gets a manager, so every call below runs without one.
    auto *bare = new NetworkSetupWidget(mBench->window());
    bare->show();
    MessageCapture capture;
    bare->stateEntered();
    bare->dataHasChanged();
    QLineEdit *name = bare->findChild<QLineEdit *>("NS_LineEdit_DeviceName");
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(name, QStringLiteral("Den"));
    QTest::keyClick(name, Qt::Key_Backtab); // no footer: the key goes on
    QTest::keyClick(name, Qt::Key_Return);
    QTest::mouseClick(bare->findChild<QPushButton *>("NS_PushButton_2"), Qt::LeftButton);
    // Calls the Connect slot directly by name, because the button may be disabled.
    QVERIFY(QMetaObject::invokeMethod(bare, "on_NS_PushButton_3_clicked"));
    bare->stateExited();
    // Running without a manager must leave this warning in the captured output.
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral("network setup manager is null")));

    // The manager's screen works without the frame as well.
    enter();
    select(OPEN);
    // Without footer buttons, Backtab from the name field passes the key on, and Connect still
    // sends the profile.
    QTest::keyClick(nameField(), Qt::Key_Backtab);
    QVERIFY(pressConnect().contains(QStringLiteral("NetCfgFin")));
}

QTEST_MAIN(tst_NetworkSetupWidget)
#include "tst_NetworkSetupWidget.moc"
