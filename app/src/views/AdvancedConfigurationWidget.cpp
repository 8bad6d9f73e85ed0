/*
 * Edits the speaker's network settings: automatic (DHCP) or static addressing, three required
 * static addresses, two DNS servers, and a proxy server and port. Activation clears the form,
 * disables its inputs and asks the network configuration controller for the current configuration;
 * getNetworkConfigComplete fills the fields from it and enables the inputs. Under static
 * addressing, an empty required field shows the translated required marker, which is removed on
 * focus or when switching to automatic. Save checks the fields into mNetConfig, and only when
 * every check passes hands it to the Wi-Fi profile controller and emits done.
 */
#include "AdvancedConfigurationWidget.h"

#include "FocusRing.h"
#include "FormSetup.h"
#include "LabelColumn.h"
#include "MainStyleSheet.h"
#include "NetworkConfigurationController.h"
#include "PortValidator.h"
#include "PrintableTextValidator.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "ScreenTitles.h"
#include "StyleSheets.h"
#include "SwooshFooterChain.h"
#include "TranslationContexts.h"
#include "WifiProfileController.h"
#include "ui_AdvancedConfigurationWidget.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUrl>

namespace {
constexpr char CONTEXT[] = "AdvancedConfigurationWidget";
// The range for the proxy port field's validator: every non-zero TCP port number.
constexpr int MIN_PORT = 1;
constexpr int MAX_PORT = 65535;
// The label column widens into the room that the rows leave beside the fields' frames and the radio
// buttons (both 396 px) after the gap: the data area's 643 px less its 13 px scroll bar.
constexpr int LABEL_GAP = 2;
// This works out to 232 px.
constexpr int LABEL_COLUMN_WIDEST = 643 - 13 - LABEL_GAP - 396;

bool isAddress(const QString &text)
{
    QHostAddress address;
    // Accepts any text QHostAddress parses, IPv4 or IPv6.
    return address.setAddress(text);
}

// An address as the speaker is to get it. The parser also takes short forms ("192.168.1"), leading zeros
// and blanks, so an IPv4 address passes only when it reads back as typed; an IPv6 address passes as parsed.
bool isCanonicalAddress(const QString &text, QHostAddress &address)
{
    if (!address.setAddress(text)) {
        return false;
    }
    // A short form or one with leading zeros parses, but its text form differs from what was
    // typed, so it fails; an IPv6 text passes whenever it parses.
    return address.protocol() != QAbstractSocket::IPv4Protocol || address.toString() == text;
}

bool isIpv4(const QHostAddress &address)
{
    return address.protocol() == QAbstractSocket::IPv4Protocol;
}

// An IPv4 mask is a run of ones followed by zeros.
bool isContiguousMask(const QHostAddress &mask)
{
    const quint32 zeros = ~mask.toIPv4Address();
    return (zeros & (zeros + 1)) == 0;
}

bool hasBlank(const QString &text)
{
    for (const QChar character : text) {
        if (character.isSpace()) {
            return true;
        }
    }
    return false;
}

// An address, or a host name or other text that reads as a valid URL; never with a blank inside.
bool isServer(const QString &text)
{
    // A blank anywhere, as in "my server", fails before any parsing.
    if (hasBlank(text)) {
        return false;
    }
    if (isAddress(text)) {
        return true;
    }
    QUrl url;
    url.setUrl(text);
    return url.isValid();
}

// The port as the number it is ("+80" and "080" are 80); a text that is no number gives no port.
QString portNumber(const QString &text)
{
    bool number = false;
    const int port = text.toInt(&number);
    return number ? QString::number(port) : QString();
}
} // namespace

AdvancedConfigurationWidget::AdvancedConfigurationWidget(QWidget *parent)
    : QWidget(parent), ui(setUpForm<Ui::AdvancedConfigurationWidget>(this)),
      mWifiProfileController(new WifiProfileController(this)),
      mNetworkConfigurationController(new NetworkConfigurationController(this))
{
    MainStyleSheet::applyTo(this);
    const QList<QWidget *> radios = {ui->AC_RadioButton_AutoIp, ui->AC_RadioButton_StaticIp};
    QList<QWidget *> inputs = radios;
    // The focus is shown through the frames registered with mFocus below, so the platform's focus
    // rectangle is switched off.
    for (QLineEdit *field : fields()) {
        inputs.append(field);
    }
    for (QWidget *input : inputs) {
        input->setAttribute(Qt::WA_MacShowFocusRect, false);
    }

    // A completed request fills the form; an expired fail-safe timer is passed on as
    // sigCantTalkToDevice.
    connect(mNetworkConfigurationController, &NetworkConfigurationController::sigGetNetConfigComplete, this,
            &AdvancedConfigurationWidget::getNetworkConfigComplete);
    connect(mNetworkConfigurationController, &NetworkConfigurationController::sigFailSafeTimerExpired, this,
            &AdvancedConfigurationWidget::sigCantTalkToDevice);

    const QList<QWidget *> controls =
        inputs + QList<QWidget *>{ui->AC_PushButton_Cancel, ui->AC_PushButton_Reset, ui->AC_PushButton_Save};
    // Every control's events go through eventFilter, and each control takes the focus by Tab and
    // by click.
    for (QWidget *widget : controls) {
        widget->installEventFilter(this);
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    ui->AC_ScrollArea_Data->installEventFilter(this);
    // The scroll area takes the focus only by click, and handleFocusIn passes that focus on to a
    // field.
    ui->AC_ScrollArea_Data->setFocusPolicy(Qt::ClickFocus);
    for (QLineEdit *field : fields()) {
        // The proxy port gets the port validator instead of the printable-text one.
        if (field != ui->AC_LineEdit_ProxyPort) {
            field->setValidator(new PrintableTextValidator(field));
        }
    }
    ui->AC_LineEdit_ProxyPort->setValidator(new PortValidator(MIN_PORT, MAX_PORT, ui->AC_LineEdit_ProxyPort));

    const QList<QFrame *> fieldFrames = {
        ui->AC_Frame_IpAddress,  ui->AC_Frame_SubnetAddress, ui->AC_Frame_GatewayIp, ui->AC_Frame_DnsServer1,
        ui->AC_Frame_DnsServer2, ui->AC_Frame_ProxyServer,   ui->AC_Frame_ProxyPort};
    // fields() and fieldFrames pair up by index, so both lists must keep the same order.
    for (int i = 0; i < fieldFrames.size(); ++i) {
        mFocus.addInput(fields().at(i), fieldFrames.at(i));
    }
    mFocus.addUnderlined(ui->AC_RadioButton_AutoIp);
    mFocus.addUnderlined(ui->AC_RadioButton_StaticIp);
    mFocus.addButton(ui->AC_PushButton_Cancel, ui->AC_Frame_Cancel);
    mFocus.addButton(ui->AC_PushButton_Reset, ui->AC_Frame_Reset);
    mFocus.addButton(ui->AC_PushButton_Save, ui->AC_Frame_Save);
    mFocus.setPrimaryButton(ui->AC_PushButton_Save, ui->AC_Frame_Save);

    // The eight labels share one column, as wide as the widest text needs in the language shown, so that
    // none loses its start; the error texts start where the fields do.
    auto *labels = new LabelColumn(LABEL_COLUMN_WIDEST, LABEL_GAP, this);
    for (QLabel *label : {ui->AC_Label_Dhcp, ui->AC_Label_IpAddress, ui->AC_Label_SubnetAddress,
                          ui->AC_Label_GatewayIp, ui->AC_Label_DnsServer1, ui->AC_Label_DnsServer2,
                          ui->AC_Label_ProxyServer, ui->AC_Label_ProxyPort}) {
        labels->addLabel(label);
    }
    // The seven error rows are indented by the column's width, so their texts start where the
    // fields do.
    for (QFrame *row : {ui->AC_Frame_Error1, ui->AC_Frame_Error2, ui->AC_Frame_Error3, ui->AC_Frame_Error4,
                        ui->AC_Frame_Error5, ui->AC_Frame_Error6, ui->AC_Frame_Error7}) {
        labels->addIndent(row);
    }

    // No translator is installed while the screens are built: the form's texts are still the ids.
    mTitleId = ScreenTitles::ADVANCED_CONFIGURATION;
    mTexts.add({ui->AC_Label_Instructions,   ui->AC_Label_Dhcp,       ui->AC_RadioButton_AutoIp,
                ui->AC_RadioButton_StaticIp, ui->AC_Label_IpAddress,  ui->AC_Label_SubnetAddress,
                ui->AC_Label_GatewayIp,      ui->AC_Label_DnsServer1, ui->AC_Label_DnsServer2,
                ui->AC_Label_ProxyServer,    ui->AC_Label_ProxyPort,  ui->AC_PushButton_Cancel,
                ui->AC_PushButton_Reset,     ui->AC_PushButton_Save,  ui->AC_Label_Error1,
                ui->AC_Label_Error2,         ui->AC_Label_Error3,     ui->AC_Label_Error4,
                ui->AC_Label_Error5,         ui->AC_Label_Error6,     ui->AC_Label_Error7});
    // Until the first language change, mRequired holds the marker's id; changeEvent replaces it
    // with the translation.
    mRequired = ScreenFieldStrings::REQUIRED;
}

AdvancedConfigurationWidget::~AdvancedConfigurationWidget()
{
    delete ui;
}

QList<QLineEdit *> AdvancedConfigurationWidget::fields() const
{
    // The order matters: the first three are the required fields, and the constructor pairs each
    // field with its frame by index.
    return {ui->AC_LineEdit_IpAddress,  ui->AC_LineEdit_SubnetAddress, ui->AC_LineEdit_GatewayIp,
            ui->AC_LineEdit_DnsServer1, ui->AC_LineEdit_DnsServer2,    ui->AC_LineEdit_ProxyServer,
            ui->AC_LineEdit_ProxyPort};
}

QList<QLineEdit *> AdvancedConfigurationWidget::requiredFields() const
{
    // This is the same order as the ipAddress, subnetMask and gateway values used in
    // getNetworkConfigComplete.
    return {ui->AC_LineEdit_IpAddress, ui->AC_LineEdit_SubnetAddress, ui->AC_LineEdit_GatewayIp};
}

bool AdvancedConfigurationWidget::isRequiredField(const QObject *object) const
{
    for (QLineEdit *field : requiredFields()) {
        if (field == object) {
            return true;
        }
    }
    return false;
}

void AdvancedConfigurationWidget::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    mWifiProfileController->setWifiProfileModel(model);
    mNetworkConfigurationController->setWifiProfileModel(model);
}

void AdvancedConfigurationWidget::stateEntered()
{
    mActive = true;
    activateWidget();
}

void AdvancedConfigurationWidget::stateExited()
{
    deactivateWidget();
    mActive = false;
}

void AdvancedConfigurationWidget::activateWidget()
{
    if (!mActive) {
        return;
    }
    hideErrorFields();
    // Tab order: footer button 3, the two radio buttons, the seven fields, Cancel, Reset and Save,
    // then footer buttons 1 and 2.
    QList<QWidget *> ring = {SwooshFooterChain::button(3), ui->AC_RadioButton_AutoIp,
                             ui->AC_RadioButton_StaticIp};
    for (QLineEdit *field : fields()) {
        ring.append(field);
    }
    ring << ui->AC_PushButton_Cancel << ui->AC_PushButton_Reset << ui->AC_PushButton_Save
         << SwooshFooterChain::button(1) << SwooshFooterChain::button(2);
    FocusRing tabOrder;
    tabOrder.setWidgets(ring);
    tabOrder.applyTabOrder();
    SwooshFooterChain::attach(this);
    ui->AC_RadioButton_AutoIp->setFocus(Qt::OtherFocusReason);
    mFocus.showFrames();
    // Clearing and disabling come before the request, because its completion, which may run inside
    // the call, fills and enables the form.
    resetUI();
    enableUiInput(false);
    // A configuration the model holds arrives before this returns.
    mNetworkConfigurationController->getNetworkConfiguration();
    ui->AC_ScrollArea_Data->verticalScrollBar()->setSliderPosition(0);
}

void AdvancedConfigurationWidget::deactivateWidget()
{
    SwooshFooterChain::detach(this);
    // Focus is remembered and the controllers are reset only while the page is active.
    if (mActive) {
        mFocus.rememberFocus(this);
        mNetworkConfigurationController->resetController();
        mWifiProfileController->resetController();
    }
}

void AdvancedConfigurationWidget::resumeWidget()
{
    if (!mActive) {
        return;
    }
    SwooshFooterChain::attach(this);
    // The edits stay; a configuration request that the page cut short is asked again (the inputs wait
    // for it).
    if (!ui->AC_RadioButton_AutoIp->isEnabled()) {
        mNetworkConfigurationController->getNetworkConfiguration();
    }
    mFocus.restoreFocus(ui->AC_RadioButton_AutoIp);
}

void AdvancedConfigurationWidget::resetUI()
{
    for (QLineEdit *field : fields()) {
        field->clear();
    }
    // Once a configuration has arrived, the checked one of the two exclusive buttons stays checked.
    ui->AC_RadioButton_AutoIp->setChecked(false);
    ui->AC_RadioButton_StaticIp->setChecked(false);
    // enableUiInput does not touch Save, so it stays disabled here.
    ui->AC_PushButton_Save->setEnabled(false);
    ui->AC_RadioButton_AutoIp->setFocus(Qt::OtherFocusReason);
}

void AdvancedConfigurationWidget::enableUiInput(bool enabled)
{
    ui->AC_RadioButton_AutoIp->setEnabled(enabled);
    ui->AC_RadioButton_StaticIp->setEnabled(enabled);
    for (QLineEdit *field : fields()) {
        field->setEnabled(enabled);
    }
    // Cancel and Save are left as they are.
    ui->AC_PushButton_Reset->setEnabled(enabled);
}

void AdvancedConfigurationWidget::hideErrorFields()
{
    for (QFrame *row : {ui->AC_Frame_Error1, ui->AC_Frame_Error2, ui->AC_Frame_Error3, ui->AC_Frame_Error4,
                        ui->AC_Frame_Error5, ui->AC_Frame_Error6, ui->AC_Frame_Error7}) {
        row->hide();
    }
}

void AdvancedConfigurationWidget::setFieldSheets(const QString &sheet)
{
    for (QLineEdit *field : fields()) {
        field->setStyleSheet(sheet);
    }
}

void AdvancedConfigurationWidget::showRequiredMarker(QLineEdit *field)
{
    field->setStyleSheet(StyleSheets::Darken_LineEdit_StyleSheet);
    field->setText(mRequired);
}

void AdvancedConfigurationWidget::getNetworkConfigComplete(MerrivoNetworkConfiguration &netConfig)
{
    enableUiInput(true);
    mNetConfig = netConfig;
    const bool dhcp = mNetConfig.dhcpOn;
    // Fields are dark under DHCP and light under static addressing.
    const QString &fieldSheet =
        dhcp ? StyleSheets::Darken_LineEdit_StyleSheet : StyleSheets::Lighten_LineEdit_StyleSheet;
    setFieldSheets(fieldSheet);
    // setChecked fires the toggled slots below, which set the sheets and markers and check
    // readiness.
    ui->AC_RadioButton_AutoIp->setChecked(dhcp);
    ui->AC_RadioButton_StaticIp->setChecked(!dhcp);
    const QString required[] = {mNetConfig.ipAddress, mNetConfig.subnetMask, mNetConfig.gateway};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *field = requiredFields().at(i);
        // Under static addressing an empty required value shows the marker; under DHCP the empty
        // text is shown as it is.
        if (required[i].isEmpty() && !dhcp) {
            showRequiredMarker(field);
        } else {
            // The switch to static settings above may have marked the still empty field: it now has text.
            field->setStyleSheet(fieldSheet);
            field->setText(required[i]);
        }
    }
    ui->AC_LineEdit_DnsServer1->setText(mNetConfig.dns1);
    ui->AC_LineEdit_DnsServer2->setText(mNetConfig.dns2);
    ui->AC_LineEdit_ProxyServer->setText(mNetConfig.proxyServer);
    ui->AC_LineEdit_ProxyPort->setText(mNetConfig.proxyPort);
    determineWhetherReadyToSave();
}

bool AdvancedConfigurationWidget::determineWhetherReadyToSave()
{
    // Automatic addressing needs no fields: all are disabled and the form counts as ready.
    if (ui->AC_RadioButton_AutoIp->isChecked()) {
        mFocus.showReady(true);
        for (QLineEdit *field : fields()) {
            field->setEnabled(false);
        }
        return true;
    }
    bool ready = true;
    for (QLineEdit *field : fields()) {
        field->setEnabled(true);
    }
    for (QLineEdit *field : requiredFields()) {
        ready &= !field->text().isEmpty() && field->text() != mRequired;
    }
    mFocus.showReady(ready);
    return ready;
}

void AdvancedConfigurationWidget::on_AC_RadioButton_AutoIp_toggled(bool active)
{
    // Switching to automatic darkens the fields and removes the marker texts, leaving real entries
    // in place.
    if (active) {
        setFieldSheets(StyleSheets::Darken_LineEdit_StyleSheet);
        for (QLineEdit *field : requiredFields()) {
            if (field->text() == mRequired) {
                field->clear();
            }
        }
    }
    // Runs for both the button that became checked and the one that became unchecked in each
    // switch.
    determineWhetherReadyToSave();
}

void AdvancedConfigurationWidget::on_AC_RadioButton_StaticIp_toggled(bool active)
{
    if (active) {
        // Switching to static lightens the fields and puts the marker in each empty required
        // field.
        setFieldSheets(StyleSheets::Lighten_LineEdit_StyleSheet);
        for (QLineEdit *field : requiredFields()) {
            if (field->text().isEmpty()) {
                showRequiredMarker(field);
            }
        }
    }
    determineWhetherReadyToSave();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_IpAddress_textEdited(const QString &)
{
    // textEdited fires only for user edits, not for setText, so loading a configuration does not
    // trigger this.
    determineWhetherReadyToSave();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_SubnetAddress_textEdited(const QString &)
{
    determineWhetherReadyToSave();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_GatewayIp_textEdited(const QString &)
{
    determineWhetherReadyToSave();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_DnsServer1_textEdited(const QString &)
{
    // The optional fields only refresh their tooltips; they play no part in readiness.
    updateToolTips();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_DnsServer2_textEdited(const QString &)
{
    updateToolTips();
}

void AdvancedConfigurationWidget::on_AC_LineEdit_ProxyServer_textEdited(const QString &)
{
    updateToolTips();
}

void AdvancedConfigurationWidget::updateToolTips()
{
    // One font's metrics serve all three fields.
    const QFontMetrics metrics(ui->AC_LineEdit_DnsServer1->font());
    for (QLineEdit *field :
         {ui->AC_LineEdit_DnsServer1, ui->AC_LineEdit_DnsServer2, ui->AC_LineEdit_ProxyServer}) {
        ScreenConventions::updateToolTip(field, metrics);
    }
}

bool AdvancedConfigurationWidget::checkRequiredAddress(QLineEdit *field, QFrame *errorRow, QString &member,
                                                       QHostAddress &address, const AddressRule &rule)
{
    // An empty field fails without touching its error row. A field still showing the marker is not
    // empty, so it fails to parse and shows its error.
    if (field->text().isEmpty()) {
        return false;
    }
    const QString text = field->text().trimmed();
    const bool valid = isCanonicalAddress(text, address) && (!rule || rule(address));
    errorRow->setVisible(!valid);
    // member changes only on success; a failed field leaves mNetConfig's previous value.
    if (valid) {
        member = text;
    }
    return valid;
}

bool AdvancedConfigurationWidget::checkOptionalServer(QLineEdit *field, QFrame *errorRow, QString &member)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty()) {
        return true; // the record keeps what it held
    }
    const bool valid = isServer(text);
    errorRow->setVisible(!valid);
    if (valid) {
        member = text;
    }
    return valid;
}

bool AdvancedConfigurationWidget::isNetworkConfigurationValid()
{
    if (ui->AC_RadioButton_AutoIp->isChecked()) {
        // Under DHCP no field is checked, and the other members keep what was loaded.
        mNetConfig.dhcpOn = true;
        return true;
    }
    mNetConfig.dhcpOn = false;
    // Each field's text is checked and stored without surrounding blanks.
    QHostAddress address;
    QHostAddress mask;
    QHostAddress gateway;
    const bool addressValid =
        checkRequiredAddress(ui->AC_LineEdit_IpAddress, ui->AC_Frame_Error1, mNetConfig.ipAddress, address);
    // The mask rule applies only to IPv4, whose ones must be contiguous.
    const bool maskValid = checkRequiredAddress(
        ui->AC_LineEdit_SubnetAddress, ui->AC_Frame_Error2, mNetConfig.subnetMask, mask,
        [](const QHostAddress &parsed) { return !isIpv4(parsed) || isContiguousMask(parsed); });
    // An IPv4 gateway lies inside the subnet of the address and mask.
    const bool gatewayValid = checkRequiredAddress(
        ui->AC_LineEdit_GatewayIp, ui->AC_Frame_Error3, mNetConfig.gateway, gateway,
        [&](const QHostAddress &parsed) {
            // The rule is waived unless the address and mask both passed and all three are IPv4;
            // the captured flags are set above, so this check must come after them.
            if (!addressValid || !maskValid || !isIpv4(address) || !isIpv4(mask) || !isIpv4(parsed)) {
                return true;
            }
            const quint32 bits = mask.toIPv4Address();
            return (parsed.toIPv4Address() & bits) == (address.toIPv4Address() & bits);
        });
    bool valid = addressValid && maskValid && gatewayValid;
    // &= does not short-circuit, so each optional field is still checked, and its error row
    // updated, after an earlier failure.
    valid &= checkOptionalServer(ui->AC_LineEdit_DnsServer1, ui->AC_Frame_Error4, mNetConfig.dns1);
    valid &= checkOptionalServer(ui->AC_LineEdit_DnsServer2, ui->AC_Frame_Error5, mNetConfig.dns2);
    const bool proxyGiven = !ui->AC_LineEdit_ProxyServer->text().trimmed().isEmpty();
    if (checkOptionalServer(ui->AC_LineEdit_ProxyServer, ui->AC_Frame_Error6, mNetConfig.proxyServer)) {
        // The port is stored only together with a proxy server; with none, the record keeps its
        // port, and a port text that is no number is stored empty.
        if (proxyGiven) {
            mNetConfig.proxyPort = portNumber(ui->AC_LineEdit_ProxyPort->text().trimmed());
        }
    } else {
        valid = false;
    }
    return valid;
}

void AdvancedConfigurationWidget::on_AC_PushButton_Save_clicked()
{
    // On failure the page stays open, showing the error rows that the checks made visible.
    if (!isNetworkConfigurationValid()) {
        return;
    }
    mWifiProfileController->saveNetworkConfiguration(mNetConfig);
    emit done();
}

void AdvancedConfigurationWidget::on_AC_PushButton_Cancel_clicked()
{
    // Leaves without saving; edits are dropped unchecked.
    emit done();
}

void AdvancedConfigurationWidget::on_AC_PushButton_Reset_clicked()
{
    resetAll();
}

void AdvancedConfigurationWidget::resetAll()
{
    // This follows the same clear, disable and request order as activation, with the controller
    // reset before the new request.
    hideErrorFields();
    resetUI();
    mNetworkConfigurationController->resetController();
    enableUiInput(false);
    mNetworkConfigurationController->getNetworkConfiguration();
}

void AdvancedConfigurationWidget::scrollDataArea(bool toBottom)
{
    ui->AC_ScrollArea_Data->verticalScrollBar()->triggerAction(toBottom ? QAbstractSlider::SliderToMaximum
                                                                        : QAbstractSlider::SliderToMinimum);
}

bool AdvancedConfigurationWidget::handleKeyPress(QObject *object, QKeyEvent *event)
{
    // Footer buttons have their own key handling.
    if (SwooshFooterChain::isFooterButton(object)) {
        return handleSwooshKeyPress(object, event);
    }
    // A key left unconsumed (false) takes the widget's normal path, such as Tab moving along the
    // tab order.
    const int key = event->key();
    const bool returnKey = ScreenConventions::isReturnOrEnter(event);
    QRadioButton *automatic = ui->AC_RadioButton_AutoIp;
    QRadioButton *manual = ui->AC_RadioButton_StaticIp;
    QPushButton *save = ui->AC_PushButton_Save;
    const auto clickSave = [save] {
        save->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return true;
    };
    const auto moveFocus = [](QWidget *target) {
        target->setFocus(Qt::OtherFocusReason);
        return true;
    };

    if (object == automatic) {
        if (key == Qt::Key_Tab) {
            return moveFocus(manual);
        }
        if (key == Qt::Key_Backtab) {
            // Without footer button 3, the && gives false and the key goes on.
            return SwooshFooterChain::button(3) && moveFocus(SwooshFooterChain::button(3));
        }
        if (returnKey) {
            // Return on an unchecked automatic button only checks it; the key is not consumed.
            if (!automatic->isChecked()) {
                automatic->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
                return false;
            }
            // When the button is already checked, readiness is refreshed (always true under DHCP)
            // and Save is clicked.
            determineWhetherReadyToSave();
            return clickSave();
        }
        return false;
    }
    if (object == manual) {
        if (key == Qt::Key_Backtab) {
            return moveFocus(automatic);
        }
        if (returnKey) {
            // Return saves only when static is checked and the required fields are filled;
            // otherwise it clicks the button, which checks it.
            if (manual->isChecked() && determineWhetherReadyToSave()) {
                return clickSave();
            }
            manual->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        }
        return false;
    }
    auto *field = qobject_cast<QLineEdit *>(object);
    if (field && fields().contains(field)) {
        // Return in a field saves only when the form is ready; other keys go to the field.
        return returnKey && determineWhetherReadyToSave() && clickSave();
    }
    if (object == ui->AC_PushButton_Cancel) {
        if (returnKey) {
            ui->AC_PushButton_Cancel->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        } else if (key == Qt::Key_Backtab) {
            // Under static addressing the fields are enabled, so Backtab goes to the proxy port at
            // the bottom; under DHCP they are disabled, so the focus jumps to the static button at
            // the top.
            if (manual->isChecked()) {
                scrollDataArea(true); // the key goes on to the proxy port field
                return false;
            }
            scrollDataArea(false);
            return moveFocus(manual);
        }
        return false;
    }
    if (object == ui->AC_PushButton_Reset && returnKey) {
        // Reset is clicked, but the key passes on unconsumed.
        ui->AC_PushButton_Reset->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return false;
    }
    if (object == save && returnKey) {
        return clickSave();
    }
    return false;
}

bool AdvancedConfigurationWidget::handleSwooshKeyPress(QObject *object, QKeyEvent *event)
{
    const bool consumed = SwooshFooterChain::handleKeyPress(object, event, ui->AC_RadioButton_AutoIp,
                                                            ui->AC_PushButton_Save, ui->AC_PushButton_Reset);
    // Tab from footer button 3 enters the form at its top, so the data area scrolls there.
    if (consumed && object == SwooshFooterChain::button(3) && event->key() == Qt::Key_Tab) {
        scrollDataArea(false);
    }
    return consumed;
}

QPointer<QObject> &AdvancedConfigurationWidget::previousInFocusObject()
{
    // Being function-static, it is shared by every instance; as a QPointer, it becomes null if the
    // object it points to is destroyed.
    static QPointer<QObject> previous;
    return previous;
}

bool AdvancedConfigurationWidget::handleFocusIn(QObject *object)
{
    // The first focus-in ever seen goes to the automatic button instead, and is consumed.
    static bool forceFirstInFocus = false;
    // The flag is function-static, so only the first focus-in seen by any instance is redirected.
    if (!forceFirstInFocus) {
        forceFirstInFocus = true;
        ui->AC_RadioButton_AutoIp->setFocus(Qt::OtherFocusReason);
        mFocus.focusChanged(ui->AC_RadioButton_AutoIp, true);
        return true;
    }
    if (object == ui->AC_ScrollArea_Data) {
        // A click on the data area passes the focus on (a disabled field does not take it).
        QLineEdit *next = previousInFocusObject() == ui->AC_LineEdit_IpAddress ? ui->AC_LineEdit_SubnetAddress
                                                                               : ui->AC_LineEdit_IpAddress;
        // Example: just after the IP field lost the focus, a click on the area focuses the subnet
        // field; after any other widget, it focuses the IP field.
        next->setFocus(Qt::OtherFocusReason);
    } else if (isRequiredField(object)) {
        auto *field = static_cast<QLineEdit *>(object);
        // The marker is cleared and the field lightened, ready for typing.
        if (field->text() == mRequired) {
            field->setStyleSheet(StyleSheets::Lighten_LineEdit_StyleSheet);
            field->clear();
        }
    }
    // The frame highlight follows the focus; the event itself is not consumed.
    mFocus.focusChanged(object, true);
    return false;
}

void AdvancedConfigurationWidget::handleFocusOut(QObject *object)
{
    if (isRequiredField(object)) {
        auto *field = static_cast<QLineEdit *>(object);
        // Only under static addressing does an emptied required field get its marker back.
        if (field->text().isEmpty() && ui->AC_RadioButton_StaticIp->isChecked()) {
            showRequiredMarker(field);
        }
    }
    SetupScreenEvents::handleFocusOut(object);
    // Recorded after the shared handling, for use by handleFocusIn when the data area is clicked.
    previousInFocusObject() = object;
}

bool AdvancedConfigurationWidget::eventFilter(QObject *object, QEvent *event)
{
    return filterScreenEvent(object, event);
}

void AdvancedConfigurationWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    emit updateScreenTitle(mTitleId);
}

void AdvancedConfigurationWidget::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        QWidget::changeEvent(event);
        return;
    }
    mTexts.retranslate(CONTEXT);
    // Fields showing the old marker get the new one, so a marker in the previous language is never
    // mistaken for typed text. Example: a field holding the id text from start-up shows its
    // translation after the first language change.
    const QString previousMarker = mRequired;
    mRequired = QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT,
                                            qPrintable(ScreenFieldStrings::REQUIRED));
    for (QLineEdit *field : requiredFields()) {
        if (field->text() == previousMarker) {
            field->setText(mRequired);
        }
    }
    MainStyleSheet::applyTo(this);
}
