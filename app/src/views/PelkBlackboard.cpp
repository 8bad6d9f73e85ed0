/*
 * A combo box text is looked up in a static table that gives each screen or dialog page the
 * signals it emits. Dialog entries switch error dialogs on before emitting; screen entries switch
 * them off after. The second push button toggles the same switch, and its label always names the
 * action it would take next. The proxy time-out field sends its value as it is typed.
 */
#include "PelkBlackboard.h"

#include "ui_PelkBlackboard.h"

#include <QDebug>
#include <QVector>

namespace {
using Signal = void (PelkBlackboard::*)();

// One entry of the screen selector: a screen switches error dialogs off after its signal, a dialog switches
// them on before its signals.
struct Entry
{
    const char *text;
    bool dialog;
    // Emitted in order: the installer pages first emit showInstallerDialogs, and the connection
    // progress page first emits disableConnectionToDevice.
    QVector<Signal> signalsToEmit;
};

const QVector<Entry> &entries()
{
    using P = PelkBlackboard;
    // Built once on first use; each text must equal a combo box entry exactly, because
    // on_comboBox_textActivated compares them one by one.
    static const QVector<Entry> table = {
        {"AdminNeeded", false, {&P::showAdminNeeded}},
        {"AdvancedConfiguration", false, {&P::showAdvancedConfiguration}},
        {"ConnectionConfirmed", false, {&P::showConnectionConfirmed}},
        {"ConnectionConfirmedNoUpdate", false, {&P::showConnectionConfirmedNoUpdate}},
        {"Echo", false, {&P::showEcho}},
        {"EULA", false, {&P::showEula}},
        {"NetworkSetup", false, {&P::showNetworkSetup}},
        {"ManualSetup", false, {&P::showManualSetup}},
        {"SelectLanguage", false, {&P::showSelectLanguage}},
        {"ConnectionProgressDialog", true, {&P::disableConnectionToDevice, &P::showConnectionProgress}},
        {"ConnectionTimedOutDialog", true, {&P::showConnectionTimedOut}},
        {"DriverInstallationFailedDialog",
         true,
         {&P::showInstallerDialogs, &P::showDriverInstallationFailed}},
        {"DriverInstalledNeedRebootDialog",
         true,
         {&P::showInstallerDialogs, &P::showDriverInstalledNeedReboot}},
        {"InstallingDriverDialog", true, {&P::showInstallerDialogs, &P::showInstallingDriver}},
        {"ManyUSBConnectionsDialog", true, {&P::showManyUsbConnections}},
        {"NoDialog", true, {&P::showNoDialog}},
        {"NoUSBConnectionDialog", true, {&P::showNoUsbConnection}},
        {"PlugInMerrivoDialog", true, {&P::showPlugInMerrivo}},
        {"ProtocolVersionErrorDialog", true, {&P::showProtocolVersionError}},
        {"SystemInformationDialog", true, {&P::showSystemInformation}},
        {"UpdateNotNeededDialog", true, {&P::showUpdateNotNeeded}},
        {"UpdateProgressDialog", true, {&P::showUpdateProgress}},
        {"UpdateSuccessfulDialog", true, {&P::showUpdateSuccessful}},
        {"UpdateUnsuccessfulDialog", true, {&P::showUpdateUnsuccessful}},
        {"MerrivoNoPowerDialog", true, {&P::showMerrivoNoPower}},
        {"MerrivoNeedsRebootDialog", true, {&P::showMerrivoNeedsReboot}},
        {"BadBCOVersionDiscoveredDialog", true, {&P::showMerrivoWithBadBCOVersionDiscovered}},
    };
    return table;
}

const QString DISABLE_DIALOGS = QStringLiteral("Disable Dialogs");
const QString ENABLE_DIALOGS = QStringLiteral("Enable Dialogs");
} // namespace

PelkBlackboard::PelkBlackboard(QWidget *parent) : QDialog(parent), ui(new Ui::PelkBlackboard)
{
    ui->setupUi(this);
}

PelkBlackboard::~PelkBlackboard()
{
    delete ui;
}

void PelkBlackboard::activatePelk()
{
    // Each activation sets the label from mDialogsEnabled, so it matches the state before the
    // window is shown and raised.
    ui->pushButton_2->setText(mDialogsEnabled ? DISABLE_DIALOGS : ENABLE_DIALOGS);
    show();
    raise();
    activateWindow();
}

void PelkBlackboard::on_spinBox_editingFinished()
{
    // Only shows the value; the time-out is sent when the field is edited by hand.
    ui->ProxyTimeout->setText(QString::number(ui->spinBox->value()));
}

void PelkBlackboard::on_comboBox_textActivated(const QString &text)
{
    for (const Entry &entry : entries()) {
        if (text != QLatin1String(entry.text)) {
            continue;
        }
        // Switching dialogs on first means enableDialogs goes out before the page's own signals.
        if (entry.dialog) {
            setDialogsEnabled(true);
        }
        for (Signal signal : entry.signalsToEmit) {
            (this->*signal)();
        }
        // A screen's signals go out with dialogs still in their earlier state; disableDialogs
        // follows them.
        if (!entry.dialog) {
            setDialogsEnabled(false);
        }
        return;
    }
    // Reached only when no entry's text equals the chosen one: the text is logged in quotes and
    // nothing is emitted.
    qDebug().noquote() << "Unrecognized screen from PelkBlackboard: " << '"' + text + '"';
}

void PelkBlackboard::on_pushButton_clicked()
{
    emit showTilsoMessages();
}

void PelkBlackboard::on_pushButton_2_clicked()
{
    setDialogsEnabled(!mDialogsEnabled);
}

void PelkBlackboard::on_ProxyTimeout_textEdited(const QString &text)
{
    emit sigNewProxyTimeout(text.toUInt()); // 0 when the text is not a decimal number
}

void PelkBlackboard::setDialogsEnabled(bool enabled)
{
    // The label names the opposite action: with dialogs enabled it offers to disable them.
    if (enabled) {
        ui->pushButton_2->setText(DISABLE_DIALOGS);
        emit enableDialogs();
    } else {
        ui->pushButton_2->setText(ENABLE_DIALOGS);
        emit disableDialogs();
    }
    mDialogsEnabled = enabled;
}
