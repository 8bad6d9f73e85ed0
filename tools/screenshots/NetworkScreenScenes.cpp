// The network selection, manual entry and advanced IP configuration screens in the states worth seeing:
// passwords shown and hidden, the caps-lock hint, the security list opened, automatic and static settings
// with an error row.
#include "AdvancedConfigurationWidget.h"
#include "CapsLockState.h"
#include "ManualNetworkSetupWidget.h"
#include "NetworkScreenData.h"
#include "NetworkSetupWidget.h"
#include "ScreenshotStage.h"
#include "TilsoComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
// Layouts and pop-ups settle in the event loop before the picture is taken.
bool saved(ScreenshotStage &stage, const QString &name, const QList<QWidget *> &popups = {})
{
    // The popups are passed on to save() for pictures that must include windows outside the
    // screen, such as an open list.
    ScreenshotStage::settle();
    return stage.save(name, popups);
}

bool networkSelection(ScreenshotStage &stage)
{
    // Each scene builds its own scripted speaker and deletes its screen before returning, while
    // that data still exists.
    NetworkScreenData data;
    NetworkSetupWidget *screen = data.showNetworkSelection(stage);
    auto *list = screen->findChild<TilsoComboBox *>("NS_ComboBox_NetworkList_2");
    auto *password = screen->findChild<QLineEdit *>("NS_LineEdit_Password");

    // The row is chosen directly rather than through the open list; findText() gives -1 for an
    // unknown name, which leaves no row selected.
    list->setCurrentIndex(list->findText(QStringLiteral("Old router")));
    CapsLockState::setOverride(CapsLockState::Override::ForceOn);
    NetworkScreenData::type(password, QStringLiteral("A1B2C3D4E5"));
    // Caps Lock is forced only while typing and is unset before the picture, so no later scene
    // inherits the override.
    CapsLockState::setOverride(CapsLockState::Override::Unset);
    bool ok = saved(stage, QStringLiteral("network-selection-wep-caps"));

    list->setCurrentIndex(list->findText(QStringLiteral("Cafe guests")));
    // Focus moves off the password field for the second picture.
    list->setFocus(Qt::OtherFocusReason);
    ok &= saved(stage, QStringLiteral("network-selection-open"));
    delete screen;
    return ok;
}

bool manualEntry(ScreenshotStage &stage)
{
    NetworkScreenData data;
    ManualNetworkSetupWidget *screen = data.showManualEntry(stage);
    auto *security = screen->findChild<QComboBox *>("MN_ComboBox_SecurityType");
    NetworkScreenData::type(screen->findChild<QLineEdit *>("MN_LineEdit_NetworkName"),
                            QStringLiteral("Attic"));
    security->setCurrentIndex(5);
    CapsLockState::setOverride(CapsLockState::Override::ForceOn);
    NetworkScreenData::type(screen->findChild<QLineEdit *>("MN_LineEdit_Password"),
                            QStringLiteral("CORRECT HORSE"));
    CapsLockState::setOverride(CapsLockState::Override::Unset);
    bool ok = saved(stage, QStringLiteral("manual-entry"));

    security->setFocus(Qt::OtherFocusReason);
    // The pop-up needs a settle to appear before row 2 is made current; the view's window is
    // passed to save() because a combo box pop-up is a separate top-level window.
    security->showPopup();
    ScreenshotStage::settle();
    security->view()->setCurrentIndex(security->model()->index(2, 0));
    ok &= saved(stage, QStringLiteral("manual-security-list"), {security->view()->window()});
    security->hidePopup();
    // After the list is hidden, the first security type is selected for a last picture of the
    // entry form.
    security->setCurrentIndex(0);
    ScreenshotStage::settle();
    ok &= saved(stage, QStringLiteral("manual-entry-none"));
    delete screen;
    return ok;
}

bool advancedSettings(ScreenshotStage &stage)
{
    NetworkScreenData data;
    AdvancedConfigurationWidget *screen = data.showAdvancedSettings(stage, true);
    bool ok = saved(stage, QStringLiteral("advanced-automatic"));
    // The same data serves both screens: the second showAdvancedSettings() call switches the reply
    // to DHCP off and clears the cached configuration.
    delete screen;

    screen = data.showAdvancedSettings(stage, false);
    auto *address = screen->findChild<QLineEdit *>("AC_LineEdit_IpAddress");
    // selectAll() makes the typing replace the address, giving one whose last part exceeds 255;
    // the DNS field is not selected, so " x" is added after its existing text.
    address->selectAll();
    NetworkScreenData::type(address, QStringLiteral("192.168.1.300"));
    NetworkScreenData::type(screen->findChild<QLineEdit *>("AC_LineEdit_DnsServer1"), QStringLiteral(" x"));
    // Save is clicked with the mouse so that the errors appear in the next picture.
    QTest::mouseClick(screen->findChild<QPushButton *>("AC_PushButton_Save"), Qt::LeftButton);
    ok &= saved(stage, QStringLiteral("advanced-static-errors"));
    auto *gateway = screen->findChild<QLineEdit *>("AC_LineEdit_GatewayIp");
    // Selecting all and pressing Backspace empties the gateway field.
    gateway->selectAll();
    QTest::keyClick(gateway, Qt::Key_Backspace);
    // Focus goes to the proxy port, and the data area scrolls to its end for the picture of the
    // form's bottom.
    screen->findChild<QLineEdit *>("AC_LineEdit_ProxyPort")->setFocus(Qt::OtherFocusReason);
    QScrollBar *bar = screen->findChild<QScrollArea *>("AC_ScrollArea_Data")->verticalScrollBar();
    bar->setValue(bar->maximum());
    ok &= saved(stage, QStringLiteral("advanced-static-bottom"));
    delete screen;
    return ok;
}

const ScreenshotScene networkScene(10, "network selection", networkSelection);
const ScreenshotScene manualScene(11, "manual entry", manualEntry);
const ScreenshotScene advancedScene(12, "advanced settings", advancedSettings);
} // namespace
