#ifndef NETWORKSETUPWIDGET_H
#define NETWORKSETUPWIDGET_H

#include "FormTexts.h"
#include "NetworkListIconizer.h"
#include "PasswordEntry.h"
#include "PasswordRules.h"
#include "SetupScreenEvents.h"
#include "SpeakerNameField.h"

#include "ActivatableScreen.h"

#include <QMetaObject>
#include <QSharedPointer>
#include <QString>

class NetworkSetupScreenManager;
class QKeyEvent;
class TilsoComboBox;
struct MerrivoAccessPointInfo;

namespace Ui {
class NetworkSetupWidget;
}

// The network selection screen: the networks the speaker scanned (with "Other..." for one that is not
// listed), a password for a secured one, and the speaker's name. Connect hands the name and the profile to
// the network setup manager; the screen moves on only when the speaker has acknowledged them.
class NetworkSetupWidget : public ActivatableScreen, public SetupScreenEvents
{
    Q_OBJECT

public:
    explicit NetworkSetupWidget(QWidget *parent);
    ~NetworkSetupWidget() override;

    virtual QSharedPointer<NetworkSetupScreenManager> getNetworkSetupScreenManager();
    virtual void setNetworkSetupScreenManager(QSharedPointer<NetworkSetupScreenManager> manager);
    bool handleKeyPress(QObject *object, QKeyEvent *event) override;
    virtual bool handleSwooshKeyPress(QObject *object, QKeyEvent *event);
    virtual void setSsidListSelectionToDefault();

    bool eventFilter(QObject *object, QEvent *event) override;

signals:
    void activateManualSetup();
    void previous();
    void connectNetwork();
    void updateScreenTitle(QString title);
    void busyFetchingData();
    void cancelBusyFetchingData();
    // The speaker refused the settings of the profile handed over (relayed from the manager).
    void sigWifiProfileRefused();

public slots:
    void activateWidget() override;
    void deactivateWidget() override;
    // A blocking dialog page closed over the screen: it goes on as the user left it.
    void resumeWidget();
    // The dialog machine is idle again: while the screen is on show and still waits for the speaker's data,
    // it asks for the busy page once more (a request made while another page stood open went unheard).
    void repeatBusyRequest();
    virtual void dataHasChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void customEvent(QEvent *event) override;
    bool handleFocusIn(QObject *object) override;
    void updateCapsLockHint() override;
    void otherEvent(QObject *object, QEvent *event) override;

private slots:
    void on_NS_PushButton_1_clicked();
    void on_NS_PushButton_2_clicked();
    void on_NS_PushButton_3_clicked();
    void on_NS_LineEdit_DeviceName_textEdited(const QString &text);
    void on_NS_ComboBox_NetworkList_currentIndexChanged(int index);
    void on_NS_CheckBox_Show_clicked(bool checked);
    void on_NS_LineEdit_Password_textEdited(const QString &text);
    void connectingToNetwork();
    void ssidSelected(const QString &text);

private:
    bool haveManager(const char *operation) const;
    // Whether a view update that finds the speaker's data not ready asks for the busy page itself, or leaves
    // that to the idle state's request (repeatBusyRequest).
    enum class BusyRequest
    {
        Now,
        FromIdleState
    };
    void updateView(BusyRequest request = BusyRequest::Now);
    void buildSsidList();
    void showPasswordField();
    bool determineWhetherReadyToConnect();
    void updateToolTips();
    MerrivoAccessPointInfo currentNetwork() const;
    PasswordRules::Security currentSecurity() const;
    bool isOtherSelected() const;
    void chooseOther();

    Ui::NetworkSetupWidget *ui;
    QSharedPointer<NetworkSetupScreenManager> mManager;
    TilsoComboBox *mNetworkList;
    SpeakerNameField mName;
    PasswordEntry mPassword;
    NetworkListIconizer mIconizer;
    QMetaObject::Connection mSsidSelection;
    FormTexts mTexts;
    QString mTitleId;
    QString mOtherText;
    QString mCapsTextId;
    bool mWaitingForData = false;
};

#endif // NETWORKSETUPWIDGET_H
