/*
 * Runs the network setup screen: a device name field, a list of nearby networks with signal and
 * lock icons ending in an "Other..." row, and a password block shown only for secured networks.
 * The manager supplies the name, the networks and whether fetched data is ready. Its
 * sigNewInformation drives updateView, which refreshes the fields, rebuilds the list while its
 * pop-up is closed, and raises or cancels the busy request. Activation clears the fields, while
 * resume keeps them. Connect sends a wifi profile built from the chosen network and password, and
 * choosing "Other..." leads to manual setup instead.
 */
#include "NetworkSetupWidget.h"

#include "FocusRing.h"
#include "FormSetup.h"
#include "MainStyleSheet.h"
#include "MerrivoAccessPointInfo.h"
#include "MerrivoWifiProfile.h"
#include "NetworkSetupScreenManager.h"
#include "ScreenConventions.h"
#include "ScreenFieldStrings.h"
#include "ScreenTitles.h"
#include "StyleSheets.h"
#include "SwooshFooterChain.h"
#include "TilsoComboBox.h"
#include "TranslationContexts.h"
#include "ValuesNames.h"
#include "ui_NetworkSetupWidget.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace {
// The translation context passed to retranslate when the language changes.
constexpr char CONTEXT[] = "NetworkSetupWidget";
constexpr int EXTRA_ROW_SPACING = 5;
// The width that cut network names are fitted to, ellipsis included.
constexpr int ROW_TEXT_WIDTH = 252;
const QString ELLIPSIS = QStringLiteral("...");

QString translated(const char *context, const QString &id)
{
    return QCoreApplication::translate(context, qPrintable(id));
}

// A network name cut, character by character, until it fits the list's text column with "..." after it.
QString elided(const QString &ssid, const QFontMetrics &metrics)
{
    // The room left for the name once the ellipsis is reserved. A name that already fits comes
    // back unchanged, and an empty name stays empty.
    const int room = ROW_TEXT_WIDTH - metrics.horizontalAdvance(ELLIPSIS);
    QString text = ssid;
    while (!text.isEmpty() && metrics.horizontalAdvance(text) > room) {
        text.chop(1);
    }
    // The ellipsis is added only when at least one character was chopped.
    return text.length() < ssid.length() ? text + ELLIPSIS : text;
}
} // namespace

NetworkSetupWidget::NetworkSetupWidget(QWidget *parent)
    : ActivatableScreen(parent), ui(setUpForm<Ui::NetworkSetupWidget>(this)),
      mNetworkList(new TilsoComboBox(this)), mName(ui->NS_LineEdit_DeviceName),
      mPassword(ui->NS_LineEdit_Password, ui->NS_CheckBox_Show, ui->NS_LineEdit_DeviceName)
{
    // The form's combo makes way for the network list, which paints its rows with icons.
    mNetworkList->initialize(QStringLiteral("NS_ComboBox_NetworkList_2"), ui->NS_ComboBox_NetworkList,
                             EXTRA_ROW_SPACING);
    // The form's combo stays owned by this widget but is hidden; only mNetworkList is shown and
    // used.
    ui->NS_ComboBox_NetworkList->setParent(this);
    ui->NS_ComboBox_NetworkList->hide();
    // The slot named after the form's combo is tied by hand to the list that replaces it.
    connect(mNetworkList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NetworkSetupWidget::on_NS_ComboBox_NetworkList_currentIndexChanged);
    // The list's icons are the combined 75x26 icons, so the row painter centres images of that
    // size.
    mNetworkList->setIconSize(mIconizer.getCombinedIconSize());

    MainStyleSheet::applyTo(this);
    for (QLabel *label : {ui->NS_Label_DeviceName, ui->NS_Label_Network, ui->NS_Label_Password}) {
        label->setStyleSheet(StyleSheets::Tilso_StyleSheet);
    }

    const QList<QWidget *> inputs = {ui->NS_LineEdit_DeviceName, mNetworkList, ui->NS_LineEdit_Password};
    for (QWidget *input : inputs) {
        // The focus is shown by the frames that mFocus manages, not by the platform's focus
        // rectangle.
        input->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    const QList<QWidget *> controls = inputs + QList<QWidget *>{ui->NS_CheckBox_Show, ui->NS_PushButton_1,
                                                                ui->NS_PushButton_2, ui->NS_PushButton_3};
    for (QWidget *widget : controls) {
        // Each control's key and focus-in events pass through this widget's eventFilter.
        widget->installEventFilter(this);
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    // The pop-up's view is watched too: its focus-in arms ssidSelected, and its show and hide
    // events reach otherEvent.
    mNetworkList->view()->installEventFilter(this);
    SwooshFooterChain::attach(this);
    installEventFilter(this);

    mFocus.addInput(ui->NS_LineEdit_DeviceName, ui->NS_Frame_DeviceName);
    mFocus.addInput(mNetworkList, ui->NS_Frame_NetworkList);
    mFocus.addInput(ui->NS_LineEdit_Password, ui->NS_Frame_Password);
    mFocus.addUnderlined(ui->NS_CheckBox_Show);
    mFocus.addButton(ui->NS_PushButton_1, ui->NS_Frame_PushButton_1);
    mFocus.addButton(ui->NS_PushButton_2, ui->NS_Frame_PushButton_2);
    mFocus.addButton(ui->NS_PushButton_3, ui->NS_Frame_PushButton_3);
    mFocus.setPrimaryButton(ui->NS_PushButton_3, ui->NS_Frame_PushButton_3);

    // No translator is installed while the screens are built: the form's texts are still the ids.
    mTexts.add({ui->NS_Label_txt_instruction, ui->NS_Label_DeviceName, ui->NS_Label_Network,
                ui->NS_Label_Password, ui->NS_PushButton_1, ui->NS_PushButton_2, ui->NS_PushButton_3,
                ui->NS_CheckBox_Show});
    // Translated now, while no translator is installed, so the value is still the id that
    // changeEvent translates again later.
    mTitleId = ScreenTitles::NETWORK_SETUP;
    mOtherText = translated(TranslationContexts::TR_GLOBAL_CONTEXT, ScreenFieldStrings::NETWORK_OTHER);
    mCapsTextId = translated(TranslationContexts::TR_GLOBAL_CONTEXT, ScreenFieldStrings::CAPS_ON);

    // The connect button starts shown as not ready; determineWhetherReadyToConnect changes this as
    // the fields fill in.
    ScreenConventions::showPrimaryButtonReady(ui->NS_Frame_PushButton_3, ui->NS_PushButton_3, false);
    ui->NS_Label_CapsLock->hide();
}

NetworkSetupWidget::~NetworkSetupWidget()
{
    delete ui;
}

QSharedPointer<NetworkSetupScreenManager> NetworkSetupWidget::getNetworkSetupScreenManager()
{
    return mManager;
}

void NetworkSetupWidget::setNetworkSetupScreenManager(QSharedPointer<NetworkSetupScreenManager> manager)
{
    if (mManager) {
        // Every connection from the old manager to this widget is cut, so a replaced manager no
        // longer drives the screen.
        disconnect(mManager.data(), nullptr, this, nullptr);
    }
    mManager = manager;
    // A null manager is accepted. The methods that need one then log through haveManager and do
    // nothing.
    if (!mManager) {
        return;
    }
    connect(mManager.data(), &NetworkSetupScreenManager::sigNewInformation, this,
            &NetworkSetupWidget::dataHasChanged);
    connect(mManager.data(), &NetworkSetupScreenManager::sigWifiProfileAndNetworkConfigurationAck, this,
            &NetworkSetupWidget::connectingToNetwork);
    connect(mManager.data(), &NetworkSetupScreenManager::sigWifiProfileRefused, this,
            &NetworkSetupWidget::sigWifiProfileRefused);
}

bool NetworkSetupWidget::haveManager(const char *operation) const
{
    if (!mManager) {
        qWarning().noquote() << QStringLiteral("NetworkSetupWidget::%1 - network setup manager is null!")
                                    .arg(QLatin1String(operation));
        return false;
    }
    return true;
}

void NetworkSetupWidget::activateWidget()
{
    // An inactive screen keeps its fields as they are and asks the manager nothing.
    if (!isActive()) {
        return;
    }
    mName.clear();
    mPassword.clear();
    mNetworkList->clear();
    mPassword.showInClear();
    mFocus.showReady(false);
    updateCapsLockHint();

    FocusRing ring;
    // The tab ring runs from footer button 3 through the fields and buttons to footer buttons 1
    // and 2.
    ring.setWidgets({SwooshFooterChain::button(3), ui->NS_LineEdit_DeviceName, mNetworkList,
                     ui->NS_LineEdit_Password, ui->NS_CheckBox_Show, ui->NS_PushButton_1, ui->NS_PushButton_2,
                     ui->NS_PushButton_3, SwooshFooterChain::button(1), SwooshFooterChain::button(2)});
    ring.applyTabOrder();
    SwooshFooterChain::attach(this);

    ui->NS_LineEdit_DeviceName->setFocus(Qt::OtherFocusReason);
    mFocus.showFrames();
    if (haveManager("activateWidget")) {
        mManager->widgetActivated();
    }
    updateView();
}

void NetworkSetupWidget::deactivateWidget()
{
    SwooshFooterChain::detach(this);
    // The footer is detached even from an inactive screen; only an active one saves its focus and
    // tells the manager.
    if (!isActive()) {
        return;
    }
    // The saved focus is what resumeWidget brings back.
    mFocus.rememberFocus(this);
    if (haveManager("deactivateWidget")) {
        mManager->widgetDeactivated();
    }
}

void NetworkSetupWidget::resumeWidget()
{
    if (!isActive()) {
        return;
    }
    // The name, the password and the list stay; the keys, the focus and the list poll come back.
    SwooshFooterChain::attach(this);
    mFocus.restoreFocus(ui->NS_LineEdit_DeviceName);
    if (haveManager("resumeWidget")) {
        mManager->widgetActivated();
    }
    // The busy page is asked for by the idle state, after its device announcement (repeatBusyRequest).
    // Asked for here, on the way there, it would open ahead of a device page that then closes it, and the
    // idle state entered again would ask once more, round and round.
    updateView(BusyRequest::FromIdleState);
}

void NetworkSetupWidget::repeatBusyRequest()
{
    // The request is repeated only while the manager's data is still not ready.
    if (isActive() && mWaitingForData) {
        emit busyFetchingData();
    }
}

void NetworkSetupWidget::dataHasChanged()
{
    updateView();
}

void NetworkSetupWidget::setSsidListSelectionToDefault()
{
    mNetworkList->setCurrentIndex(0);
}

void NetworkSetupWidget::updateView(BusyRequest request)
{
    if (!haveManager("updateView")) {
        return;
    }
    // The manager's getters ask the speaker and arm its lost-contact fail-safe, which only the list's
    // polling keeps quiet: a screen that is not on show asks nothing (its activation starts afresh).
    if (!isActive()) {
        return;
    }
    // The manager's name fills the field only until the user edits it, so typing is never
    // overwritten.
    if (!mName.isEdited()) {
        mName.showName(mManager->getDeviceName());
    }
    // While the pop-up is open, the list is left alone; otherEvent schedules an update once the
    // pop-up closes.
    if (!mNetworkList->view()->isVisible()) {
        buildSsidList();
    }
    showPasswordField();
    determineWhetherReadyToConnect();

    // The first pass without ready data sets mWaitingForData. With FromIdleState the busy signal
    // is left to repeatBusyRequest. Once the data is ready, the first row is chosen and the busy
    // request is cancelled, once per wait.
    if (!mManager->isFetchedDataReady()) {
        mWaitingForData = true;
        if (request == BusyRequest::Now) {
            emit busyFetchingData();
        }
    } else if (mWaitingForData) {
        mWaitingForData = false;
        setSsidListSelectionToDefault();
        emit cancelBusyFetchingData();
    }
}

void NetworkSetupWidget::buildSsidList()
{
    if (!mManager) {
        return;
    }
    // Signals are blocked so that clearing and refilling the list does not run the index-change
    // slot, which would clear the password. The password is cleared below only if the choice is
    // lost.
    const QSignalBlocker blocker(mNetworkList);
    // The chosen row is kept by its network (name and security type), not by its shown text: two long
    // names may be cut to the same text, and a network may be called like the "Other..." row.
    const bool hadChoice = mNetworkList->currentIndex() >= 0;
    const bool otherChosen = hadChoice && isOtherSelected();
    // The choice is read before the list is cleared, because clearing drops the record.
    const MerrivoAccessPointInfo chosen = currentNetwork();
    mNetworkList->clear();
    // Polishing applies the style sheet's font before it is measured for cutting names.
    mNetworkList->ensurePolished();
    const QFontMetrics metrics(mNetworkList->font());
    const int maximum = mIconizer.getMaximumSignalStrength();
    for (const MerrivoAccessPointInfo &network : mManager->getSsidList()) {
        // Quality 0..100 is spread over the four strengths. For example, 60 gives 4 * 60 / 100 =
        // 2, 24 gives 0, and 100 gives 4, which is bounded to 3.
        const int level = qBound(0, (maximum + 1) * network.quality / 100, maximum);
        const bool locked = network.securityType != ValuesNames::NONE;
        mNetworkList->addItem(*mIconizer.getCombinedIcon(level, locked), elided(network.ssid, metrics),
                              QVariant::fromValue(network));
    }
    // "Other..." is added last and carries no data; isOtherSelected and changeEvent rely on both
    // facts.
    mNetworkList->addItem(mOtherText);

    int same = -1;
    if (otherChosen) {
        same = mNetworkList->count() - 1;
    } else if (hadChoice) {
        // Only the network rows are searched, and the first row with the same name and security
        // type wins.
        for (int row = 0; row < mNetworkList->count() - 1 && same < 0; ++row) {
            const auto network = mNetworkList->itemData(row).value<MerrivoAccessPointInfo>();
            if (network.hasSameName(chosen) && network.securityType == chosen.securityType) {
                same = row;
            }
        }
    }
    // Without a match, the first row is chosen. With no networks, that row is "Other...".
    mNetworkList->setCurrentIndex(same >= 0 ? same : 0);
    if (same < 0) {
        mPassword.clear();
    }
}

MerrivoAccessPointInfo NetworkSetupWidget::currentNetwork() const
{
    return mNetworkList->currentData().value<MerrivoAccessPointInfo>();
}

PasswordRules::Security NetworkSetupWidget::currentSecurity() const
{
    return PasswordRules::fromSecurityType(currentNetwork().securityType);
}

bool NetworkSetupWidget::isOtherSelected() const
{
    // "Other..." is the row without a network record.
    return mNetworkList->currentIndex() >= 0 && !mNetworkList->currentData().isValid();
}

void NetworkSetupWidget::showPasswordField()
{
    const QList<QWidget *> block = {ui->NS_Label_Password, ui->NS_Frame_Password, ui->NS_LineEdit_Password,
                                    ui->NS_CheckBox_Show};
    // The password block is shown only for a real network whose security type is not NONE.
    // "Other..." and open networks hide it.
    if (!isOtherSelected() && currentNetwork().securityType != ValuesNames::NONE) {
        // Widgets are shown only when the block is hidden, so repeated updates do not show them
        // again.
        if (ui->NS_Label_Password->isHidden()) {
            for (QWidget *widget : block) {
                widget->show();
            }
        }
        updateCapsLockHint();
    } else if (!ui->NS_Label_Password->isHidden()) {
        // The block may go while the user types in it: the focus then stays with the network list
        // rather than falling to the next button.
        const QWidget *focused = window()->focusWidget();
        const bool hadFocus = focused == ui->NS_LineEdit_Password || focused == ui->NS_CheckBox_Show;
        if (hadFocus) {
            mNetworkList->setFocus(Qt::OtherFocusReason);
        }
        for (QWidget *widget : block) {
            widget->hide();
        }
        ui->NS_Label_CapsLock->hide();
    }
}

bool NetworkSetupWidget::determineWhetherReadyToConnect()
{
    bool ready = false;
    // A count of 1 means only the "Other..." row is present, so there is no network to connect to.
    // An empty name also blocks connecting. Otherwise PasswordRules judges the password for the
    // chosen security.
    if (mNetworkList->count() == 1 || ui->NS_LineEdit_DeviceName->text().isEmpty()) {
        ready = false;
    } else {
        ready = PasswordRules::isReady(currentSecurity(), mPassword.text());
    }
    // The returned value also lets Return in a field click the connect button.
    mFocus.showReady(ready);
    return ready;
}

void NetworkSetupWidget::updateToolTips()
{
    const QFontMetrics metrics(ui->NS_LineEdit_DeviceName->font());
    // Both fields are measured with the name field's font.
    ScreenConventions::updateToolTip(ui->NS_LineEdit_DeviceName, metrics);
    ScreenConventions::updateToolTip(ui->NS_LineEdit_Password, metrics);
}

void NetworkSetupWidget::updateCapsLockHint()
{
    if (!ui->NS_LineEdit_Password->isHidden()) {
        ScreenConventions::updateCapsLockHint(ui->NS_Label_CapsLock);
    }
}

void NetworkSetupWidget::on_NS_PushButton_1_clicked()
{
    emit previous();
}

void NetworkSetupWidget::on_NS_PushButton_2_clicked()
{
    mPassword.clear();
    mName.clear();
    // Choosing row 0 is not blocked here, so the index-change slot also runs and clears the
    // password again.
    setSsidListSelectionToDefault();
    mPassword.showInClear();
    updateToolTips();
    mFocus.showReady(false);
    ui->NS_LineEdit_DeviceName->setFocus(Qt::OtherFocusReason);
    updateView();
}

void NetworkSetupWidget::on_NS_PushButton_3_clicked()
{
    if (!haveManager("on_NS_PushButton_3_clicked")) {
        return;
    }
    // The outcome arrives from the manager: an acknowledgement runs connectingToNetwork, and a
    // refusal is passed on as sigWifiProfileRefused.
    QString name = mName.nameToSend();
    mManager->setDeviceName(name);
    const MerrivoAccessPointInfo network = currentNetwork();
    MerrivoWifiProfile profile;
    profile.ssid = network.ssid;
    profile.ssidBytes = network.ssidBytes;
    profile.securityType = network.securityType;
    profile.cipher = network.cipher;
    profile.key = PasswordRules::keyToSend(currentSecurity(), mPassword.text());
    mManager->saveWifiProfileAndSendToMerrivo(profile);
}

void NetworkSetupWidget::on_NS_LineEdit_DeviceName_textEdited(const QString &)
{
    // Once marked edited, the name is no longer replaced by updateView.
    mName.markEdited();
    updateToolTips();
    determineWhetherReadyToConnect();
}

void NetworkSetupWidget::on_NS_ComboBox_NetworkList_currentIndexChanged(int)
{
    // A newly chosen network always starts with an empty password.
    mPassword.clear();
    showPasswordField();
    determineWhetherReadyToConnect();
}

void NetworkSetupWidget::on_NS_CheckBox_Show_clicked(bool)
{
    mPassword.followShowBox();
    updateToolTips();
}

void NetworkSetupWidget::on_NS_LineEdit_Password_textEdited(const QString &)
{
    // The password handler is told whether the chosen network uses WEP.
    mPassword.edited(currentSecurity() == PasswordRules::Security::Wep);
    determineWhetherReadyToConnect();
    updateToolTips();
}

void NetworkSetupWidget::connectingToNetwork()
{
    emit connectNetwork();
    if (haveManager("connectingToNetwork")) {
        // The manager is told the screen is no longer in use as soon as the connect step is
        // announced.
        mManager->widgetDeactivated();
    }
}

void NetworkSetupWidget::chooseOther()
{
    emit activateManualSetup();
    if (haveManager("activateManualSetup")) {
        mManager->widgetDeactivated();
    }
}

void NetworkSetupWidget::ssidSelected(const QString &)
{
    // The connection made when the pop-up opened is used once and dropped at the first activation.
    disconnect(mSsidSelection);
    // The activated row is the current one by now.
    if (isOtherSelected()) {
        chooseOther();
    }
}

bool NetworkSetupWidget::handleKeyPress(QObject *object, QKeyEvent *event)
{
    // Footer buttons have their own key handling in SwooshFooterChain.
    if (SwooshFooterChain::isFooterButton(object)) {
        return handleSwooshKeyPress(object, event);
    }
    const int key = event->key();
    const bool returnKey = ScreenConventions::isReturnOrEnter(event);
    QPushButton *connectButton = ui->NS_PushButton_3;
    if (object == ui->NS_LineEdit_DeviceName || object == mNetworkList ||
        object == ui->NS_LineEdit_Password) {
        // Return in a field opens manual setup when "Other..." is chosen in the list, otherwise
        // clicks connect if ready. If neither applies, the event goes on unhandled.
        if (returnKey) {
            if (object == mNetworkList && isOtherSelected()) {
                chooseOther();
                return true;
            }
            if (determineWhetherReadyToConnect()) {
                connectButton->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
                return true;
            }
            return false;
        }
        // Shift+Tab from the name field goes back to footer button 3, the start of the tab ring.
        if (object == ui->NS_LineEdit_DeviceName && key == Qt::Key_Backtab && SwooshFooterChain::button(3)) {
            SwooshFooterChain::button(3)->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    }
    if (object == ui->NS_CheckBox_Show && returnKey) {
        mPassword.toggleShowBox();
        // The box is toggled, but the event still goes on to the check box.
        return false;
    }
    if (object == ui->NS_PushButton_1 && returnKey) {
        ui->NS_PushButton_1->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
        return false;
    }
    if (object == ui->NS_PushButton_2 || object == connectButton) {
        if (returnKey) {
            static_cast<QPushButton *>(object)->animateClick(ScreenConventions::ANIMATED_CLICK_MS);
            return true;
        }
        // Tab leaves for footer button 1 from the connect button, or from the clear button when
        // connect is disabled and so cannot take the focus.
        const bool toFooter = object == connectButton || !connectButton->isEnabled();
        if (key == Qt::Key_Tab && toFooter && SwooshFooterChain::button(1)) {
            SwooshFooterChain::button(1)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool NetworkSetupWidget::handleSwooshKeyPress(QObject *object, QKeyEvent *event)
{
    return SwooshFooterChain::handleKeyPress(object, event, ui->NS_LineEdit_DeviceName, ui->NS_PushButton_3,
                                             ui->NS_PushButton_2);
}

bool NetworkSetupWidget::handleFocusIn(QObject *object)
{
    // The first focus-in ever seen puts the focus on the name field; the event goes on.
    static bool forceFirstInFocus = false;
    // The flag is static, so it is shared by every instance and set once for the program's life.
    if (!forceFirstInFocus) {
        forceFirstInFocus = true;
        ui->NS_LineEdit_DeviceName->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (object == mNetworkList->view()) {
        // The pop-up opened: a choice made in it may lead to the manual entry screen.
        disconnect(mSsidSelection);
        mSsidSelection =
            connect(mNetworkList, &QComboBox::textActivated, this, &NetworkSetupWidget::ssidSelected);
        return false;
    }
    // Other controls update their frames through mFocus.
    mFocus.focusChanged(object, true);
    return false;
}

bool NetworkSetupWidget::eventFilter(QObject *object, QEvent *event)
{
    return filterScreenEvent(object, event);
}

void NetworkSetupWidget::otherEvent(QObject *object, QEvent *event)
{
    if (object != mNetworkList->view()) {
        return;
    }
    if (event->type() == QEvent::Show) {
        // The pop-up is as wide as the list, so that it lines up with the fields above and below.
        QWidget *popup = mNetworkList->view()->window();
        // Only the width changes; the pop-up keeps the height the combo gave it.
        popup->resize(mNetworkList->width(), popup->height());
    } else if (event->type() == QEvent::Hide) {
        // The pop-up closed: the list may be brought up to date now.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }
}

void NetworkSetupWidget::customEvent(QEvent *event)
{
    // A screen made inactive while the event was queued does not update.
    if (event->type() == QEvent::User && isActive()) {
        updateView();
    }
}

void NetworkSetupWidget::showEvent(QShowEvent *event)
{
    ActivatableScreen::showEvent(event);
    // Each time the screen is shown, its title is sent again.
    emit updateScreenTitle(mTitleId);
}

void NetworkSetupWidget::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::LanguageChange) {
        ActivatableScreen::changeEvent(event);
        return;
    }
    mTexts.retranslate(CONTEXT);
    mOtherText = translated(TranslationContexts::TR_GLOBAL_CONTEXT, ScreenFieldStrings::NETWORK_OTHER);
    // The last row is always "Other...", so only its text is replaced and the network rows keep
    // their names.
    if (mNetworkList->count() > 0) {
        mNetworkList->setItemText(mNetworkList->count() - 1, mOtherText);
    }
    ui->NS_Label_CapsLock->setText(translated(TranslationContexts::TR_GLOBAL_CONTEXT, mCapsTextId));
    // The style sheet is applied again after the texts change.
    MainStyleSheet::applyTo(this);
}
