/*
 * Tracks one connection attempt of the speaker through a small phase machine driven by the
 * poller's transition signals and by Cancel. activate starts or resumes an attempt, starting the
 * animation, the model's connecting timer and the polling; the poller's reports move mPhase and,
 * on connected or disconnected, stop everything and emit the result. A Cancel pressed before the
 * speaker reports connecting is held in mCancelPending and sent with the first connecting report.
 * In display-only mode Cancel does nothing and no result is emitted.
 */
#include "ConnectionProgressWidget.h"

#include "ConnectionStatusModel.h"
#include "ConnectionStatusPoller.h"
#include "MainStyleSheet.h"
#include "ScreenFieldStrings.h"
#include "TranslationContexts.h"
#include "WifiProfileModel.h"
#include "ui_ConnectionProgressWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMovie>

ConnectionProgressWidget::ConnectionProgressWidget(QWidget *parent)
    : DialogPage<QFrame>("ConnectionProgressWidget", parent), ui(new Ui::ConnectionProgressWidget),
      mPoller(new ConnectionStatusPoller), mMessageId(ScreenFieldStrings::CONNECTION_PROGRESS)
{
    // A null poller stops the application, since every step below needs it.
    if (!mPoller) {
        qFatal("Null value for ConnectionStatusPoller!");
    }
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);

    mMovie = addBusyAnimation(ui->CP_Label_ProgressBar);

    // A reconnecting report changes nothing on the page: that signal stays unconnected.
    ConnectionStatusPoller *poller = mPoller.data();
    connect(poller, &ConnectionStatusPoller::sigTransitionToDisconnected, this,
            &ConnectionProgressWidget::onDeviceDisconnected);
    connect(poller, &ConnectionStatusPoller::sigTransitionToConnected, this,
            &ConnectionProgressWidget::onDeviceConnected);
    connect(poller, &ConnectionStatusPoller::sigTransitionToConnecting, this,
            &ConnectionProgressWidget::onDeviceConnecting);
    connect(poller, &ConnectionStatusPoller::sigTransitionToCanceling, this,
            &ConnectionProgressWidget::onDeviceCancelling);
    // The fail-safe timer ends the attempt the same way a disconnect does, so it reports failure
    // or cancel.
    connect(poller, &ConnectionStatusPoller::sigFailSafeTimerExpired, this,
            &ConnectionProgressWidget::onDeviceDisconnected);

    keepText(ui->CP_PushButton_Cancel);
    addButton(ui->CP_PushButton_Cancel, ui->CP_Frame_Cancel);
    ScreenConventions::focusPrimaryButton(ui->CP_PushButton_Cancel);
}

ConnectionProgressWidget::~ConnectionProgressWidget()
{
    delete ui;
}

void ConnectionProgressWidget::setWifiProfileModel(QSharedPointer<WifiProfileModel> model)
{
    mWifiProfileModel = model;
}

void ConnectionProgressWidget::setConnectionStatusModel(QSharedPointer<ConnectionStatusModel> model)
{
    mConnectionStatusModel = model;
    mPoller->setConnectionStatusModel(model);
}

void ConnectionProgressWidget::activate()
{
    // Cancelling keeps waiting for the speaker's disconnect; Connecting replays the connecting
    // report so a held cancel goes out; Idle and Waiting start the attempt again.
    switch (mPhase) {
    case Phase::Cancelling:
        break;
    case Phase::Connecting:
        onDeviceConnecting();
        break;
    case Phase::Idle:
    case Phase::Waiting:
        onDeviceReconnecting();
        break;
    }
}

void ConnectionProgressWidget::stateEntered() {}

void ConnectionProgressWidget::stateExited()
{
    // Ends polling so no report reaches the page after it is left, and resets the phase so the
    // next activate starts a new attempt.
    stop();
    mPhase = Phase::Idle;
}

void ConnectionProgressWidget::disableConnectionToDevice()
{
    mDisplayOnly = true;
}

void ConnectionProgressWidget::enableConnectionToDevice()
{
    mDisplayOnly = false;
}

void ConnectionProgressWidget::retranslateRunTimeTexts()
{
    showMessage(mMessageId);
    MainStyleSheet::applyTo(this);
}

void ConnectionProgressWidget::on_CP_PushButton_Cancel_clicked()
{
    // A display-only page never sends a cancel.
    if (mDisplayOnly) {
        return;
    }
    showMessage(ScreenFieldStrings::CONNECTION_CANCEL);
    showCancel(false);
    // Before a connecting report the cancel is held back and sent by onDeviceConnecting.
    if (mPhase == Phase::Waiting) {
        mCancelPending = true;
        return;
    }
    cancelProfile();
    mPhase = Phase::Cancelling;
}

void ConnectionProgressWidget::onDeviceReconnecting()
{
    mPhase = Phase::Waiting;
    showMessage(ScreenFieldStrings::CONNECTION_PROGRESS);
    showCancel(true);
    mMovie->start();
    if (mWifiProfileModel) {
        mWifiProfileModel->startConnectingTimer();
    }
    // A new attempt drops any cancel held from an earlier one.
    mCancelPending = false;
    mPoller->startPolling();
}

void ConnectionProgressWidget::onDeviceConnecting()
{
    mPhase = Phase::Connecting;
    if (mCancelPending) {
        cancelProfile();
        mCancelPending = false;
        mPhase = Phase::Cancelling;
    }
}

void ConnectionProgressWidget::onDeviceCancelling()
{
    mPhase = Phase::Cancelling;
}

void ConnectionProgressWidget::onDeviceConnected()
{
    if (!mDisplayOnly) {
        stop();
        // Leaving the page on this signal may run its exit steps before the line below.
        emit sigConnectionSuccessful();
        if (mWifiProfileModel) {
            mWifiProfileModel->stopConnectingTimerAndLog("was successful");
        }
    }
    mPhase = Phase::Idle;
}

void ConnectionProgressWidget::onDeviceDisconnected()
{
    if (!mDisplayOnly) {
        stop();
        // A held cancel also counts: Cancel pressed while Waiting, followed by a fail-safe expiry
        // before any connecting report, reports cancelled, not failed.
        const bool cancelled = mPhase == Phase::Cancelling || (mPhase == Phase::Waiting && mCancelPending);
        if (cancelled) {
            emit sigConnectionCancelled();
        } else {
            emit sigConnectionFailed();
        }
        if (mWifiProfileModel) {
            mWifiProfileModel->stopConnectingTimerAndLog("failed");
        }
    }
    mPhase = Phase::Idle;
}

void ConnectionProgressWidget::showMessage(const QString &id)
{
    // The id is kept so that a language change can translate the same message again.
    mMessageId = id;
    ui->CP_Label_ProgressMessage->setText(
        QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(id)));
}

void ConnectionProgressWidget::showCancel(bool shown)
{
    ui->CP_Frame_Cancel->setVisible(shown);
    ui->CP_PushButton_Cancel->setVisible(shown);
}

void ConnectionProgressWidget::stop()
{
    mMovie->stop();
    mPoller->stopPolling();
}

void ConnectionProgressWidget::cancelProfile()
{
    if (mWifiProfileModel) {
        mWifiProfileModel->cancelWifiProfile();
    } else {
        qWarning() << "ConnectionProgressWidget: no Wi-Fi profile model, the cancel is not sent.";
    }
}
