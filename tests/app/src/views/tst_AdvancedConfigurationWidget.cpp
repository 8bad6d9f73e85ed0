/*
 * Tests AdvancedConfigurationWidget on a SetupScreenBench, which supplies the window, the shared
 * WifiProfileModel, a scripted speaker and the footer frame. enter scripts a reply to each Get
 * command, plugs the speaker in, calls stateEntered and answers everything, so the screen fills
 * from that configuration. setField retypes a field through key events so the screen's own focus
 * and input handling run. saveTyped and heldConfiguration let the Save tests compare the error
 * rows shown with what the profile model holds afterwards. init makes a new bench and screen for
 * each test, and cleanup deletes only the bench and drops the screen pointer.
 */
#include "AdvancedConfigurationWidget.h"
#include "FakeTranslator.h"
#include "FieldInput.h"
#include "MessageCapture.h"
#include "ModelTimings.h"
#include "NetworkConfigurationController.h"
#include "ScreenBuilder.h"
#include "SetupScreenBench.h"
#include "StyleSheetFixture.h"
#include "StyleSheets.h"
#include "SwooshWidget.h"
#include "TestWaits.h"
#include "WifiProfileModel.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Field order used by every index in these tests: IP, mask, gateway, DNS 1, DNS 2, proxy server,
// proxy port. Error row n sits under the field at index n - 1.
const char *const FIELDS[] = {
    "AC_LineEdit_IpAddress",  "AC_LineEdit_SubnetAddress", "AC_LineEdit_GatewayIp", "AC_LineEdit_DnsServer1",
    "AC_LineEdit_DnsServer2", "AC_LineEdit_ProxyServer",   "AC_LineEdit_ProxyPort"};
const QString REQUIRED = QStringLiteral("00074"); // no catalogue installed: the marker is its id
} // namespace

// The advanced IP configuration screen over the real profile and configuration controllers, the shared
// profile model and a scripted speaker: what an arriving configuration shows, the switch between
// automatic and static settings, the Save check and what the model then holds, Reset, the fail-safe, keys,
// a language change, and running without model or frame.
class tst_AdvancedConfigurationWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void arrival_data();
    void arrival();
    void toggleAndRequiredMarker();
    void save_data();
    void save();
    void staticSettingsRejected_data();
    void staticSettingsRejected();
    void controlCharactersRefused_data();
    void controlCharactersRefused();
    void lineEndsOfAPasteDropped_data();
    void lineEndsOfAPasteDropped();
    void resetBringsBackTheHeldSettings();
    void failSafe();
    void keys();
    void languageChange();
    void copesWithoutModelOrFrame();

private:
    // The screen is entered and the speaker answers with these settings.
    void enter(bool dhcp, const QString &ip = QStringLiteral("10.0.0.5"),
               const QString &mask = QStringLiteral("255.0.0.0"),
               const QString &gateway = QStringLiteral("10.0.0.1"));
    void setField(int index, const QString &text);
    // On static settings from the speaker, the fields with a text typed (a null text leaves the field
    // alone) and Save clicked: these error rows are shown.
    void saveTyped(const QStringList &typed, const QList<int> &errorRows);
    // The settings the profile model now holds.
    MerrivoNetworkConfiguration heldConfiguration();
    QLineEdit *field(int index) const { return mScreen->findChild<QLineEdit *>(FIELDS[index]); }
    // Rows are numbered 1 to 7. For example, row 1 belongs to the IP field at index 0 and row 4 to
    // DNS 1 at index 3.
    QFrame *errorRow(int row) const
    {
        return mScreen->findChild<QFrame *>(QStringLiteral("AC_Frame_Error%1").arg(row));
    }
    QRadioButton *automatic() const { return mScreen->findChild<QRadioButton *>("AC_RadioButton_AutoIp"); }
    QRadioButton *manual() const { return mScreen->findChild<QRadioButton *>("AC_RadioButton_StaticIp"); }
    QPushButton *button(const char *role) const
    {
        return mScreen->findChild<QPushButton *>(QStringLiteral("AC_PushButton_") + QLatin1String(role));
    }
    QScrollBar *scrollBar() const
    {
        return mScreen->findChild<QScrollArea *>("AC_ScrollArea_Data")->verticalScrollBar();
    }

    // Owned by the test and deleted in cleanup. mScreen is only a pointer into the bench's window.
    SetupScreenBench *mBench = nullptr;
    AdvancedConfigurationWidget *mScreen = nullptr;
};

void tst_AdvancedConfigurationWidget::initTestCase()
{
    QVERIFY(loadStyleSheetsForTests());
    // The first focus-in the screen class ever sees is redirected to the automatic button: spent here.
    init();
    field(0)->setFocus(Qt::OtherFocusReason);
    cleanup();
}

void tst_AdvancedConfigurationWidget::init()
{
    mBench = new SetupScreenBench;
    mScreen = new AdvancedConfigurationWidget(nullptr);
    // The screen reads and saves through the bench's profile model. copesWithoutModelOrFrame
    // builds a screen without this call.
    mScreen->setWifiProfileModel(mBench->profileModel());
    QVERIFY(mBench->show(mScreen));
}

void tst_AdvancedConfigurationWidget::cleanup()
{
    delete mBench;
    mBench = nullptr;
    mScreen = nullptr;
}

void tst_AdvancedConfigurationWidget::enter(bool dhcp, const QString &ip, const QString &mask,
                                            const QString &gateway)
{
    // One reply per Get command the screen sends on entry. DHCP answers ON or OFF, and an empty
    // gateway or mask reply makes a static screen show the required marker.
    mBench->setReply(QStringLiteral("GetDHCP"), dhcp ? QStringLiteral("ON") : QStringLiteral("OFF"));
    mBench->setReply(QStringLiteral("GetIPAddr"), ip);
    mBench->setReply(QStringLiteral("GetIPMask"), mask);
    mBench->setReply(QStringLiteral("GetGateway"), gateway);
    mBench->setReply(QStringLiteral("GetProxy"), QStringLiteral("proxy.lan"));
    mBench->setReply(QStringLiteral("GetProxyPort"), QStringLiteral("3128"));
    mBench->setReply(QStringLiteral("GetDNS1"), QStringLiteral("10.0.0.2"));
    mBench->setReply(QStringLiteral("GetDNS2"), QStringLiteral("10.0.0.3"));
    // The speaker is plugged in before entry so the requests have someone to go to. Until
    // answerAll, the radio buttons and Save stay disabled.
    mBench->plugIn();
    mScreen->stateEntered();
    QVERIFY(!automatic()->isEnabled()); // waiting
    QVERIFY(!button("Save")->isEnabled());
    mBench->answerAll();
}

void tst_AdvancedConfigurationWidget::setField(int index, const QString &text)
{
    QLineEdit *input = field(index);
    // Focus comes first so a marker text is emptied on focus-in. Select-all plus Backspace then
    // clears through the field's own key handling, and the text is typed one key at a time so the
    // input checks apply. An empty text only clears the field.
    input->setFocus(Qt::OtherFocusReason);
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
}

void tst_AdvancedConfigurationWidget::saveTyped(const QStringList &typed, const QList<int> &errorRows)
{
    enter(false);
    // typed needs exactly seven entries. A null entry leaves the field as the speaker filled it,
    // while an empty one clears it.
    for (int i = 0; i < 7; ++i) {
        if (!typed.at(i).isNull()) {
            setField(i, typed.at(i));
        }
    }
    // Save must already be enabled, or the click would check nothing.
    QVERIFY(button("Save")->isEnabled());
    QTest::mouseClick(button("Save"), Qt::LeftButton);
    // Every row is compared both ways, so an unexpected error row fails as surely as a missing
    // one.
    for (int row = 1; row <= 7; ++row) {
        QCOMPARE(!errorRow(row)->isHidden(), errorRows.contains(row));
    }
}

MerrivoNetworkConfiguration tst_AdvancedConfigurationWidget::heldConfiguration()
{
    MerrivoNetworkConfiguration held;
    // The connection is dropped right after the request, so the test relies on the model emitting
    // during getNetworkConfiguration itself.
    QMetaObject::Connection connection =
        connect(mBench->profileModel().data(), &WifiProfileModel::sigGetNetConfigComplete,
                [&held](MerrivoNetworkConfiguration &config) { held = config; });
    mBench->profileModel()->getNetworkConfiguration();
    disconnect(connection);
    return held;
}

// Only a static screen without a gateway leaves Save disabled, because its gateway field shows the
// marker, which counts as empty. In automatic mode the fields are not needed.
void tst_AdvancedConfigurationWidget::arrival_data()
{
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<bool>("saveEnabled");
    QTest::newRow("automatic") << true << QStringLiteral("10.0.0.1") << true;
    QTest::newRow("automatic without gateway") << true << QString() << true;
    QTest::newRow("static") << false << QStringLiteral("10.0.0.1") << true;
    QTest::newRow("static without gateway") << false << QString() << false;
}

void tst_AdvancedConfigurationWidget::arrival()
{
    QFETCH(bool, dhcp);
    QFETCH(QString, gateway);
    QFETCH(bool, saveEnabled);
    enter(dhcp, QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), gateway);
    QCOMPARE(automatic()->isChecked(), dhcp);
    QCOMPARE(manual()->isChecked(), !dhcp);
    QVERIFY(automatic()->isEnabled() && button("Reset")->isEnabled());
    // Example: static with an empty gateway shows "00074" in the gateway field. That field is
    // enabled but darkened like a disabled one.
    const QString shownGateway = gateway.isEmpty() && !dhcp ? REQUIRED : gateway;
    const QStringList expected = {"10.0.0.5", "255.0.0.0", shownGateway, "10.0.0.2",
                                  "10.0.0.3", "proxy.lan", "3128"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(field(i)->text(), expected.at(i));
        QCOMPARE(field(i)->isEnabled(), !dhcp);
        const bool grey = dhcp || expected.at(i) == REQUIRED;
        QCOMPARE(field(i)->styleSheet(),
                 grey ? StyleSheets::Darken_LineEdit_StyleSheet : StyleSheets::Lighten_LineEdit_StyleSheet);
    }
    QCOMPARE(button("Save")->isEnabled(), saveEnabled);
    QCOMPARE(mScreen->findChild<QFrame *>("AC_Frame_Save")->styleSheet(),
             saveEnabled ? StyleSheets::Enabled_Button_Frame_StyleSheet
                         : StyleSheets::Disabled_Button_Frame_StyleSheet);
    // Save carries the default button sheet exactly when it is enabled.
    QCOMPARE(button("Save")->styleSheet() == StyleSheets::Set_Default_Button_StyleSheet, saveEnabled);
    for (int row = 1; row <= 7; ++row) {
        QVERIFY(errorRow(row)->isHidden());
    }
}

void tst_AdvancedConfigurationWidget::toggleAndRequiredMarker()
{
    // Mask and gateway arrive empty, so both show the marker.
    enter(false, QStringLiteral("10.0.0.5"), QString(), QString());
    QCOMPARE(field(1)->text(), REQUIRED);
    QCOMPARE(field(2)->text(), REQUIRED);

    // Automatic mode blanks the marker fields but keeps real texts, disables and darkens every
    // field, and enables Save.
    automatic()->click();
    QVERIFY(field(1)->text().isEmpty() && field(2)->text().isEmpty());
    QCOMPARE(field(0)->text(), QStringLiteral("10.0.0.5"));
    QVERIFY(!field(0)->isEnabled());
    QCOMPARE(field(0)->styleSheet(), StyleSheets::Darken_LineEdit_StyleSheet);
    QVERIFY(button("Save")->isEnabled());

    // Back in static mode the markers return, real text is lightened while marker fields stay
    // dark, and Save is disabled again.
    manual()->click();
    QCOMPARE(field(1)->text(), REQUIRED);
    QCOMPARE(field(0)->styleSheet(), StyleSheets::Lighten_LineEdit_StyleSheet);
    QCOMPARE(field(1)->styleSheet(), StyleSheets::Darken_LineEdit_StyleSheet);
    QVERIFY(!button("Save")->isEnabled());

    // Focus on a marker field empties it for typing; leaving it empty puts the marker back.
    field(1)->setFocus(Qt::OtherFocusReason);
    QVERIFY(field(1)->text().isEmpty());
    QCOMPARE(field(1)->styleSheet(), StyleSheets::Lighten_LineEdit_StyleSheet);
    QCOMPARE(mScreen->findChild<QFrame *>("AC_Frame_SubnetAddress")->styleSheet(),
             StyleSheets::InFocus_Frame_StyleSheet);
    field(2)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(field(1)->text(), REQUIRED);
    QCOMPARE(mScreen->findChild<QFrame *>("AC_Frame_SubnetAddress")->styleSheet(),
             StyleSheets::NoFocus_Frame_StyleSheet);
    // The gateway field already has the focus and its marker was cleared on focus-in, so keys can
    // be typed straight in.
    QTest::keyClicks(field(2), QStringLiteral("10.0.0.1"));
    setField(1, QStringLiteral("255.0.0.0"));
    QVERIFY(button("Save")->isEnabled());

    // Typed texts survive a switch to automatic and back.
    automatic()->click();
    manual()->click();
    QCOMPARE(field(1)->text(), QStringLiteral("255.0.0.0"));
    QCOMPARE(field(2)->text(), QStringLiteral("10.0.0.1"));
    QVERIFY(button("Save")->isEnabled());

    // The port takes 1 to 65535 and nothing but digits; a lone zero can be typed.
    setField(6, QStringLiteral("x70000"));
    // Example: the x is refused, 7, 0, 0 and 0 make 7000, and the last 0 is refused because 70000
    // is above 65535.
    QCOMPARE(field(6)->text(), QStringLiteral("7000"));
    // A lone zero is allowed while typing. Whether 0 is valid is only decided at Save, and the
    // "proxy takes its port unchecked" row holds it.
    setField(6, QStringLiteral("0"));
    QCOMPARE(field(6)->text(), QStringLiteral("0"));
}

void tst_AdvancedConfigurationWidget::save_data()
{
    // keep is a null QString, so the field is left alone, whereas "" clears it. The rows cover
    // what passes, for example "fe80::5" as an address, and what fails, with the rows marked.
    // "Empty DNS and proxy" keeps every held value, port 3128 included even though 8080 was typed.
    // A port "080" or "+80" is held as "80".
    QTest::addColumn<QStringList>("typed"); // one entry per field; a null text leaves the field alone
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QList<int>>("errorRows");
    QTest::addColumn<QStringList>("held"); // ip, mask, gateway, dns1, dns2, proxy, port held afterwards
    const QString keep;
    const QStringList speaker = {"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2",
                                 "10.0.0.3", "proxy.lan", "3128"};
    QTest::newRow("speaker's settings")
        << QStringList{keep, keep, keep, keep, keep, keep, keep} << true << QList<int>() << speaker;
    QTest::newRow("new static settings")
        << QStringList{"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.1", keep, keep, keep}
        << true << QList<int>() << QStringList{"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.1",
                                               "10.0.0.3",     "proxy.lan",     "3128"};
    QTest::newRow("group above 255")
        << QStringList{"192.168.1.300", keep, keep, "dns.example.com", keep, keep, keep} << false
        << QList<int>{1} << QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "dns.example.com",
                                        "10.0.0.3", "proxy.lan", "3128"};
    QTest::newRow("short IPv6 addresses")
        << QStringList{"fe80::5", "ffff::", "fe80::1", keep, keep, keep, keep} << true << QList<int>()
        << QStringList{"fe80::5", "ffff::", "fe80::1", "10.0.0.2", "10.0.0.3", "proxy.lan", "3128"};
    QTest::newRow("DNS that is no host")
        << QStringList{keep, keep, keep, "http://a b", keep, keep, keep} << false << QList<int>{4} << speaker;
    QTest::newRow("empty DNS and proxy keep the held values")
        << QStringList{keep, keep, keep, "", "", "", "8080"} << true << QList<int>() << speaker;
    QTest::newRow("proxy takes its port unchecked")
        << QStringList{keep, keep, keep, keep, keep, "proxy.example.com", "0"} << true << QList<int>()
        << QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "proxy.example.com", "0"};
    QTest::newRow("blanks around the texts are left out")
        << QStringList{" 192.168.1.20 ",
                       "255.255.255.0 ",
                       " 192.168.1.1",
                       " 192.168.1.2 ",
                       keep,
                       " proxy.lan ",
                       keep}
        << true << QList<int>() << QStringList{"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.2",
                                               "10.0.0.3",     "proxy.lan",     "3128"};
    QTest::newRow("port with a leading zero goes as its number")
        << QStringList{keep, keep, keep, keep, keep, keep, "080"} << true << QList<int>()
        << QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "proxy.lan", "80"};
    QTest::newRow("port with a plus sign goes as its number")
        << QStringList{keep, keep, keep, keep, keep, keep, "+80"} << true << QList<int>()
        << QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "proxy.lan", "80"};
    QTest::newRow("proxy with an empty port")
        << QStringList{keep, keep, keep, keep, keep, "proxy.example.com", ""} << true << QList<int>()
        << QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "proxy.example.com", ""};
}

void tst_AdvancedConfigurationWidget::save()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, passes);
    QFETCH(QList<int>, errorRows);
    QFETCH(QStringList, held);
    QSignalSpy done(mScreen, &AdvancedConfigurationWidget::done);
    saveTyped(typed, errorRows);
    QCOMPARE(done.count(), passes ? 1 : 0);
    if (!passes) {
        // Nothing reached the model; the passing fields are copied for a later Save.
        QCOMPARE(heldConfiguration().ipAddress, QStringLiteral("10.0.0.5"));
        // The IP is retyped for the rows that failed on it, and DNS 1 for the row that failed on
        // DNS. The second Save must then pass, and held is updated to the texts it hands over.
        setField(0, QStringLiteral("10.0.0.6"));
        setField(3, QStringLiteral("10.0.0.4"));
        QTest::mouseClick(button("Save"), Qt::LeftButton);
        QCOMPARE(done.count(), 1);
        held[0] = QStringLiteral("10.0.0.6");
        held[3] = QStringLiteral("10.0.0.4");
    }
    const MerrivoNetworkConfiguration config = heldConfiguration();
    // These rows always save static settings, so the flag must be off.
    QVERIFY(!config.dhcpOn);
    QCOMPARE((QStringList{config.ipAddress, config.subnetMask, config.gateway, config.dns1, config.dns2,
                          config.proxyServer, config.proxyPort}),
             held);

    // The next profile carries the settings, static ones first.
    MerrivoWifiProfile profile{QStringLiteral("Net"), QStringLiteral("NONE"), QString(), QString()};
    mBench->profileModel()->addWifiProfile(profile);
    mBench->profileModel()->sendSettingsToMerrivo();
    // answerAll returns the commands the speaker received, in order, so the DHCP switch must come
    // before any address.
    const QStringList calls = mBench->answerAll();
    QCOMPARE(calls.first(), QStringLiteral("SetDHCP=OFF"));
    QVERIFY(calls.contains(QStringLiteral("SetIPAddr=") + held.at(0)));
}

void tst_AdvancedConfigurationWidget::staticSettingsRejected_data()
{
    QTest::addColumn<QStringList>("typed"); // one entry per field; a null text leaves the field alone
    QTest::addColumn<QList<int>>("errorRows");
    const QString keep;
    QTest::newRow("leading zeros")
        << QStringList{"192.168.001.010", "255.255.255.0", "192.168.1.1", keep, keep, keep, keep}
        << QList<int>{1};
    QTest::newRow("short address") << QStringList{"10.5", keep, keep, keep, keep, keep, keep}
                                   << QList<int>{1};
    QTest::newRow("short gateway")
        << QStringList{"192.168.1.20", "255.255.255.0", "192.168.1", keep, keep, keep, keep} << QList<int>{3};
    QTest::newRow("blank inside") << QStringList{keep, "255.0. 0.0", keep, keep, keep, keep, keep}
                                  << QList<int>{2};
    QTest::newRow("mask not contiguous")
        << QStringList{keep, "255.0.255.0", keep, keep, keep, keep, keep} << QList<int>{2};
    QTest::newRow("gateway outside the subnet")
        << QStringList{"192.168.1.20", "255.255.255.0", "192.168.2.1", keep, keep, keep, keep}
        << QList<int>{3};
    QTest::newRow("blanks only") << QStringList{"   ", keep, keep, keep, keep, keep, keep} << QList<int>{1};
    QTest::newRow("servers with blanks inside")
        << QStringList{keep, keep, keep, "my dns", "dns 2", "my proxy", keep} << QList<int>{4, 5, 6};
}

// Static settings go out as they were checked: an IPv4 address, mask or gateway only in the form the
// speaker reads, a mask of contiguous ones, a gateway inside the subnet, servers without blanks.
void tst_AdvancedConfigurationWidget::staticSettingsRejected()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, errorRows);
    QSignalSpy done(mScreen, &AdvancedConfigurationWidget::done);
    saveTyped(typed, errorRows);
    QCOMPARE(done.count(), 0);
    // Nothing from the refused Save reached the model, so the first six values are still the
    // speaker's. The port is not compared here.
    const MerrivoNetworkConfiguration config = heldConfiguration();
    QCOMPARE((QStringList{config.ipAddress, config.subnetMask, config.gateway, config.dns1, config.dns2,
                          config.proxyServer}),
             (QStringList{"10.0.0.5", "255.0.0.0", "10.0.0.1", "10.0.0.2", "10.0.0.3", "proxy.lan"}));
}

// A line break inside the text, between "1" and "2", makes every field refuse the whole paste. DEL
// and tab sent through the input method are refused by the proxy fields.
void tst_AdvancedConfigurationWidget::controlCharactersRefused_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    for (int i = 0; i < 7; ++i) {
        QTest::addRow("%s pasted with a line break", FIELDS[i]) << i << "paste"
                                                                << "1\r\n2";
    }
    QTest::newRow("proxy server by input method with DEL") << 5 << "input method"
                                                           << "\x7f";
    QTest::newRow("proxy port by input method with a tab") << 6 << "input method"
                                                           << "\t";
}

void tst_AdvancedConfigurationWidget::controlCharactersRefused()
{
    QFETCH(int, index);
    QFETCH(QString, way);
    QFETCH(QString, text);
    enter(false);
    const QString before = field(index)->text();
    // The field must hold text, so an unchanged text proves the input was refused and did not just
    // come out empty.
    QVERIFY(!before.isEmpty());
    FieldInput::enter(field(index), way, text);
    QCOMPARE(field(index)->text(), before);
}

void tst_AdvancedConfigurationWidget::lineEndsOfAPasteDropped_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("way"); // "paste" (over the field's text) or "drop" (into the emptied field)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clean");
    const QStringList clean = {"10.0.0.20", "255.255.255.0",     "10.0.0.9", "10.0.0.7",
                               "10.0.0.8",  "proxy.example.com", "8080"};
    const QStringList ends = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 7; ++i) {
        QTest::addRow("%s pasted", FIELDS[i]) << i << "paste" << ends.at(i % 3) + clean.at(i) + "\r\n"
                                              << clean.at(i);
    }
    QTest::newRow("proxy port dropped") << 6 << "drop"
                                        << "8080\n"
                                        << "8080";
}

// A setting copied with its line end goes in without it, the port too, and Save hands over the clean text.
void tst_AdvancedConfigurationWidget::lineEndsOfAPasteDropped()
{
    QFETCH(int, index);
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, clean);
    enter(false);
    QLineEdit *input = field(index);
    if (way == QLatin1String("drop")) {
        // Clears the field and gives it the focus before the drop, so the dropped text is all the
        // field holds.
        setField(index, QString());
        FieldInput::drop(input, text);
    } else {
        input->selectAll();
        FieldInput::pasteAtCursor(input, text);
    }
    QCOMPARE(input->text(), clean);
    QTest::mouseClick(button("Save"), Qt::LeftButton);
    const MerrivoNetworkConfiguration config = heldConfiguration();
    const QStringList held = {config.ipAddress, config.subnetMask,  config.gateway,  config.dns1,
                              config.dns2,      config.proxyServer, config.proxyPort};
    // Only the changed field is compared. The others were left as the speaker filled them.
    QCOMPARE(held.at(index), clean);
}

void tst_AdvancedConfigurationWidget::resetBringsBackTheHeldSettings()
{
    enter(false);
    // 300 is above 255, so Save shows error row 1 and hands nothing over.
    setField(0, QStringLiteral("300.1.1.1"));
    QTest::mouseClick(button("Save"), Qt::LeftButton);
    QVERIFY(!errorRow(1)->isHidden());
    // The speaker's sent log is emptied so the check after Reset sees only what Reset itself
    // sends.
    mBench->speaker().takeSent();
    QTest::mouseClick(button("Reset"), Qt::LeftButton);
    QVERIFY(mBench->speaker().sent().isEmpty()); // answered from what the model holds
    QCOMPARE(field(0)->text(), QStringLiteral("10.0.0.5"));
    QVERIFY(errorRow(1)->isHidden());
    // Reset keeps static mode, so the IP field stays enabled.
    QVERIFY(field(0)->isEnabled());

    // Save in automatic mode hands over the flag with the texts the record holds.
    automatic()->click();
    QTest::mouseClick(button("Save"), Qt::LeftButton);
    const MerrivoNetworkConfiguration config = heldConfiguration();
    QVERIFY(config.dhcpOn);
    // The record still holds the speaker's IP, not the refused 300.1.1.1.
    QCOMPARE(config.ipAddress, QStringLiteral("10.0.0.5"));
}

void tst_AdvancedConfigurationWidget::failSafe()
{
    QSignalSpy cantTalk(mScreen, &AdvancedConfigurationWidget::sigCantTalkToDevice);
    QSignalSpy done(mScreen, &AdvancedConfigurationWidget::done);
    mBench->plugIn();
    mScreen->stateEntered(); // never answered
    // The timer is found by its object name under the controller the screen owns. It runs for 60
    // seconds while no reply has come.
    auto *timer = mScreen->findChild<NetworkConfigurationController *>()->findChild<QTimer *>(
        ModelTimings::FAIL_SAFE_TIMER_NAME);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    // Firing the timer reports once that the device cannot be reached, yet the screen keeps
    // waiting and Cancel still finishes it.
    ScriptedSpeaker::expire(timer);
    QCOMPARE(cantTalk.count(), 1);
    QVERIFY(!automatic()->isEnabled()); // still waiting
    QVERIFY(!button("Save")->isEnabled());
    QTest::mouseClick(button("Cancel"), Qt::LeftButton);
    QCOMPARE(done.count(), 1);
    mScreen->stateExited();
    // Leaving the state does not report a second time.
    QCOMPARE(cantTalk.count(), 1);
}

void tst_AdvancedConfigurationWidget::keys()
{
    SwooshWidget *frame = mBench->swoosh();
    QPushButton *footer1 = frame->getSwooshPushButton_1();
    QPushButton *footer3 = frame->getSwooshPushButton_3();
    mBench->plugIn();
    mScreen->stateEntered();
    // Waiting: Save and Reset disabled, the focus stays on footer button 1.
    footer1->setFocus(Qt::OtherFocusReason);
    // While waiting, nothing on the screen can take the focus, so Backtab leaves it on footer
    // button 1.
    QTest::keyClick(footer1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), footer1);
    mScreen->stateExited();
    // Static without a gateway, so Save is disabled and Backtab from the footer lands on Reset
    // instead.
    enter(false, QStringLiteral("10.0.0.5"), QStringLiteral("255.0.0.0"), QString());

    QTest::keyClick(footer1, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button("Reset")); // Save disabled
    // The view is scrolled to the bottom first, so the value 0 afterwards proves that Tab into the
    // screen scrolled back to the automatic button at the top.
    scrollBar()->setValue(scrollBar()->maximum());
    QVERIFY(scrollBar()->maximum() > 0);
    footer3->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(footer3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), automatic());
    // An underline marks the radio button that has the focus.
    QVERIFY(automatic()->font().underline());
    QCOMPARE(scrollBar()->value(), 0);

    // Backtab on Cancel: to the port field at the bottom in static mode.
    button("Cancel")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button("Cancel"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), field(6));
    QCOMPARE(scrollBar()->value(), scrollBar()->maximum());

    // Return in a field saves only when ready.
    QSignalSpy done(mScreen, &AdvancedConfigurationWidget::done);
    QTest::keyClick(field(0), Qt::Key_Return);
    // The gateway is still missing, so Return does not press Save.
    QVERIFY(!button("Save")->isDown());
    setField(2, QStringLiteral("10.0.0.1"));
    QTest::keyClick(field(2), Qt::Key_Return);
    // done is not emitted during the key press itself, so the spy waits for it.
    QVERIFY(done.wait(TestWaits::EVENT_MS));

    // In automatic mode Backtab on Cancel goes to the static button, at the top; Return on the checked
    // automatic button saves.
    automatic()->click();
    button("Cancel")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(button("Cancel"), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), manual());
    QCOMPARE(scrollBar()->value(), 0);
    QTest::keyClick(manual(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), automatic());
    QTest::keyClick(automatic(), Qt::Key_Return);
    QVERIFY(done.wait(TestWaits::EVENT_MS));
    QCOMPARE(done.count(), 2);
}

void tst_AdvancedConfigurationWidget::languageChange()
{
    // The gateway shows the marker and the mask is typed, and the focus sits on the IP field so
    // the marker field is not emptied by a focus-in.
    enter(false, QStringLiteral("10.0.0.5"), QString(), QString());
    setField(1, QStringLiteral("255.0.0.0"));
    field(0)->setFocus(Qt::OtherFocusReason);
    QString marker = REQUIRED;
    // Two languages in a row prove the marker already translated once is swapped for the next one,
    // not only the bare id.
    for (const QString &language : {QStringLiteral("de"), QStringLiteral("ja")}) {
        FakeTranslator catalogue;
        catalogue.add(QStringLiteral("QObject"), QStringLiteral("00074"), language + " required");
        catalogue.add(QStringLiteral("AdvancedConfigurationWidget"), QStringLiteral("00075"),
                      language + " invalid");
        catalogue.add(QStringLiteral("AdvancedConfigurationWidget"), QStringLiteral("00066"),
                      language + " Save");
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(field(2)->text(), language + " required");
        QCOMPARE(field(1)->text(), QStringLiteral("255.0.0.0"));
        QCOMPARE(button("Save")->text(), language + " Save");
        QCOMPARE(mScreen->findChild<QLabel *>("AC_Label_Error7")->text(), language + " invalid");
        // The gateway field holds the new marker text, which is still taken as empty, so Save
        // stays disabled.
        QVERIFY(!button("Save")->isEnabled()); // the new marker still counts as empty
        // Removed before the next round, so only one catalogue answers at a time.
        QCoreApplication::removeTranslator(&catalogue);
    }
}

void tst_AdvancedConfigurationWidget::copesWithoutModelOrFrame()
{
    // With no swoosh frame and no profile model, the screen must still answer keys and clicks
    // without a footer or model.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    // Parented to the bench's window, so deleting the bench in cleanup removes this screen too.
    auto *bare = new AdvancedConfigurationWidget(mBench->window());
    bare->show();
    QSignalSpy done(bare, &AdvancedConfigurationWidget::done);
    MessageCapture capture;
    bare->stateEntered();
    auto *radio = bare->findChild<QRadioButton *>("AC_RadioButton_AutoIp");
    QTest::keyClick(radio, Qt::Key_Backtab); // no footer
    QTest::mouseClick(bare->findChild<QPushButton *>("AC_PushButton_Cancel"), Qt::LeftButton);
    // Reset and Save are called by slot name because their buttons are disabled while the screen
    // waits.
    QVERIFY(QMetaObject::invokeMethod(bare, "on_AC_PushButton_Reset_clicked"));
    QVERIFY(QMetaObject::invokeMethod(bare, "on_AC_PushButton_Save_clicked"));
    bare->stateExited();
    // At least the Cancel click finishes the screen. The model-less calls must also have logged
    // the null-model warning.
    QVERIFY(done.count() >= 1);
    QVERIFY(capture.warnings().join('\n').contains(QStringLiteral("called with null model!")));

    // The bench's own screen, built before the frame was cleared, still saves the automatic
    // setting to the model.
    enter(true);
    QTest::mouseClick(button("Save"), Qt::LeftButton);
    QVERIFY(heldConfiguration().dhcpOn);
}

QTEST_MAIN(tst_AdvancedConfigurationWidget)
#include "tst_AdvancedConfigurationWidget.moc"
