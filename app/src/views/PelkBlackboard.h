#ifndef PELKBLACKBOARD_H
#define PELKBLACKBOARD_H

#include <QDialog>

namespace Ui {
class PelkBlackboard;
}

// The hidden tester's window: forces any screen or dialog page, switches error dialogs off and on, sets the
// speaker proxy's response time-out and opens the traffic log. It only emits signals; the screen builder
// turns them into state machine transitions.
class PelkBlackboard : public QDialog
{
    Q_OBJECT
public:
    explicit PelkBlackboard(QWidget *parent);
    ~PelkBlackboard() override;

signals:
    void showNetworkSetup();
    void showAdvancedConfiguration();
    void showManualSetup();
    void showConnectionProgress();
    void showConnectionTimedOut();
    void showConnectionConfirmed();
    void showConnectionConfirmedNoUpdate();
    void showMerrivoNoPower();
    void showNoUsbConnection();
    void showPlugInMerrivo();
    void showManyUsbConnections();
    void showMerrivoNeedsReboot();
    void showNoDialog();
    void showEcho();
    void showTilsoMessages();
    void showAdminNeeded();
    void showDriverInstalledNeedReboot();
    void showInstallingDriver();
    void showDriverInstallationFailed();
    void showSelectLanguage();
    void showEula();
    void showInstallerDialogs();
    void showSystemInformation();
    void showProtocolVersionError();
    void showUpdateProgress();
    void showUpdateSuccessful();
    void showUpdateUnsuccessful();
    void showUpdateNotNeeded();
    void showMerrivoWithBadBCOVersionDiscovered();
    void disableConnectionToDevice();
    void sigNewProxyTimeout(uint timeout);
    void disableDialogs();
    void enableDialogs();

public slots:
    void activatePelk();

private slots:
    void on_spinBox_editingFinished();
    void on_comboBox_textActivated(const QString &text);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_ProxyTimeout_textEdited(const QString &text);

private:
    void setDialogsEnabled(bool enabled);

    Ui::PelkBlackboard *ui;
    bool mDialogsEnabled = true;
};

#endif // PELKBLACKBOARD_H
