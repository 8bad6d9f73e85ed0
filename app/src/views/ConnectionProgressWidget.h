#ifndef CONNECTIONPROGRESSWIDGET_H
#define CONNECTIONPROGRESSWIDGET_H

#include "DialogPage.h"

#include <QFrame>
#include <QSharedPointer>
#include <QString>

class ConnectionStatusModel;
class ConnectionStatusPoller;
class QMovie;
class WifiProfileModel;

namespace Ui {
class ConnectionProgressWidget;
}

// The dialog page that follows the speaker while it joins the network it was given: it polls the
// speaker's connection status, shows a message, a busy animation and Cancel, and ends each attempt with
// exactly one of its three signals (or with none when another dialog takes its place).
class ConnectionProgressWidget : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    explicit ConnectionProgressWidget(QWidget *parent = nullptr);
    ~ConnectionProgressWidget() override;

    virtual void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    virtual void setConnectionStatusModel(QSharedPointer<ConnectionStatusModel> model);
    // Starts an attempt (or goes on with the one under way); run by the page's state before it is shown.
    virtual void activate();

    // The page's own poller (tests reach its timers through it).
    QSharedPointer<ConnectionStatusPoller> getConnectionStatusPoller() const { return mPoller; }

signals:
    void sigConnectionCancelled();
    void sigConnectionFailed();
    void sigConnectionSuccessful();

public slots:
    // The test blackboard opens the page for show only: it neither acts nor reports until it is left.
    void disableConnectionToDevice();
    void enableConnectionToDevice();
    virtual void stateEntered();
    virtual void stateExited();

protected:
    void retranslateRunTimeTexts() override;

private slots:
    void on_CP_PushButton_Cancel_clicked();
    void onDeviceDisconnected();
    void onDeviceConnected();
    void onDeviceReconnecting();
    void onDeviceConnecting();
    void onDeviceCancelling();

private:
    enum class Phase
    {
        Idle,
        Waiting,    // the attempt started, the speaker has not reported connecting yet
        Connecting, // the speaker reported connecting
        Cancelling  // a cancel went out, or the speaker reported cancelling
    };

    void showMessage(const QString &id);
    void showCancel(bool shown);
    // Stops the animation and the polling.
    void stop();
    void cancelProfile();

    Ui::ConnectionProgressWidget *ui;
    QSharedPointer<ConnectionStatusPoller> mPoller;
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QSharedPointer<ConnectionStatusModel> mConnectionStatusModel;
    QString mMessageId;
    Phase mPhase = Phase::Idle;
    // Cancel was pressed while waiting: the cancel goes out at the first connecting report.
    bool mCancelPending = false;
    bool mDisplayOnly = false;
    QMovie *mMovie;
};

#endif // CONNECTIONPROGRESSWIDGET_H
