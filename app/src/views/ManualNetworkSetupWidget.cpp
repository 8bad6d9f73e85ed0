/*
 * The screen for typing a network by hand: network name, security type, password and the speaker's
 * name. The constructor fills the security list, sets up the focus frames and filters every
 * control's events so that key and focus handling runs through the handle overrides. Each
 * activation or Reset clears the fields, disables the inputs and asks the device name controller
 * for the name; updateDeviceName enables them again when it comes. Every edit re-runs
 * determineWhetherReadyToConnect, which gates Connect. Connect hands the name and then the profile
 * to the two controllers and emits connectNetwork.
 */
#include "ManualNetworkSetupWidget.h"

#include "DeviceNameController.h"
#include "FocusRing.h"
#include "FormSetup.h"
#include "MainStyleSheet.h"
#include "MerrivoWifiProfile.h"
#include "NetworkListItemDelegate.h"
#include "PrintableText.h"
#include "PrintableTextValidator.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "ScreenTitles.h"
#include "StyleSheets.h"
#include "SwooshFooterChain.h"
#include "TranslationContexts.h"
#include "ValuesNames.h"
#include "WifiProfileController.h"
#include "ui_ManualNetworkSetupWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPointer>

namespace {
// Translation context of the form texts that changeEvent retranslates; the None entry and the caps
// hint use the global context instead.
constexpr char CONTEXT[] = "ManualNetworkSetupWidget";
// A network name travels as at most 32 bytes of UTF-8.
constexpr int MAX_NETWORK_NAME_BYTES = 32;

// With no translation for the id in the context, QCoreApplication::translate hands back the id
// itself.
QString translated(const char *context, const QString &id)
{
    return QCoreApplication::translate(context, qPrintable(id));
}

// The entries of the security list after "None", with what each puts into the profile. The mixed mode is
// not listed but is still recognised.
struct SecurityEntry
{
    // The members are references, so the table holds no copies and every referred string must live
    // as long as the table.
    const QString &text;
    const QString &securityType;
    const QString &cipher;
    // The password rule for the entry; mixed mode maps to Unknown.
    PasswordRules::Security rule;
};

// The cipher of entries that carry none (WEP) and of the None choice in fillSecurity.
const QString NO_CIPHER;

// The order here is the list's order after None; the mixed mode entry is left out of the list by
// the constructor.
const SecurityEntry SECURITY_ENTRIES[] = {
    {ScreenFieldStrings::SECURITYTYPE_WEP, ValuesNames::WEP, NO_CIPHER, PasswordRules::Security::Wep},
    {ScreenFieldStrings::SECURITYTYPE_WPATKIP, ValuesNames::WPA, ValuesNames::TKIP,
     PasswordRules::Security::Wpa},
    {ScreenFieldStrings::SECURITYTYPE_WPAAES, ValuesNames::WPA, ValuesNames::AES,
     PasswordRules::Security::Wpa},
    {ScreenFieldStrings::SECURITYTYPE_WPA2TKIP, ValuesNames::WPA2, ValuesNames::TKIP,
     PasswordRules::Security::Wpa},
    {ScreenFieldStrings::SECURITYTYPE_WPA2AES, ValuesNames::WPA2, ValuesNames::AES,
     PasswordRules::Security::Wpa},
    {ScreenFieldStrings::SECURITYTYPE_MIXEDMODE, ValuesNames::MIXEDMODE, ValuesNames::AES,
     PasswordRules::Security::Unknown},
};

// Linear search on the list text; the None text matches no entry, so None and any unknown text
// both give nullptr.
const SecurityEntry *findSecurityEntry(const QString &text)
{
    for (const SecurityEntry &entry : SECURITY_ENTRIES) {
        if (entry.text == text) {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace

// mPassword works on the password field and its Show box, and is also given the network name
// field.
ManualNetworkSetupWidget::ManualNetworkSetupWidget(QWidget *parent)
    : ActivatableScreen(parent), ui(setUpForm<Ui::ManualNetworkSetupWidget>(this)),
      mDeviceNameController(new DeviceNameController(this)),
      mWifiProfileController(new WifiProfileController(this)), mName(ui->MN_LineEdit_DeviceName),
      mPassword(ui->MN_LineEdit_Password, ui->MN_CheckBox_Show, ui->MN_LineEdit_NetworkName)
{
    QComboBox *securityList = ui->MN_ComboBox_SecurityType;
    ui->MN_LineEdit_NetworkName->setValidator(new PrintableTextValidator(ui->MN_LineEdit_NetworkName));
    // First, since filling the security list already runs its change handler.
    mFocus.addInput(ui->MN_LineEdit_NetworkName, ui->MN_Frame_NetworkName);
    mFocus.addInput(securityList, ui->MN_Frame_SecurityType);
    mFocus.addInput(ui->MN_LineEdit_Password, ui->MN_Frame_Password);
    mFocus.addInput(ui->MN_LineEdit_DeviceName, ui->MN_Frame_DeviceName);
    mFocus.addUnderlined(ui->MN_CheckBox_Show);
    mFocus.addButton(ui->MN_PushButton_Cancel, ui->MN_Frame_PushButton_Cancel);
    mFocus.addButton(ui->MN_PushButton_Reset, ui->MN_Frame_PushButton_Reset);
    mFocus.addButton(ui->MN_PushButton_Connect, ui->MN_Frame_PushButton_Connect);
    // Connect is both an ordinary focus button and the primary one whose readiness
    // mFocus.showReady shows.
    mFocus.setPrimaryButton(ui->MN_PushButton_Connect, ui->MN_Frame_PushButton_Connect);

    MainStyleSheet::applyTo(this);
    securityList->setStyleSheet(StyleSheets::Tilso_StyleSheet);
    auto *delegate = new NetworkListItemDelegate(nullptr);
    delegate->setParentComboBox(securityList);
    // The delegate and the main style sheet reach the popup only when the combo's view is a
    // QListView.
    if (auto *view = qobject_cast<QListView *>(securityList->view())) {
        MainStyleSheet::applyTo(view);
        view->setItemDelegate(delegate);
    }

    // Set before the first addItem, because that call already runs the change handler, which reads
    // currentSecurity and so compares against mNoneText. Only this entry is translated; the others
    // stay the ids that findSecurityEntry matches against.
    mNoneText = translated(TranslationContexts::TR_GLOBAL_CONTEXT, ScreenFieldStrings::SECURITYTYPE_NONE);
    securityList->clear();
    securityList->addItem(mNoneText);
    for (const SecurityEntry &entry : SECURITY_ENTRIES) {
        // The mixed mode is never offered, but a current text equal to its id is still recognised
        // by currentSecurity and fillSecurity.
        if (entry.securityType != ValuesNames::MIXEDMODE) {
            securityList->addItem(entry.text);
        }
    }

    const QList<QWidget *> inputs = {ui->MN_LineEdit_NetworkName, securityList, ui->MN_LineEdit_Password,
                                     ui->MN_LineEdit_DeviceName};
    for (QWidget *input : inputs) {
        // macOS draws no focus rectangle around these inputs.
        input->setAttribute(Qt::WA_MacShowFocusRect, false);
    }

    connect(mDeviceNameController, &DeviceNameController::sigGetDeviceNameComplete, this,
            &ManualNetworkSetupWidget::updateDeviceName);
    // Completion of adding the profile is reported outward as connectNetwork.
    connect(mWifiProfileController, &WifiProfileController::sigAddWifiProfileComplete, this,
            &ManualNetworkSetupWidget::connectingToNetwork);
    // The device name controller's fail-safe timer expiring is reported outward as
    // sigCantTalkToDevice.
    connect(mDeviceNameController, &DeviceNameController::sigFailSafeTimerExpired, this,
            &ManualNetworkSetupWidget::sigCantTalkToDevice);
    connect(mWifiProfileController, &WifiProfileController::sigWifiProfileRefused, this,
            &ManualNetworkSetupWidget::sigWifiProfileRefused);

    const QList<QWidget *> controls =
        inputs + QList<QWidget *>{ui->MN_CheckBox_Show, ui->MN_PushButton_Cancel, ui->MN_PushButton_Reset,
                                  ui->MN_PushButton_Connect};
    // Every control is filtered so that its key and focus events reach handleKeyPress,
    // handleFocusIn and handleFocusOut; StrongFocus lets both Tab and a click focus it.
    for (QWidget *widget : controls) {
        widget->installEventFilter(this);
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    // The scroll area is filtered so that handleFocusIn can pass a focus-in on it on to a field.
    ui->MN_ScrollArea_Input->installEventFilter(this);
    ui->MN_ScrollArea_Input->setFocusPolicy(Qt::NoFocus);

    // No translator is installed while the screens are built: the form's texts are still the ids.
    mTitleId = ScreenTitles::MANUAL_NETWORK_SETUP;
    // These widgets' texts are retranslated in CONTEXT on each language change.
    mTexts.add({ui->MN_Label_txt_instruction, ui->MN_Label_NetworkName, ui->MN_Label_SecurityType,
                ui->MN_Label_Password, ui->MN_Label_DeviceName, ui->MN_PushButton_Cancel,
                ui->MN_PushButton_Reset, ui->MN_PushButton_Connect, ui->MN_CheckBox_Show});
    mCapsTextId = ScreenFieldStrings::CAPS_ON;

    // Connect starts shown as not ready; determineWhetherReadyToConnect updates it from then on.
    ScreenConventions::showPrimaryButtonReady(ui->MN_Frame_PushButton_Connect, ui->MN_PushButton_Connect,
                                              false);
    // The hint stays hidden until updateCapsLockHint decides otherwise.
    ui->MN_Label_CapsLock->hide();
}

ManualNetworkSetupWidget::~ManualNetworkSetupWidget()
{
    delete ui;
}

void ManualNetworkSetupWidget::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    mWifiProfileController->setWifiProfileModel(model);
}

void ManualNetworkSetupWidget::setDeviceNameModel(QSharedPointer<DeviceNameModel> model)
{
    mDeviceNameController->setDeviceNameModel(model);
}

void ManualNetworkSetupWidget::activateWidget()
{
    // The activation does nothing while the screen is not the active one.
    if (!isActive()) {
        return;
    }
    mName.clear();
    mPassword.clear();
    mPassword.showInClear();
    updateToolTips();
    // The inputs wait for the device name; the getDeviceName request below enables them through
    // updateDeviceName.
    enableInputs(false);
    // A name the model holds arrives at once and enables the inputs again.
    mDeviceNameController->getDeviceName();

    // Tab order: footer button 3, the four inputs with the Show box before the name, the three
    // buttons, then footer buttons 1 and 2.
    FocusRing ring;
    ring.setWidgets({SwooshFooterChain::button(3), ui->MN_LineEdit_NetworkName, ui->MN_ComboBox_SecurityType,
                     ui->MN_LineEdit_Password, ui->MN_CheckBox_Show, ui->MN_LineEdit_DeviceName,
                     ui->MN_PushButton_Cancel, ui->MN_PushButton_Reset, ui->MN_PushButton_Connect,
                     SwooshFooterChain::button(1), SwooshFooterChain::button(2)});
    ring.applyTabOrder();
    SwooshFooterChain::attach(this);

    ui->MN_LineEdit_NetworkName->setFocus(Qt::OtherFocusReason);
    mFocus.showFrames();
    updateCapsLockHint();
    showPasswordBlock();
    // With the fields just cleared this normally shows Connect as not ready.
    determineWhetherReadyToConnect();
    // While the name is awaited the field is disabled and refuses the focus: it takes it when the name
    // comes, unless the user has moved the focus by then.
    mFocus.awaitFocus(ui->MN_LineEdit_NetworkName);
}

void ManualNetworkSetupWidget::deactivateWidget()
{
    // The footer is detached and an awaited focus forgotten whether or not the screen is active;
    // the focus is remembered and the controllers reset only while active.
    SwooshFooterChain::detach(this);
    mFocus.forgetAwaitedFocus();
    if (isActive()) {
        mFocus.rememberFocus(this);
        mDeviceNameController->resetController();
        mWifiProfileController->resetController();
    }
}

void ManualNetworkSetupWidget::resumeWidget()
{
    if (!isActive()) {
        return;
    }
    SwooshFooterChain::attach(this);
    // The fields stay; a name request that the page cut short is asked again (the inputs wait for it).
    if (!ui->MN_LineEdit_DeviceName->isEnabled()) {
        mDeviceNameController->getDeviceName();
    }
    // The focus goes back to where it was remembered on deactivation, or to the network name
    // field.
    mFocus.restoreFocus(ui->MN_LineEdit_NetworkName);
}

void ManualNetworkSetupWidget::updateDeviceName(QString &deviceName)
{
    // The shared name model answers other readers too (the system information dialog): a name the user
    // has typed since the activation or Reset stays.
    if (!mName.isEdited()) {
        mName.showName(deviceName);
    }
    // The inputs are enabled here whether or not the name was shown, and the network name field
    // then gets an awaited focus.
    enableInputs(true);
    mFocus.giveAwaitedFocus();
}

void ManualNetworkSetupWidget::refresh()
{
    // Unlike Reset, this leaves the network name, the security type and the input states alone.
    mName.clear();
    mPassword.clear();
    mDeviceNameController->getDeviceName();
}

void ManualNetworkSetupWidget::enableInputs(bool enabled)
{
    // Cancel, Connect and the Show box are not in this list and keep their states.
    const QList<QWidget *> inputs = {ui->MN_LineEdit_DeviceName, ui->MN_LineEdit_NetworkName,
                                     ui->MN_LineEdit_Password, ui->MN_ComboBox_SecurityType,
                                     ui->MN_PushButton_Reset};
    for (QWidget *input : inputs) {
        input->setEnabled(enabled);
    }
}

PasswordRules::Security ManualNetworkSetupWidget::currentSecurity() const
{
    // For example, the WPA2 AES entry gives Wpa, None gives None, and any text not in the table
    // gives Unknown.
    const QString text = ui->MN_ComboBox_SecurityType->currentText();
    if (text == mNoneText) {
        return PasswordRules::Security::None;
    }
    const SecurityEntry *entry = findSecurityEntry(text);
    return entry ? entry->rule : PasswordRules::Security::Unknown;
}

void ManualNetworkSetupWidget::fillSecurity(MerrivoWifiProfile &profile) const
{
    // No entry, as for None, gives the NONE security type with no cipher; WEP gives WEP with no
    // cipher.
    const SecurityEntry *entry = findSecurityEntry(ui->MN_ComboBox_SecurityType->currentText());
    profile.securityType = entry ? entry->securityType : ValuesNames::NONE;
    profile.cipher = entry ? entry->cipher : NO_CIPHER;
}

bool ManualNetworkSetupWidget::determineWhetherReadyToConnect()
{
    // Ready needs both names non-empty and a password that PasswordRules accepts for the chosen
    // security; handleKeyPress also uses the result for Return.
    const bool ready = !ui->MN_LineEdit_NetworkName->text().isEmpty() &&
                       !ui->MN_LineEdit_DeviceName->text().isEmpty() &&
                       PasswordRules::isReady(currentSecurity(), mPassword.text());
    mFocus.showReady(ready);
    return ready;
}

void ManualNetworkSetupWidget::showPasswordBlock()
{
    const bool wanted = currentSecurity() != PasswordRules::Security::None;
    // The info frame stands for the whole block: for example, with WEP chosen (wanted) and the
    // frame already shown (not hidden) nothing changes; only a mismatch runs the loop.
    if (wanted != ui->MN_Frame_PasswordInfo->isHidden()) {
        return;
    }
    const QList<QWidget *> block = {ui->MN_Frame_PasswordInfo, ui->MN_Frame_Password,
                                    ui->MN_LineEdit_Password, ui->MN_CheckBox_Show, ui->MN_Frame_Show};
    for (QWidget *widget : block) {
        widget->setVisible(wanted);
    }
    // The input frame's background follows whether the password block is shown.
    ui->MN_Frame_Input->setStyleSheet(wanted ? StyleSheets::Fill_ScrollArea_StyleSheet
                                             : StyleSheets::Clear_ScrollArea_StyleSheet);
}

void ManualNetworkSetupWidget::updateToolTips()
{
    // One set of metrics, taken from the network name field's font, serves all three fields.
    const QFontMetrics metrics(ui->MN_LineEdit_NetworkName->font());
    for (QLineEdit *field :
         {ui->MN_LineEdit_NetworkName, ui->MN_LineEdit_DeviceName, ui->MN_LineEdit_Password}) {
        ScreenConventions::updateToolTip(field, metrics);
    }
}

void ManualNetworkSetupWidget::on_MN_PushButton_Cancel_clicked()
{
    emit cancel();
}

void ManualNetworkSetupWidget::on_MN_PushButton_Reset_clicked()
{
    ui->MN_LineEdit_NetworkName->clear();
    mLastNetworkName.clear();
    // Index 0 is None; when the index changes, the change handler also clears the password and
    // hides its block.
    ui->MN_ComboBox_SecurityType->setCurrentIndex(0);
    mPassword.clear();
    mName.clear();
    mPassword.showInClear();
    mFocus.showReady(false);
    // As on activation, the inputs wait for the device name requested next.
    enableInputs(false);
    mDeviceNameController->getDeviceName();
    ui->MN_LineEdit_NetworkName->setFocus(Qt::OtherFocusReason);
}

void ManualNetworkSetupWidget::on_MN_PushButton_Connect_clicked()
{
    QString name = mName.nameToSend();
    // The name goes to the device name controller before the profile goes to the profile
    // controller.
    mDeviceNameController->setDeviceName(name);
    MerrivoWifiProfile profile;
    // The typed name goes into the profile only after PrintableText::withoutHalfCharacters.
    profile.ssid = PrintableText::withoutHalfCharacters(ui->MN_LineEdit_NetworkName->text());
    fillSecurity(profile);
    // The key is what PasswordRules makes of the typed password for the chosen security.
    profile.key = PasswordRules::keyToSend(currentSecurity(), mPassword.text());
    mWifiProfileController->addWifiProfile(profile);
    emit connectNetwork();
}

void ManualNetworkSetupWidget::on_MN_CheckBox_Show_clicked(bool)
{
    // The password field follows the Show box; the tooltips are recomputed for the field's new
    // display.
    mPassword.followShowBox();
    updateToolTips();
}

void ManualNetworkSetupWidget::connectingToNetwork()
{
    emit connectNetwork();
}

void ManualNetworkSetupWidget::on_MN_ComboBox_SecurityType_currentIndexChanged(int)
{
    // A password typed for one security type is dropped when the type changes.
    mPassword.clear();
    showPasswordBlock();
    determineWhetherReadyToConnect();
}

void ManualNetworkSetupWidget::on_MN_LineEdit_Password_textEdited(const QString &)
{
    // The password entry is told whether WEP is chosen.
    mPassword.edited(currentSecurity() == PasswordRules::Security::Wep);
    determineWhetherReadyToConnect();
    updateToolTips();
}

void ManualNetworkSetupWidget::on_MN_LineEdit_NetworkName_textEdited(const QString &text)
{
    // For example, 31 ASCII characters followed by one two-byte character make 33 bytes, so the
    // edit is undone to the last accepted name.
    if (text.toUtf8().size() > MAX_NETWORK_NAME_BYTES) {
        ui->MN_LineEdit_NetworkName->setText(mLastNetworkName);
    }
    // Taken after any revert, so it always holds a name within the byte limit.
    mLastNetworkName = ui->MN_LineEdit_NetworkName->text();
    determineWhetherReadyToConnect();
    updateToolTips();
}

void ManualNetworkSetupWidget::on_MN_LineEdit_DeviceName_textEdited(const QString &)
{
    // Marked so that a later device name from the model does not overwrite what the user typed.
    mName.markEdited();
    updateToolTips();
    determineWhetherReadyToConnect();
}

bool ManualNetworkSetupWidget::handleKeyPress(QObject *object, QKeyEvent *event)
{
    // Footer buttons get their own key handling.
    if (SwooshFooterChain::isFooterButton(object)) {
        return handleSwooshKeyPress(object, event);
    }
    const int key = event->key();
    const bool returnKey = ScreenConventions::isReturnOrEnter(event);
    QPushButton *connectButton = ui->MN_PushButton_Connect;
    const bool input = object == ui->MN_LineEdit_NetworkName || object == ui->MN_ComboBox_SecurityType ||
                       object == ui->MN_LineEdit_Password || object == ui->MN_LineEdit_DeviceName;
    // Return in an input clicks Connect and is consumed only when the form is ready; otherwise the
    // event goes on.
    if (input && returnKey) {
        if (determineWhetherReadyToConnect()) {
            connectButton->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
            return true;
        }
        return false;
    }
    QWidget *target = nullptr;
    // These Tab and Backtab moves leave or wrap the screen's part of the ring explicitly; Reset
    // skips to the footer when Connect is disabled.
    if (object == ui->MN_LineEdit_NetworkName && key == Qt::Key_Backtab) {
        target = SwooshFooterChain::button(3);
    } else if (object == ui->MN_LineEdit_DeviceName && key == Qt::Key_Tab) {
        target = ui->MN_PushButton_Cancel;
    } else if (object == ui->MN_PushButton_Cancel && key == Qt::Key_Backtab) {
        target = ui->MN_LineEdit_DeviceName;
    } else if (key == Qt::Key_Tab && (object == connectButton ||
                                      (object == ui->MN_PushButton_Reset && !connectButton->isEnabled()))) {
        target = SwooshFooterChain::button(1);
    }
    if (target) {
        target->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Return on the Show box toggles it and the event still goes on.
    if (object == ui->MN_CheckBox_Show && returnKey) {
        mPassword.toggleShowBox();
        return false;
    }
    if (returnKey && (object == ui->MN_PushButton_Cancel || object == ui->MN_PushButton_Reset ||
                      object == connectButton)) {
        static_cast<QPushButton *>(object)->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        // Only a Return on Connect is consumed; on Cancel and Reset the event goes on after the
        // animated click.
        return object == connectButton;
    }
    return false;
}

bool ManualNetworkSetupWidget::handleSwooshKeyPress(QObject *object, QKeyEvent *event)
{
    // The footer handling is given the first field, Connect and Reset as the screen's places to
    // move to.
    return SwooshFooterChain::handleKeyPress(object, event, ui->MN_LineEdit_NetworkName,
                                             ui->MN_PushButton_Connect, ui->MN_PushButton_Reset);
}

bool ManualNetworkSetupWidget::handleFocusIn(QObject *object)
{
    // The first focus-in ever seen on anything but the network name field moves the focus there instead.
    static bool forceFirstInFocus = false;
    // The flag is static: once set, by any instance, it stays set for the rest of the program.
    if (!forceFirstInFocus && object != ui->MN_LineEdit_NetworkName) {
        forceFirstInFocus = true;
        ui->MN_LineEdit_NetworkName->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (object == ui->MN_ScrollArea_Input) {
        // Reaching the scroll area just after leaving the network name field moves the focus on to
        // the security list; otherwise it goes to the network name field.
        QWidget *next = previousInFocusObject() == ui->MN_LineEdit_NetworkName
                            ? static_cast<QWidget *>(ui->MN_ComboBox_SecurityType)
                            : static_cast<QWidget *>(ui->MN_LineEdit_NetworkName);
        next->setFocus(Qt::OtherFocusReason);
    }
    mFocus.focusChanged(object, true);
    // Focus-in events are never consumed.
    return false;
}

QPointer<QObject> &ManualNetworkSetupWidget::previousInFocusObject()
{
    // One for all instances; QPointer clears itself when the object is destroyed.
    static QPointer<QObject> previous;
    return previous;
}

bool ManualNetworkSetupWidget::eventFilter(QObject *object, QEvent *event)
{
    return filterScreenEvent(object, event);
}

void ManualNetworkSetupWidget::handleFocusOut(QObject *object)
{
    SetupScreenEvents::handleFocusOut(object);
    // Recorded after the shared handling, for handleFocusIn's scroll area rule.
    previousInFocusObject() = object;
}

void ManualNetworkSetupWidget::updateCapsLockHint()
{
    ScreenConventions::updateCapsLockHint(ui->MN_Label_CapsLock);
}

void ManualNetworkSetupWidget::showEvent(QShowEvent *event)
{
    ActivatableScreen::showEvent(event);
    // The title is sent as its id on every show.
    emit updateScreenTitle(mTitleId);
}

void ManualNetworkSetupWidget::changeEvent(QEvent *event)
{
    // Only a language change is handled here, and it is not passed on to the base class.
    if (event->type() != QEvent::LanguageChange) {
        ActivatableScreen::changeEvent(event);
        return;
    }
    mTexts.retranslate(CONTEXT);
    ui->MN_Label_CapsLock->setText(translated(TranslationContexts::TR_GLOBAL_CONTEXT, mCapsTextId));
    mNoneText = translated(TranslationContexts::TR_GLOBAL_CONTEXT, ScreenFieldStrings::SECURITYTYPE_NONE);
    // Only item 0 is retranslated, since the other items must stay the ids that findSecurityEntry
    // matches.
    ui->MN_ComboBox_SecurityType->setItemText(0, mNoneText);
    MainStyleSheet::applyTo(this);
}
