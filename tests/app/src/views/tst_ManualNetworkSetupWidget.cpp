/*
 * Builds a fresh ManualNetworkSetupWidget for each test on a SetupScreenBench that supplies the
 * name and profile models, a scripted speaker and the frame with its footer buttons, and deletes
 * it all afterwards. The tests follow one order: enter() queues the speaker's name reply, plugs
 * the speaker in, enters the screen and answers every request; fill() then types into the fields;
 * takeSent() is called just before Connect, so the list that answerAll() returns starts with the
 * commands of that click. Commands appear as strings such as SetSSID=Attic, so each test checks
 * the sequence the speaker received as well as what the screen shows.
 */
#include "DeviceNameController.h"
#include "DeviceNameModel.h"
#include "DisplayConstants.h"
#include "FakeTranslator.h"
#include "FieldInput.h"
#include "ManualNetworkSetupWidget.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "ScreenBuilder.h"
#include "SetupScreenBench.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "WifiProfileController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Indices of the security list's entries in display order; tests select them with setCurrentIndex,
// so they must follow the list: None hides the password, WEP takes a key, and the four WPA entries
// take a passphrase.
enum SecurityEntry
{
    NONE_ENTRY,
    WEP_ENTRY,
    WPA_TKIP_ENTRY,
    WPA_AES_ENTRY,
    WPA2_TKIP_ENTRY,
    WPA2_AES_ENTRY
};
} // namespace

// The manual network entry screen over the real name and profile controllers and models and a scripted
// speaker: the security list's mapping into the profile, when Connect is possible, the network name's byte
// limit, the password rules, the name rules, refused settings, keys, a language change, and running
// without models or frame.
class tst_ManualNetworkSetupWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void securityMapping_data();
    void securityMapping();
    void readiness_data();
    void readiness();
    void networkNameByteLimit();
    void textRules_data();
    void textRules();
    void wepLimitForgetsClearedPasswords();
    void nameRules();
    void typedNameSurvivesOtherReaders();
    void passwordToolTipFollowsEchoMode_data();
    void passwordToolTipFollowsEchoMode();
    void refusedSettingsRelayed();
    void keys();
    void languageChange();
    void failSafes();
    void copesWithoutModelsOrFrame();

private:
    void enter(const QString &name = QStringLiteral("Speaker"));
    void fill(const QString &network, int security, const QString &password);
    void type(QLineEdit *field, const QString &text);
    // Fields are found by object name each time they are needed, so the test keeps no pointers
    // that could outlive mScreen.
    QLineEdit *field(const char *name) const { return mScreen->findChild<QLineEdit *>(name); }
    QLineEdit *networkField() const { return field("MN_LineEdit_NetworkName"); }
    QLineEdit *passwordField() const { return field("MN_LineEdit_Password"); }
    QLineEdit *nameField() const { return field("MN_LineEdit_DeviceName"); }
    QComboBox *securityList() const { return mScreen->findChild<QComboBox *>("MN_ComboBox_SecurityType"); }
    QPushButton *button(const char *role) const
    {
        return mScreen->findChild<QPushButton *>(QStringLiteral("MN_PushButton_") + QLatin1String(role));
    }

    // cleanup deletes only the bench and then forgets mScreen, so the screen is expected to go
    // with the bench that shows it.
    SetupScreenBench *mBench = nullptr;
    ManualNetworkSetupWidget *mScreen = nullptr;
};

void tst_ManualNetworkSetupWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    // The first focus-in the screen class ever sees is redirected to the network name field: spent here.
    init();
    mScreen->findChild<QCheckBox *>("MN_CheckBox_Show")->setFocus(Qt::OtherFocusReason);
    // The throwaway screen is dropped at once, so the first real test starts from a fresh bench.
    cleanup();
}

void tst_ManualNetworkSetupWidget::init()
{
    mBench = new SetupScreenBench;
    mScreen = new ManualNetworkSetupWidget(nullptr);
    // Both models come from the bench and are shared with it, so a test can ask the name model
    // directly as another reader would, as typedNameSurvivesOtherReaders does.
    mScreen->setDeviceNameModel(mBench->nameModel());
    mScreen->setWifiProfileModel(mBench->profileModel());
    QVERIFY(mBench->show(mScreen));
}

void tst_ManualNetworkSetupWidget::cleanup()
{
    delete mBench;
    mBench = nullptr;
    mScreen = nullptr;
}

void tst_ManualNetworkSetupWidget::enter(const QString &name)
{
    // The name reply is queued before plugIn and stateEntered, so the screen's name request is
    // answered once answerAll() runs; until then its inputs stay disabled, as nameRules shows.
    mBench->setReply(QStringLiteral("GetDevName"), name);
    mBench->plugIn();
    mScreen->stateEntered();
    mBench->answerAll();
}

void tst_ManualNetworkSetupWidget::type(QLineEdit *field, const QString &text)
{
    // The keys go to the field after it has the focus, as a user's typing would.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}

void tst_ManualNetworkSetupWidget::fill(const QString &network, int security, const QString &password)
{
    type(networkField(), network);
    securityList()->setCurrentIndex(security);
    // An empty password skips typing, for the None entry whose password field is hidden.
    if (!password.isEmpty()) {
        type(passwordField(), password);
    }
}

void tst_ManualNetworkSetupWidget::securityMapping_data()
{
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("None") << int(NONE_ENTRY) << QString()
                          << QStringList{"SetSSID=Attic", "SetSecurity=NONE", "NetCfgFin"};
    // A WEP key made only of hex digits goes out with a 0x prefix, even the five-digit one that
    // would also be a valid five-character text key.
    QTest::newRow("WEP hex key") << int(WEP_ENTRY) << QStringLiteral("0a1B2c3D4e")
                                 << QStringList{"SetSSID=Attic", "SetSecurity=WEP", "SetKey=0x0a1B2c3D4e",
                                                "NetCfgFin"};
    QTest::newRow("WEP 5 hex digits")
        << int(WEP_ENTRY) << QStringLiteral("12345")
        << QStringList{"SetSSID=Attic", "SetSecurity=WEP", "SetKey=0x12345", "NetCfgFin"};
    // Thirteen letters running past f are not hex, so this key goes out as text without the
    // prefix.
    QTest::newRow("WEP text key") << int(WEP_ENTRY) << QStringLiteral("abcdefghijklm")
                                  << QStringList{"SetSSID=Attic", "SetSecurity=WEP", "SetKey=abcdefghijklm",
                                                 "NetCfgFin"};
    // WPA and WPA2 both map to WPAPSK; only the cipher command differs between TKIP and AES.
    QTest::newRow("WPA/TKIP") << int(WPA_TKIP_ENTRY) << QStringLiteral("passphrase")
                              << QStringList{"SetSSID=Attic", "SetSecurity=WPAPSK", "SetCipher=TKIP",
                                             "SetPassphrase=passphrase", "NetCfgFin"};
    QTest::newRow("WPA/AES") << int(WPA_AES_ENTRY) << QStringLiteral("passphrase")
                             << QStringList{"SetSSID=Attic", "SetSecurity=WPAPSK", "SetCipher=AES",
                                            "SetPassphrase=passphrase", "NetCfgFin"};
    QTest::newRow("WPA2/TKIP") << int(WPA2_TKIP_ENTRY) << QStringLiteral("passphrase")
                               << QStringList{"SetSSID=Attic", "SetSecurity=WPAPSK", "SetCipher=TKIP",
                                              "SetPassphrase=passphrase", "NetCfgFin"};
    QTest::newRow("WPA2/AES") << int(WPA2_AES_ENTRY) << QStringLiteral("passphrase")
                              << QStringList{"SetSSID=Attic", "SetSecurity=WPAPSK", "SetCipher=AES",
                                             "SetPassphrase=passphrase", "NetCfgFin"};
}

void tst_ManualNetworkSetupWidget::securityMapping()
{
    QFETCH(int, security);
    QFETCH(QString, password);
    QFETCH(QStringList, calls);
    enter();
    fill(QStringLiteral("Attic"), security, password);
    // The password field is hidden for the None entry only.
    QCOMPARE(passwordField()->isHidden(), security == NONE_ENTRY);
    QVERIFY(button("Connect")->isEnabled());
    QSignalSpy connected(mScreen, &ManualNetworkSetupWidget::connectNetwork);
    // Drops the commands sent while entering and filling, so the list compared below holds only
    // what Connect sent.
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    QCOMPARE(connected.count(), 1); // at once
    // The order is fixed: network name, security, then cipher and key or passphrase when needed,
    // and NetCfgFin last.
    QCOMPARE(mBench->answerAll(), calls);
    QCOMPARE(connected.count(), 2); // and again on the acknowledgement
}

void tst_ManualNetworkSetupWidget::readiness_data()
{
    QTest::addColumn<QString>("network");
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("ready");
    const QString net = QStringLiteral("Attic");
    QTest::newRow("None") << net << int(NONE_ENTRY) << QString() << true;
    QTest::newRow("no network name") << QString() << int(NONE_ENTRY) << QString() << false;
    // WEP takes any 5 or 13 characters as text, or 10 or 26 hex digits; ten letters that are not
    // all hex fit neither rule.
    QTest::newRow("WEP 5 characters") << net << int(WEP_ENTRY) << QStringLiteral("ab!de") << true;
    QTest::newRow("WEP 13 characters") << net << int(WEP_ENTRY) << QStringLiteral("abcdefghijklm") << true;
    QTest::newRow("WEP 10 hex digits") << net << int(WEP_ENTRY) << QStringLiteral("0123456789") << true;
    QTest::newRow("WEP 26 hex digits") << net << int(WEP_ENTRY) << QString(26, QLatin1Char('e')) << true;
    QTest::newRow("WEP 10 not hex") << net << int(WEP_ENTRY) << QStringLiteral("abcdefghij") << false;
    // WPA and WPA2 take 8 to 63 characters, or exactly 64 hex digits; 7 characters or 64 non-hex
    // ones are refused.
    QTest::newRow("WPA 7 characters") << net << int(WPA_AES_ENTRY) << QStringLiteral("passwor") << false;
    QTest::newRow("WPA2 8 characters") << net << int(WPA2_TKIP_ENTRY) << QStringLiteral("password") << true;
    QTest::newRow("WPA 63 characters") << net << int(WPA_TKIP_ENTRY) << QString(63, QLatin1Char('x')) << true;
    QTest::newRow("WPA2 64 hex digits")
        << net << int(WPA2_AES_ENTRY) << QString(64, QLatin1Char('F')) << true;
    QTest::newRow("WPA2 64 not hex") << net << int(WPA2_AES_ENTRY) << QString(64, QLatin1Char('x')) << false;
}

void tst_ManualNetworkSetupWidget::readiness()
{
    QFETCH(QString, network);
    QFETCH(int, security);
    QFETCH(QString, password);
    QFETCH(bool, ready);
    enter();
    fill(network, security, password);
    // The password is kept whole, so readiness comes from the screen's rules and not from the
    // field cutting the text.
    QCOMPARE(passwordField()->text(), password);
    QCOMPARE(button("Connect")->isEnabled(), ready);
    // The frame around Connect switches between the enabled and disabled button sheets along with
    // the button.
    QCOMPARE(mScreen->findChild<QFrame *>("MN_Frame_PushButton_Connect")->styleSheet(),
             ready ? StyleSheets::Enabled_Button_Frame_StyleSheet
                   : StyleSheets::Disabled_Button_Frame_StyleSheet);
    // Return in a field connects when ready.
    QSignalSpy clicked(button("Connect"), &QPushButton::clicked);
    QTest::keyClick(nameField(), Qt::Key_Return);
    // The button shows pressed at once and clicks later from the event loop, hence the wait for
    // the click.
    QCOMPARE(button("Connect")->isDown(), ready);
    if (ready) {
        QVERIFY(clicked.wait(TestWaits::EVENT_MS));
    }
}

void tst_ManualNetworkSetupWidget::networkNameByteLimit()
{
    enter();
    // 16 two-byte characters are 32 bytes: accepted; one more byte is not.
    const QString umlauts(16, QChar(0x00FC));
    networkField()->setFocus(Qt::OtherFocusReason);
    for (const QChar letter : umlauts) {
        // Inserted one by one, so each step is checked against the byte limit on its own, as
        // typing would be.
        networkField()->insert(letter); // typed one by one
    }
    QCOMPARE(networkField()->text(), umlauts);
    // A one-byte letter would make 33 bytes, so it is refused and the text stays as it was.
    QTest::keyClicks(networkField(), QStringLiteral("a"));
    QCOMPARE(networkField()->text(), umlauts);

    // A paste that would make the name too long leaves it as it was.
    networkField()->clear();
    type(networkField(), QStringLiteral("Net "));
    networkField()->insert(QString::fromUtf8("日本語のネットワーク名")); // 11 three-byte characters
    // 4 + 33 = 37 bytes is over 32, so the whole paste is refused rather than cut.
    QCOMPARE(networkField()->text(), QStringLiteral("Net "));
    networkField()->insert(QString::fromUtf8("日本語")); // 4 + 9 bytes
    QCOMPARE(networkField()->text(), QString::fromUtf8("Net 日本語"));
    QVERIFY(button("Connect")->isEnabled());
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    // The name reaches the speaker unchanged in the SetSSID command, non-Latin characters
    // included.
    QCOMPARE(mBench->answerAll().first(), QString::fromUtf8("SetSSID=Net 日本語"));
}

// The three text fields refuse control characters however they arrive, and a half character that the
// maximum length left at the end of a field does not go out.
void tst_ManualNetworkSetupWidget::textRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("call");
    // One emoji is a surrogate pair, two UTF-16 units, so a field cut at its maximum length can
    // keep only its high half.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Text with control characters is refused whole, so the untouched network name Attic is still
    // what is sent.
    QTest::newRow("network name pasted with carriage returns") << "network"
                                                               << "paste"
                                                               << "\rrrr\rFree"
                                                               << "SetSSID=Attic";
    QTest::newRow("network name by input method with a line feed") << "network"
                                                                   << "input method"
                                                                   << "\n"
                                                                   << "SetSSID=Attic";
    QTest::newRow("password pasted with a line feed inside") << "password"
                                                             << "paste"
                                                             << "\nr\nrr"
                                                             << "SetPassphrase=passphrase";
    // No command is expected here, only that nothing sent carries a control character.
    QTest::newRow("name by input method with DEL") << "name"
                                                   << "input method"
                                                   << "\x7f" << QString();
    // The paste is appended to Attic: 5 units plus 26 letters make 31, so the cut at the 32-unit
    // maximum falls inside the emoji and only the 26 letters follow Attic in the command.
    QTest::newRow("network name cut inside an emoji") << "network"
                                                      << "paste" << QString(26, QLatin1Char('a')) + emoji
                                                      << "SetSSID=Attic" + QString(26, QLatin1Char('a'));
    // passphrase is 10 units and 53 letters bring it to 63, so the cut at 64 again keeps only the
    // emoji's high half, and that half is not sent.
    QTest::newRow("password cut inside an emoji")
        << "password"
        << "paste" << QString(53, QLatin1Char('p')) + emoji
        << "SetPassphrase=passphrase" + QString(53, QLatin1Char('p'));
}

void tst_ManualNetworkSetupWidget::textRules()
{
    QFETCH(QString, field);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, call);
    enter();
    fill(QStringLiteral("Attic"), WPA2_AES_ENTRY, QStringLiteral("passphrase"));
    QLineEdit *input = field == QLatin1String("network")    ? networkField()
                       : field == QLatin1String("password") ? passwordField()
                                                            : nameField();
    const QString before = input->text();
    FieldInput::enter(input, way, text);
    // Text without control characters is the emoji case: the field is filled to its maximum and
    // ends in a high surrogate. Text with one is refused whole, and the field keeps its earlier
    // text.
    if (!text.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]")))) {
        QCOMPARE(input->text().size(), input->maxLength());
        QVERIFY(QChar(input->text().back()).isHighSurrogate());
    } else {
        QCOMPARE(input->text(), before);
    }
    // Connect stays available whatever the case, because the other fields still hold valid values.
    QVERIFY(button("Connect")->isEnabled());
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    const QStringList calls = mBench->answerAll();
    if (!call.isEmpty()) {
        QVERIFY2(calls.contains(call), qPrintable(calls.join(QLatin1Char('\n'))));
    }
    // Whatever the field and the way in, no command sent to the speaker carries a control
    // character.
    for (const QString &sent : calls) {
        QVERIFY2(!sent.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f\\x7f]"))), qPrintable(sent));
    }
}

void tst_ManualNetworkSetupWidget::wepLimitForgetsClearedPasswords()
{
    enter();
    fill(QStringLiteral("Attic"), WEP_ENTRY, QStringLiteral("0123456789"));
    // 27 characters is one over the longest WEP key of 26 hex digits, so inserting them over a
    // valid key is refused and the key stays.
    const QString tooLong(27, QLatin1Char('b'));
    passwordField()->selectAll();
    passwordField()->insert(tooLong);
    QCOMPARE(passwordField()->text(), QStringLiteral("0123456789"));

    // Each time the screen empties the field, the remembered text goes too.
    securityList()->setCurrentIndex(WPA_AES_ENTRY);
    QVERIFY(passwordField()->text().isEmpty()); // a new security entry empties the password
    securityList()->setCurrentIndex(WEP_ENTRY);
    passwordField()->insert(tooLong);
    // The refused text leaves the freshly emptied field empty; the earlier key does not come back.
    QVERIFY(passwordField()->text().isEmpty());

    type(passwordField(), QStringLiteral("abcde"));
    mScreen->activateWidget(); // as when a dialog closed over the screen
    mBench->answerAll();
    QCOMPARE(securityList()->currentIndex(), int(WEP_ENTRY)); // kept by an activation
    QCOMPARE(networkField()->text(), QStringLiteral("Attic"));
    // The activation has emptied the password, so a refused insertion leaves it empty rather than
    // bringing back abcde.
    passwordField()->insert(tooLong);
    QVERIFY(passwordField()->text().isEmpty());

    type(passwordField(), QStringLiteral("abcde"));
    // Reset returns to None and empties the network name and the password; answerAll then
    // completes whatever the reset asked of the speaker.
    QTest::mouseClick(button("Reset"), Qt::LeftButton);
    QCOMPARE(securityList()->currentIndex(), int(NONE_ENTRY));
    QVERIFY(networkField()->text().isEmpty());
    mBench->answerAll();
    securityList()->setCurrentIndex(WEP_ENTRY);
    passwordField()->insert(tooLong);
    QVERIFY(passwordField()->text().isEmpty());
}

void tst_ManualNetworkSetupWidget::nameRules()
{
    // The name read from the speaker: the inputs wait for it.
    const QString longName(70, QLatin1Char('n'));
    mBench->setReply(QStringLiteral("GetDevName"), longName);
    mBench->plugIn();
    mScreen->stateEntered();
    // Until the name arrives, editing and Reset are blocked while Cancel stays usable.
    QVERIFY(!networkField()->isEnabled());
    QVERIFY(!button("Reset")->isEnabled());
    QVERIFY(button("Cancel")->isEnabled());
    mBench->answerAll();
    QVERIFY(networkField()->isEnabled());
    // The 70-character name is shown cut to its first 63 characters.
    QCOMPARE(nameField()->text(), longName.left(63));

    // An untouched long name is handed over whole: the speaker is not renamed.
    fill(QStringLiteral("Attic"), NONE_ENTRY, QString());
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    QStringList calls = mBench->answerAll();
    QCOMPARE(calls.filter(QStringLiteral("SetDevName")), QStringList());
    QCOMPARE(calls.first(), QStringLiteral("SetSSID=Attic"));

    // A name the model holds arrives during the activation; an edited name is sent as typed.
    mScreen->activateWidget();
    QVERIFY(networkField()->isEnabled());
    QVERIFY(button("Connect")->isEnabled()); // kept network name, "None" and the held name
    nameField()->selectAll();
    type(nameField(), QStringLiteral("Loft"));
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    calls = mBench->answerAll();
    QCOMPARE(calls.filter(QStringLiteral("SetDevName")), QStringList{QStringLiteral("SetDevName=Loft")});

    // The factory name leaves the field empty: a name must be typed first.
    mBench->speaker().unplug();
    // After an unplug and replug the speaker reports the factory default name, and the next
    // activation reads it afresh.
    mBench->setReply(QStringLiteral("GetDevName"), FACTORY_DEFAULT_NAME);
    mBench->plugIn();
    mScreen->activateWidget();
    mBench->answerAll();
    QVERIFY(nameField()->text().isEmpty());
    QVERIFY(networkField()->isEnabled());
    type(networkField(), QStringLiteral("2"));
    // With the name field empty, Connect stays disabled even with a network name and None.
    QVERIFY(!button("Connect")->isEnabled());
    type(nameField(), QStringLiteral("Den"));
    QVERIFY(button("Connect")->isEnabled());
}

// The shared name model answers every reader, the system information dialog among them: a name the user
// has typed stays and is the one sent.
void tst_ManualNetworkSetupWidget::typedNameSurvivesOtherReaders()
{
    enter(QStringLiteral("Kitchen"));
    fill(QStringLiteral("Attic"), NONE_ENTRY, QString());
    nameField()->selectAll();
    type(nameField(), QStringLiteral("Den"));
    mBench->nameModel()->getDeviceName(); // another reader
    mBench->answerAll();
    // The model's answer, Kitchen, does not overwrite the typed Den, and the fields stay enabled.
    QCOMPARE(nameField()->text(), QStringLiteral("Den"));
    QVERIFY(networkField()->isEnabled());
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    QCOMPARE(mBench->answerAll().filter(QStringLiteral("SetDevName")),
             QStringList{QStringLiteral("SetDevName=Den")});
}

void tst_ManualNetworkSetupWidget::passwordToolTipFollowsEchoMode_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("Return on the show-password box") << QStringLiteral("return");
    QTest::newRow("another security type") << QStringLiteral("security");
    QTest::newRow("Reset") << QStringLiteral("reset");
}

// A password wide enough for a tooltip shows there only while it is shown in clear, whatever changed the
// echo mode or emptied the field.
void tst_ManualNetworkSetupWidget::passwordToolTipFollowsEchoMode()
{
    QFETCH(QString, change);
    enter();
    // 48 W characters are wide enough for the field to put the whole password in its tooltip while
    // it is shown in clear.
    const QString password = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    fill(QStringLiteral("Attic"), WPA2_AES_ENTRY, password);
    QCOMPARE(passwordField()->toolTip(), password);
    if (change == QLatin1String("return")) {
        auto *show = mScreen->findChild<QCheckBox *>("MN_CheckBox_Show");
        show->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(show, Qt::Key_Return);
        // The box starts checked, so one Return unchecks it and masks the password, which also
        // clears the tooltip; a second Return restores both.
        QCOMPARE(passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(passwordField()->toolTip().isEmpty());
        QTest::keyClick(show, Qt::Key_Return);
        QCOMPARE(passwordField()->toolTip(), password);
        return;
    }
    if (change == QLatin1String("security")) {
        // A security change empties the field; after Reset the field is empty too, and the tooltip
        // goes with the text either way.
        securityList()->setCurrentIndex(WPA_AES_ENTRY);
    } else {
        QTest::mouseClick(button("Reset"), Qt::LeftButton);
        mBench->answerAll();
        securityList()->setCurrentIndex(WPA_AES_ENTRY);
    }
    QVERIFY(passwordField()->text().isEmpty());
    QVERIFY(passwordField()->toolTip().isEmpty());
}

void tst_ManualNetworkSetupWidget::refusedSettingsRelayed()
{
    enter();
    fill(QStringLiteral("Attic"), WPA2_AES_ENTRY, QStringLiteral("wrong-pass"));
    QSignalSpy refused(mScreen, &ManualNetworkSetupWidget::sigWifiProfileRefused);
    QSignalSpy connected(mScreen, &ManualNetworkSetupWidget::connectNetwork);
    // The passphrase command is answered with an error, which the screen relays as
    // sigWifiProfileRefused instead of a second connectNetwork.
    mBench->setReply(QStringLiteral("SetPassphrase"), QString(), QStringLiteral("error"));
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    // The refused passphrase is the last command: nothing after it, NetCfgFin included, is sent.
    QCOMPARE(mBench->answerAll().last(), QStringLiteral("SetPassphrase=wrong-pass"));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(connected.count(), 1); // only the one at Connect

    mBench->setReply(QStringLiteral("SetPassphrase"), QString());
    passwordField()->selectAll();
    type(passwordField(), QStringLiteral("right-pass"));
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    const QStringList calls = mBench->answerAll();
    QCOMPARE(calls.first(), QStringLiteral("SetSSID=Attic"));
    QCOMPARE(calls.last(), QStringLiteral("NetCfgFin"));
    // One emission for the first Connect, then two for the second: at the click and on the
    // acknowledgement.
    QCOMPARE(connected.count(), 3);
    QCOMPARE(refused.count(), 1);
}

void tst_ManualNetworkSetupWidget::keys()
{
    enter();
    SwooshWidget *frame = mBench->swoosh();
    // Sends one key to a widget and reports whether the focus landed on the expected one.
    const auto press = [](QWidget *from, int key, QWidget *expected) {
        QTest::keyClick(from, static_cast<Qt::Key>(key));
        return QApplication::focusWidget() == expected;
    };
    // The network name frame carries the in-focus sheet and the device name frame the no-focus
    // one, following where the focus is.
    QCOMPARE(mScreen->findChild<QFrame *>("MN_Frame_NetworkName")->styleSheet(),
             StyleSheets::InFocus_Frame_StyleSheet);
    QCOMPARE(mScreen->findChild<QFrame *>("MN_Frame_DeviceName")->styleSheet(),
             StyleSheets::NoFocus_Frame_StyleSheet);
    // The name came from the speaker after the activation, when the field was still disabled: the field
    // took the focus then.
    QCOMPARE(QApplication::focusWidget(), networkField());
    // Backtab from the first field leaves the screen for the frame's third footer button, and Tab
    // from there comes back.
    QVERIFY(press(networkField(), Qt::Key_Backtab, frame->getSwooshPushButton_3()));
    QVERIFY(press(frame->getSwooshPushButton_3(), Qt::Key_Tab, networkField()));
    QVERIFY(press(nameField(), Qt::Key_Tab, button("Cancel")));
    QVERIFY(press(button("Cancel"), Qt::Key_Backtab, nameField()));
    QVERIFY(press(button("Reset"), Qt::Key_Tab, frame->getSwooshPushButton_1())); // Connect disabled
    QVERIFY(press(frame->getSwooshPushButton_1(), Qt::Key_Backtab, button("Reset")));
    fill(QStringLiteral("Attic"), NONE_ENTRY, QString());
    // Once None with a network name enables Connect, it joins the tab order between Reset and the
    // footer.
    QVERIFY(press(frame->getSwooshPushButton_1(), Qt::Key_Backtab, button("Connect")));
    QVERIFY(press(button("Connect"), Qt::Key_Tab, frame->getSwooshPushButton_1()));

    // Return on the show-password box toggles it and the echo mode.
    securityList()->setCurrentIndex(WEP_ENTRY);
    auto *show = mScreen->findChild<QCheckBox *>("MN_CheckBox_Show");
    show->setFocus(Qt::OtherFocusReason);
    // The focused show-password box is underlined as its focus mark.
    QVERIFY(show->font().underline());
    // The box starts checked, so Return unchecks it and masks the password; a click then shows the
    // password again.
    QTest::keyClick(show, Qt::Key_Return);
    QVERIFY(!show->isChecked());
    QCOMPARE(passwordField()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(show, Qt::LeftButton);
    QCOMPARE(passwordField()->echoMode(), QLineEdit::Normal);

    QSignalSpy cancelled(mScreen, &ManualNetworkSetupWidget::cancel);
    // Cancel emits cancel once.
    QTest::mouseClick(button("Cancel"), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 1);
}

void tst_ManualNetworkSetupWidget::languageChange()
{
    enter();
    fill(QStringLiteral("Attic"), NONE_ENTRY, QString());
    // Two languages in turn, each installed, applied and removed, so the second retranslation
    // starts from the first one's texts.
    for (const QString &none : {QStringLiteral("Keine"), QStringLiteral("Aucune")}) {
        FakeTranslator catalogue;
        // The None entry's text comes from the QObject context and the Connect button's from the
        // screen's own context; WEP stays untranslated.
        catalogue.add(QStringLiteral("QObject"), QStringLiteral("00030"), none);
        catalogue.add(QStringLiteral("ManualNetworkSetupWidget"), QStringLiteral("00021"), none + " Connect");
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(securityList()->itemText(0), none);
        QCOMPARE(securityList()->itemText(1), QStringLiteral("WEP"));
        QCOMPARE(button("Connect")->text(), none + " Connect");
        // The translated "None" is still the entry without a password.
        securityList()->setCurrentIndex(WEP_ENTRY);
        securityList()->setCurrentIndex(NONE_ENTRY);
        QVERIFY(passwordField()->isHidden());
        QVERIFY(button("Connect")->isEnabled());
        QCoreApplication::removeTranslator(&catalogue);
    }
}

void tst_ManualNetworkSetupWidget::failSafes()
{
    // No name reply is queued, so the screen's name request stays unanswered.
    QSignalSpy cantTalk(mScreen, &ManualNetworkSetupWidget::sigCantTalkToDevice);
    mBench->plugIn();
    mScreen->stateEntered(); // the name is asked for and never answered
    auto *nameTimer =
        mScreen->findChild<DeviceNameController *>()->findChild<QTimer *>(ModelTimings::FAIL_SAFE_TIMER_NAME);
    QVERIFY(nameTimer->isActive());
    // Expiring the name controller's fail-safe timer emits sigCantTalkToDevice once, and the
    // inputs stay disabled.
    ScriptedSpeaker::expire(nameTimer);
    QCOMPARE(cantTalk.count(), 1);
    QVERIFY(!networkField()->isEnabled());

    // The profile controller's fail-safe has no receiver on this screen.
    auto *profileTimer = mScreen->findChild<WifiProfileController *>()->findChild<QTimer *>(
        ModelTimings::FAIL_SAFE_TIMER_NAME);
    ScriptedSpeaker::expire(profileTimer);
    QCOMPARE(cantTalk.count(), 1);

    // Leaving the screen drops what its controllers had under way.
    mScreen->stateExited();
    QVERIFY(!nameTimer->isActive());
}

void tst_ManualNetworkSetupWidget::copesWithoutModelsOrFrame()
{
    // With no frame, the bare screen has no footer buttons to pass the focus to.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    // Made without models; each call below must run through, logging a null-model warning instead.
    auto *bare = new ManualNetworkSetupWidget(mBench->window());
    bare->show();
    QSignalSpy connected(bare, &ManualNetworkSetupWidget::connectNetwork);
    MessageCapture capture;
    bare->stateEntered();
    auto *network = bare->findChild<QLineEdit *>("MN_LineEdit_NetworkName");
    QVERIFY(!network->isEnabled()); // no name will come
    QTest::keyClick(bare->findChild<QPushButton *>("MN_PushButton_Cancel"), Qt::Key_Backtab);
    // The slots are called by name rather than clicked, since the disabled buttons would ignore a
    // click; Connect still emits connectNetwork once.
    QVERIFY(QMetaObject::invokeMethod(bare, "on_MN_PushButton_Connect_clicked"));
    QVERIFY(QMetaObject::invokeMethod(bare, "on_MN_PushButton_Reset_clicked"));
    bare->refresh();
    bare->stateExited();
    QCOMPARE(connected.count(), 1);
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral("called with null model!")));

    // The bench's screen, which has its models, still sends its commands through to NetCfgFin.
    enter();
    fill(QStringLiteral("Attic"), NONE_ENTRY, QString());
    QTest::keyClick(networkField(), Qt::Key_Backtab); // no footer: the key goes on
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Connect"), Qt::LeftButton);
    QCOMPARE(mBench->answerAll().last(), QStringLiteral("NetCfgFin"));
}

QTEST_MAIN(tst_ManualNetworkSetupWidget)
#include "tst_ManualNetworkSetupWidget.moc"
