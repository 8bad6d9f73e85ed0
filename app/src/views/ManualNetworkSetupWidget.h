#ifndef MANUALNETWORKSETUPWIDGET_H
#define MANUALNETWORKSETUPWIDGET_H

#include "FormTexts.h"
#include "PasswordEntry.h"
#include "PasswordRules.h"
#include "SetupScreenEvents.h"
#include "SpeakerNameField.h"

#include "ActivatableScreen.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>

class DeviceNameController;
class DeviceNameModel;
class QKeyEvent;
class WifiProfileController;
class WifiProfileModel;
struct MerrivoWifiProfile;

namespace Ui {
class ManualNetworkSetupWidget;
}

// The manual network entry screen: a network the speaker's scan does not list, typed with its security
// type and password, and the speaker's name. Connect hands the name and the profile to the speaker at once.
class ManualNetworkSetupWidget : public ActivatableScreen, public SetupScreenEvents
{
    Q_OBJECT

public:
    explicit ManualNetworkSetupWidget(QWidget *parent);
    ~ManualNetworkSetupWidget() override;

    bool handleKeyPress(QObject *object, QKeyEvent *event) override;
    virtual bool handleSwooshKeyPress(QObject *object, QKeyEvent *event);
    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    void setDeviceNameModel(QSharedPointer<DeviceNameModel> model);

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void cancel();
    void connectNetwork();
    void updateScreenTitle(QString title);
    void sigCantTalkToDevice();
    // The speaker refused the settings of the profile handed over (relayed from the profile controller).
    void sigWifiProfileRefused();

public slots:
    void activateWidget() override;
    void deactivateWidget() override;
    // A blocking dialog page closed over the screen: it goes on as the user left it.
    void resumeWidget();
    void updateDeviceName(QString &deviceName);
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool handleFocusIn(QObject *object) override;
    void handleFocusOut(QObject *object) override;
    void updateCapsLockHint() override;

private slots:
    void on_MN_PushButton_Cancel_clicked();
    void on_MN_PushButton_Reset_clicked();
    void on_MN_PushButton_Connect_clicked();
    void on_MN_CheckBox_Show_clicked(bool checked);
    void connectingToNetwork();
    void on_MN_ComboBox_SecurityType_currentIndexChanged(int index);
    void on_MN_LineEdit_Password_textEdited(const QString &text);
    void on_MN_LineEdit_NetworkName_textEdited(const QString &text);
    void on_MN_LineEdit_DeviceName_textEdited(const QString &text);

private:
    // The security list's entry as the readiness rule reads it.
    PasswordRules::Security currentSecurity() const;
    // Security type and cipher of the profile, from the security list's entry.
    void fillSecurity(MerrivoWifiProfile &profile) const;
    bool determineWhetherReadyToConnect();
    void enableInputs(bool enabled);
    void showPasswordBlock();
    void updateToolTips();
    // The filtered object that last lost the focus (one for the class, as the first focus-in rule).
    static QPointer<QObject> &previousInFocusObject();

    Ui::ManualNetworkSetupWidget *ui;
    DeviceNameController *mDeviceNameController;
    WifiProfileController *mWifiProfileController;
    SpeakerNameField mName;
    PasswordEntry mPassword;
    QString mLastNetworkName;
    QString mNoneText;
    FormTexts mTexts;
    QString mTitleId;
    QString mCapsTextId;
};

#endif // MANUALNETWORKSETUPWIDGET_H
