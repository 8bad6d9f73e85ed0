// The setup area: the speaker plugged in, the network selection screen with its list open, the manual
// entry screen with its security list open, the advanced IP settings from the File menu, and Connect:
// the connection progress page, a cancel, an attempt the speaker cannot complete (the unable-to-connect
// page) and one that succeeds.
#include "CapsLockState.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionStatusPoller.h"
#include "ModelTimings.h"
#include "ScreenshotStage.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
// The user clicks a list box open (and leaves it open), or clicks it open and then clicks one of its rows.
void openList(QComboBox *list)
{
    QTest::mouseClick(list, Qt::LeftButton);
    ScreenshotStage::settle();
}

void chooseFromList(QComboBox *list, int index)
{
    openList(list);
    // The open list ignores a release for the double-click interval after the click that opened it, unless
    // the mouse has moved away meanwhile, a move that the window system may deliver late: wait that out.
    ScreenshotStage::settle(QApplication::doubleClickInterval());
    QAbstractItemView *view = list->view();
    const QModelIndex row = list->model()->index(index, 0);
    view->scrollTo(row);
    const QPoint at = view->visualRect(row).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    ScreenshotStage::settle();
}

void chooseFromList(QComboBox *list, const QString &text)
{
    chooseFromList(list, list->findText(text));
}

// Caps Lock is on while the user types the password: the screen shows its hint.
void typePassword(QLineEdit *field, const QString &text)
{
    CapsLockState::setOverride(CapsLockState::Override::ForceOn);
    ScreenshotStage::type(field, text);
    CapsLockState::setOverride(CapsLockState::Override::Unset);
}

// The connection poll comes due: the speaker reports its state.
void pollConnection(ScreenshotStage &stage)
{
    auto *page = stage.find<ConnectionProgressWidget>("ConnectionProgressWidget");
    ScreenshotStage::tick(page->getConnectionStatusPoller().data(), ModelTimings::POLL_TIMER_NAME);
    ScreenshotStage::settle();
}

bool networkSelection(ScreenshotStage &stage)
{
    // The speaker is plugged in: the plug-in page closes and the screen reads the speaker's networks.
    stage.answers().plugIn();
    bool ok = stage.waitForDialog("NoDialog") && stage.waitForScreen("NetworkSetup") &&
              stage.save(QStringLiteral("network-selection"));
    auto *list = stage.find<TilsoComboBox>("NS_ComboBox_NetworkList_2");
    openList(list);
    ok = ok && stage.save(QStringLiteral("network-list"));
    QTest::keyClick(list->view(), Qt::Key_Escape);
    chooseFromList(list, QStringLiteral("Old router"));
    typePassword(stage.find<QLineEdit>("NS_LineEdit_Password"), QStringLiteral("A1B2C3D4E5"));
    ok = ok && stage.save(QStringLiteral("network-selection-password"));
    return ok;
}

// "Other..." (the list's last row) chosen: the manual entry screen, its security list opened, then the
// advanced IP settings from the File menu, automatic and then static with a wrong address, cancelled twice
// back to the network selection screen.
bool manualAndAdvanced(ScreenshotStage &stage)
{
    auto *networks = stage.find<TilsoComboBox>("NS_ComboBox_NetworkList_2");
    chooseFromList(networks, networks->count() - 1);
    bool ok = stage.waitForScreen("ManualNetworkSetup");
    ScreenshotStage::type(stage.find<QLineEdit>("MN_LineEdit_NetworkName"), QStringLiteral("Attic"));
    auto *security = stage.find<QComboBox>("MN_ComboBox_SecurityType");
    openList(security);
    ok = ok && stage.save(QStringLiteral("manual-security-list"));
    QTest::keyClick(security->view(), Qt::Key_Escape);
    chooseFromList(security, 5);
    typePassword(stage.find<QLineEdit>("MN_LineEdit_Password"), QStringLiteral("CORRECT HORSE"));
    ok = ok && stage.save(QStringLiteral("manual-entry"));

    stage.openMenu(0);
    ok = ok && stage.save(QStringLiteral("menu-file"));
    QTest::keyClick(stage.mainWindow()->menuBar()->actions().at(0)->menu(), Qt::Key_Escape);
    stage.chooseFromMenu(0, 0);
    ok = ok && stage.waitForScreen("AdvancedConfigurationFromManualSetup") &&
         stage.save(QStringLiteral("advanced-automatic"));
    ScreenshotStage::click(stage.find<QRadioButton>("AC_RadioButton_StaticIp"));
    auto *address = stage.find<QLineEdit>("AC_LineEdit_IpAddress");
    address->selectAll();
    ScreenshotStage::type(address, QStringLiteral("192.168.1.300"));
    ScreenshotStage::type(stage.find<QLineEdit>("AC_LineEdit_DnsServer1"), QStringLiteral(" x"));
    ScreenshotStage::click(stage.find<QPushButton>("AC_PushButton_Save"));
    ScreenshotStage::settle();
    ok = ok && stage.save(QStringLiteral("advanced-static-errors"));
    stage.find<QLineEdit>("AC_LineEdit_ProxyPort")->setFocus(Qt::OtherFocusReason);
    QScrollBar *bar = stage.find<QScrollArea>("AC_ScrollArea_Data")->verticalScrollBar();
    bar->setValue(bar->maximum());
    ScreenshotStage::settle();
    ok = ok && stage.save(QStringLiteral("advanced-static-bottom"));
    ScreenshotStage::click(stage.find<QPushButton>("AC_PushButton_Cancel"));
    ok = ok && stage.waitForScreen("ManualNetworkSetup");
    ScreenshotStage::click(stage.find<QPushButton>("MN_PushButton_Cancel"));
    return ok && stage.waitForScreen("NetworkSetup");
}

// Connect, three times: cancelled while connecting, refused by the network (unable to connect, back to the
// screen), and joined (the setup-complete screen).
bool connecting(ScreenshotStage &stage)
{
    auto *list = stage.find<TilsoComboBox>("NS_ComboBox_NetworkList_2");
    auto *connect = stage.find<QPushButton>("NS_PushButton_3");
    chooseFromList(list, QStringLiteral("Home"));
    ScreenshotStage::type(stage.find<QLineEdit>("NS_LineEdit_Password"), QStringLiteral("correct horse"));
    ScreenshotStage::click(connect);
    bool ok =
        stage.waitForDialog("ConnectionProgressState") && stage.save(QStringLiteral("connection-progress"));
    pollConnection(stage);
    ScreenshotStage::click(stage.find<QPushButton>("CP_PushButton_Cancel"));
    ScreenshotStage::settle();
    ok = ok && stage.save(QStringLiteral("connection-cancelling"));
    stage.answers().setValue(QStringLiteral("GetWifiSts"), QStringLiteral("disconnected"));
    pollConnection(stage);
    ok = ok && stage.waitForDialog("NoDialog") && stage.waitForScreen("NetworkSetup");

    stage.answers().setValue(QStringLiteral("GetWifiSts"), QStringLiteral("connecting"));
    ScreenshotStage::type(stage.find<QLineEdit>("NS_LineEdit_Password"), QStringLiteral("correct horse"));
    ScreenshotStage::click(connect);
    ok = ok && stage.waitForDialog("ConnectionProgressState");
    stage.answers().setValue(QStringLiteral("GetWifiSts"), QStringLiteral("disconnected"));
    pollConnection(stage);
    ok = ok && stage.waitForDialog("ConnectionTimedOut") && stage.save(QStringLiteral("unable-to-connect"));
    ScreenshotStage::click(stage.find<QPushButton>("TO_PushButton_Close"));
    ok = ok && stage.waitForDialog("NoDialog") && stage.waitForScreen("NetworkSetup");

    stage.answers().setValue(QStringLiteral("GetWifiSts"), QStringLiteral("connected"));
    ScreenshotStage::type(stage.find<QLineEdit>("NS_LineEdit_Password"), QStringLiteral("correct horse"));
    ScreenshotStage::click(connect);
    return ok && stage.waitForScreen("ConfirmedConnection");
}

const ScreenshotScene networkScene(20, "network selection", networkSelection);
const ScreenshotScene manualScene(21, "manual entry and advanced settings", manualAndAdvanced);
const ScreenshotScene connectScene(22, "connecting", connecting);
} // namespace
