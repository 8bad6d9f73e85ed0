/*
 * Decides, from the speaker's reported software version and updating status, whether the
 * setup-complete screen shows Check for updates and whether it starts the update flow by itself.
 * versionField splits the version text into fields and versionlib_internalatoi parses each one;
 * merrivoSoftwareRevisionTooOld and checkMerrivoSoftwareVersion compare those fields.
 * activateWidget runs the check when the version is already known, and otherwise
 * sigNewSoftwareVersion and sigMerrivoUpdatingStatusChanged run it later. Each path checks
 * isActive first, so signals that arrive while the screen is inactive do nothing.
 */
#include "ConfirmedConnectionWidget.h"

#include "MerrivoStatusModel.h"
#include "SoftwareVersionModel.h"
#include "WifiProfileModel.h"
#include "ui_ConfirmedConnectionWidget.h"

#include <QByteArray>
#include <QDebug>

#include <limits>

namespace {
// The ceiling a parsed field saturates at instead of wrapping.
constexpr quint32 FIELD_MAX = std::numeric_limits<quint32>::max();

// Value of one digit in base 10, or in base 16 when hex is set; -1 for any other character,
// including the terminating zero, which is what ends the parsing loop.
int digitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads one version field from its first character to the first character that is not a digit. With at
// least three characters left in the whole text and "x" as the second, the field is hexadecimal after
// those two characters. A value beyond 32 bits stays at the largest one instead of wrapping.
quint32 versionlib_internalatoi(const char *text)
{
    if (!text || !*text) {
        return 0;
    }
    const bool hex = qstrlen(text) >= 3 && text[1] == 'x';
    const quint32 base = hex ? 16 : 10;
    if (hex) {
        text += 2;
    }
    quint32 value = 0;
    for (int digit = digitValue(*text, hex); digit >= 0; digit = digitValue(*++text, hex)) {
        // Saturating multiply-add: with base 10, value 429496729 and digit 6, (4294967295 - 6) /
        // 10 is 429496728, so the field becomes 4294967295 instead of wrapping; digit 5 still fits
        // and gives exactly 4294967295.
        value = value > (FIELD_MAX - quint32(digit)) / base ? FIELD_MAX : value * base + quint32(digit);
    }
    return value;
}
} // namespace

ConfirmedConnectionWidget::ConfirmedConnectionWidget(QWidget *parent)
    : SetupCompleteScreen("ConfirmedConnectionWidget", parent), ui(new Ui::ConfirmedConnectionWidget)
{
    ui->setupUi(this);
    setUpScreen(ui->CC_Frame_Main, ui->CC_Label_Summary, ui->CC_Label_Message, ui->CC_Frame_Footer,
                {ui->CC_PushButton_Check, ui->CC_PushButton_Manage, ui->CC_PushButton_Close},
                {ui->CC_Frame_CheckPushButton, ui->CC_Frame_ManagePushButton, ui->CC_Frame_ClosePushButton},
                ui->CC_PushButton_Check);
}

ConfirmedConnectionWidget::~ConfirmedConnectionWidget()
{
    delete ui;
}

void ConfirmedConnectionWidget::setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model)
{
    // Drops every connection from the previous model to this screen, so a replaced model can no
    // longer trigger checks.
    if (mMerrivoStatusModel) {
        disconnect(mMerrivoStatusModel.data(), nullptr, this, nullptr);
    }
    mMerrivoStatusModel = model;
    if (mMerrivoStatusModel) {
        connect(mMerrivoStatusModel.data(), &MerrivoStatusModel::sigMerrivoUpdatingStatusChanged, this,
                &ConfirmedConnectionWidget::checkForActiveUpdates);
    }
}

void ConfirmedConnectionWidget::setSoftwareVersionModel(QSharedPointer<SoftwareVersionModel> model)
{
    if (mSoftwareVersionModel) {
        disconnect(mSoftwareVersionModel.data(), nullptr, this, nullptr);
    }
    mSoftwareVersionModel = model;
    if (mSoftwareVersionModel) {
        connect(mSoftwareVersionModel.data(), &SoftwareVersionModel::sigNewSoftwareVersion, this,
                &ConfirmedConnectionWidget::checkMerrivoSoftwareVersion);
    }
}

void ConfirmedConnectionWidget::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    mWifiProfileModel = model;
}

quint32 ConfirmedConnectionWidget::versionField(const QString &version, int field)
{
    // Latin-1 bytes so the field can be handed to the char-based parser; the data ends in a zero
    // byte, which stops that parser at the end of the text.
    const QByteArray text = version.toLatin1();
    int start = 0;
    // Skips one separator per pass: for "0.9.0.4323" and field 3 the start moves past three points
    // and lands on "4323".
    for (int separators = 0; separators < field; ++separators) {
        int next = start;
        while (next < text.size() && text.at(next) != ' ' && text.at(next) != '.') {
            ++next;
        }
        // Fewer separators than the requested field means the field is absent and reads as 0.
        if (next >= text.size()) {
            return 0;
        }
        start = next + 1;
    }
    return versionlib_internalatoi(text.constData() + start);
}

bool ConfirmedConnectionWidget::merrivoSoftwareRevisionTooOld(const QString &version)
{
    if (versionField(version, 0) != 0) {
        return false;
    }
    const quint32 minor = versionField(version, 1);
    return minor < 9 || (minor == 9 && versionField(version, 2) == 0 && versionField(version, 3) < 4323);
}

void ConfirmedConnectionWidget::stateEntered()
{
    SetupCompleteScreen::stateEntered();
    // The profile just sent, its key and the saved network settings are forgotten.
    if (mWifiProfileModel) {
        mWifiProfileModel->resetAll();
    } else {
        qWarning("ConfirmedConnectionWidget::stateEntered - mWifiProfileModel is null!");
    }
}

void ConfirmedConnectionWidget::activateWidget()
{
    SetupCompleteScreen::activateWidget();
    // The base class decides whether the screen is active; an inactive screen makes no checks.
    if (!isActive()) {
        return;
    }
    if (!mSoftwareVersionModel) {
        qWarning("ConfirmedConnectionWidget::activateWidget - mSoftwareVersionModel is null!");
        return;
    }
    QString version;
    if (!mSoftwareVersionModel->getSoftwareVersion(version)) {
        return; // the model announces the version when it arrives
    }
    if (merrivoSoftwareRevisionTooOld(version)) {
        showCheckForUpdates(false);
        return;
    }
    showCheckForUpdates(mShowCheck);
    if (!mMerrivoStatusModel) {
        qWarning("ConfirmedConnectionWidget::activateWidget - mMerrivoStatusModel is null!");
        return;
    }
    // Evaluates the current status now instead of waiting for the next status signal; this may
    // start the update flow at once.
    checkForActiveUpdates(mMerrivoStatusModel->getMerrivoUpdatingStatus());
}

void ConfirmedConnectionWidget::checkForActiveUpdates(MerrivoUpdatingStatus status)
{
    if (!isActive()) {
        return;
    }
    // A speaker that is already updating starts the update flow whatever its version.
    if (status == MERRIVO_UPDATING) {
        emit sigCheckForUpdates();
        return;
    }
    QString version;
    // Otherwise the version decides; with no version yet nothing happens until
    // sigNewSoftwareVersion arrives.
    if (mSoftwareVersionModel && mSoftwareVersionModel->getSoftwareVersion(version)) {
        checkMerrivoSoftwareVersion(version);
    }
}

void ConfirmedConnectionWidget::checkMerrivoSoftwareVersion(QString &version)
{
    if (!isActive()) {
        return;
    }
    const quint32 major = versionField(version, 0);
    // Only 0.x and 1.0.x go on: "1.0.3" continues, while "1.2.0" and "2.0" return here.
    if (major != 0 && !(major == 1 && versionField(version, 1) == 0)) {
        return; // 1.1 and later wait for Check for updates
    }
    if (merrivoSoftwareRevisionTooOld(version)) {
        showCheckForUpdates(false);
        return;
    }
    showCheckForUpdates(mShowCheck);
    // Starts the update flow without a click, after the button's visibility is set.
    emit sigCheckForUpdates();
}

void ConfirmedConnectionWidget::disableCheckForUpdatesButton(bool disable)
{
    Q_UNUSED(disable)
}

void ConfirmedConnectionWidget::showCheckForUpdates(bool shown)
{
    ui->CC_Frame_CheckPushButton->setVisible(shown);
}

void ConfirmedConnectionWidget::on_CC_PushButton_Close_clicked()
{
    emit sigClose();
}

void ConfirmedConnectionWidget::on_CC_PushButton_Manage_clicked()
{
    nextDevice();
}

void ConfirmedConnectionWidget::on_CC_PushButton_Check_clicked()
{
    // A click that lands while the screen is inactive is ignored.
    if (isActive()) {
        emit sigCheckForUpdates();
    }
}
