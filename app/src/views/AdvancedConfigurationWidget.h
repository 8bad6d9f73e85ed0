#ifndef ADVANCEDCONFIGURATIONWIDGET_H
#define ADVANCEDCONFIGURATIONWIDGET_H

#include "FormTexts.h"
#include "MerrivoNetworkConfiguration.h"
#include "SetupScreenEvents.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

#include <functional>

class NetworkConfigurationController;
class QFrame;
class QHostAddress;
class QKeyEvent;
class QLineEdit;
class WifiProfileController;
class WifiProfileModel;

namespace Ui {
class AdvancedConfigurationWidget;
}

// The advanced IP configuration screen: automatic (DHCP) or static IP settings for the speaker. It reads
// the speaker's current settings on arrival; Save checks the fields and hands the settings over to be sent
// with the next Wi-Fi profile.
class AdvancedConfigurationWidget : public QWidget, public SetupScreenEvents
{
    Q_OBJECT

public:
    explicit AdvancedConfigurationWidget(QWidget *parent);
    ~AdvancedConfigurationWidget() override;

    bool handleKeyPress(QObject *object, QKeyEvent *event) override;
    virtual bool handleSwooshKeyPress(QObject *object, QKeyEvent *event);
    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void done();
    void updateScreenTitle(QString title);
    void sigCantTalkToDevice();

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    virtual void activateWidget();
    virtual void deactivateWidget();
    // A blocking dialog page closed over the screen: it goes on as the user left it.
    void resumeWidget();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool handleFocusIn(QObject *object) override;
    void handleFocusOut(QObject *object) override;

private slots:
    void getNetworkConfigComplete(MerrivoNetworkConfiguration &netConfig);
    void on_AC_PushButton_Save_clicked();
    void on_AC_PushButton_Cancel_clicked();
    void on_AC_PushButton_Reset_clicked();
    void on_AC_RadioButton_AutoIp_toggled(bool active);
    void on_AC_RadioButton_StaticIp_toggled(bool active);
    void on_AC_LineEdit_IpAddress_textEdited(const QString &text);
    void on_AC_LineEdit_SubnetAddress_textEdited(const QString &text);
    void on_AC_LineEdit_GatewayIp_textEdited(const QString &text);
    void on_AC_LineEdit_DnsServer1_textEdited(const QString &text);
    void on_AC_LineEdit_DnsServer2_textEdited(const QString &text);
    void on_AC_LineEdit_ProxyServer_textEdited(const QString &text);

private:
    bool determineWhetherReadyToSave();
    bool isNetworkConfigurationValid();
    void resetUI();
    void enableUiInput(bool enabled);
    void hideErrorFields();
    void resetAll();
    void updateToolTips();

    // The seven fields in form order, and the address, mask and gateway fields among them.
    QList<QLineEdit *> fields() const;
    QList<QLineEdit *> requiredFields() const;
    bool isRequiredField(const QObject *object) const;
    void showRequiredMarker(QLineEdit *field);
    void setFieldSheets(const QString &sheet);
    // One field of the Save check: an address (required; given back parsed, and held to the rule when
    // one is given) or an address or host name (optional); the field's error row shows the verdict and a
    // field that passes is copied into the record.
    using AddressRule = std::function<bool(const QHostAddress &)>;
    bool checkRequiredAddress(QLineEdit *field, QFrame *errorRow, QString &member, QHostAddress &address,
                              const AddressRule &rule = {});
    bool checkOptionalServer(QLineEdit *field, QFrame *errorRow, QString &member);
    void scrollDataArea(bool toBottom);
    // The filtered object that last lost the focus (one for the class, as the first focus-in rule).
    static QPointer<QObject> &previousInFocusObject();

    Ui::AdvancedConfigurationWidget *ui;
    WifiProfileController *mWifiProfileController;
    NetworkConfigurationController *mNetworkConfigurationController;
    MerrivoNetworkConfiguration mNetConfig;
    FormTexts mTexts;
    QString mTitleId;
    QString mRequired;
    bool mActive = false;
};

#endif // ADVANCEDCONFIGURATIONWIDGET_H
