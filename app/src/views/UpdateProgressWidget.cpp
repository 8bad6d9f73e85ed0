#include "UpdateProgressWidget.h"

#include "DeviceNameController.h"
#include "DisplayConstants.h"
#include "MainStyleSheet.h"
#include "ScreenFieldStrings.h"
#include "TranslationContexts.h"
#include "ui_UpdateProgressWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMovie>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace {
bool isSevenBitAscii(const QString &name)
{
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
}
} // namespace

UpdateProgressWidget::UpdateProgressWidget(QWidget *parent)
    : DialogPage<QFrame>("UpdateProgressWidget", parent), ui(new Ui::UpdateProgressWidget),
      mPoller(new UpdateStatusPoller), mDeviceNameController(new DeviceNameController(this)),
      mHoldTimer(new QTimer(this))
{
    resetNameState();
    ui->setupUi(this);
    MainStyleSheet::applyTo(this);

    mAnimation = addBusyAnimation(ui->UP_Label_IndeterministicProgressBar);
    ui->UP_ProgressBar_DeterministicProgressBar->setTextVisible(false);
    ui->UP_Frame_DeterministicProgressBar->hide();
    ui->UP_Frame_IndeterministicProgressBar->hide();

    UpdateStatusPoller *poller = mPoller.data();
    connect(poller, &UpdateStatusPoller::sigTransitionToCheckng, this,
            &UpdateProgressWidget::onUpdateChecking);
    connect(poller, &UpdateStatusPoller::sigTransitionToNoUpdate, this,
            &UpdateProgressWidget::onUpdateNoUpdate);
    connect(poller, &UpdateStatusPoller::sigTransitionToLoading, this,
            &UpdateProgressWidget::onUpdateLoading);
    connect(poller, &UpdateStatusPoller::sigTransitionToInstallng, this,
            qOverload<uint>(&UpdateProgressWidget::onUpdateInstalling));
    connect(poller, &UpdateStatusPoller::sigTransitionToUpdated, this,
            &UpdateProgressWidget::onUpdateUpdated);
    connect(poller, &UpdateStatusPoller::sigTransitionToUpdateFailed, this,
            &UpdateProgressWidget::onUpdateUpdateFailed);
    connect(poller, &UpdateStatusPoller::sigTransitionToIdle, this, &UpdateProgressWidget::onNotUpdating);
    connect(poller, &UpdateStatusPoller::sigFailSafeTimerExpired, this,
            &UpdateProgressWidget::onOperationFailed);

    keepText(ui->UP_Label_Summary);
    keepText(ui->UP_Label_Message);
    mPhaseId = ScreenFieldStrings::CHECKING_UPDATE;

    mHoldTimer->setObjectName(QStringLiteral("holdTimer"));
    mHoldTimer->setSingleShot(true);
    // At least the full time: a coarse timer may fire up to 5 % early.
    mHoldTimer->setTimerType(Qt::PreciseTimer);
    mHoldTimer->setInterval(HOLD_MS);
    connect(mHoldTimer, &QTimer::timeout, this, &UpdateProgressWidget::holdExpired);

    connect(mDeviceNameController, &DeviceNameController::sigGetDeviceNameComplete, this,
            &UpdateProgressWidget::onGetDeviceNameComplete);
    connect(mDeviceNameController, &DeviceNameController::sigSetDeviceNameComplete, this,
            &UpdateProgressWidget::onSetDeviceNameComplete);
    connect(mDeviceNameController, &DeviceNameController::sigFailSafeTimerExpired, this,
            &UpdateProgressWidget::onOperationFailed);
}

UpdateProgressWidget::~UpdateProgressWidget() = default;

void UpdateProgressWidget::setUpdateDeviceController(QSharedPointer<UpdateDeviceController> controller)
{
    if (mUpdateDeviceController) {
        disconnect(mUpdateDeviceController.data(), nullptr, this, nullptr);
    }
    mUpdateDeviceController = controller;
    if (!mUpdateDeviceController) {
        return;
    }
    connect(mUpdateDeviceController.data(), &UpdateDeviceController::sigUpdateDeviceStarted, this,
            &UpdateProgressWidget::startPolling);
    connect(mUpdateDeviceController.data(), &UpdateDeviceController::sigFailSafeTimerExpired, this,
            &UpdateProgressWidget::onOperationFailed);
    if (mUpdateDeviceModel) {
        mUpdateDeviceController->setUpdateDeviceModel(mUpdateDeviceModel);
    }
    if (mMerrivoStatusModel) {
        mUpdateDeviceController->setMerrivoStatusModel(mMerrivoStatusModel);
    }
}

void UpdateProgressWidget::setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model)
{
    mUpdateDeviceModel = model;
    if (mUpdateDeviceController) {
        mUpdateDeviceController->setUpdateDeviceModel(model);
    } else {
        qWarning() << "UpdateProgressWidget::setUpdateDeviceModel"
                   << "called before the update controller was set.";
    }
    mPoller->setUpdateDeviceModel(model);
}

void UpdateProgressWidget::setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model)
{
    mMerrivoStatusModel = model;
    if (mUpdateDeviceController) {
        mUpdateDeviceController->setMerrivoStatusModel(model);
    } else {
        qWarning() << "UpdateProgressWidget::setMerrivoStatusModel"
                   << "called before the update controller was set.";
    }
    mPoller->setMerrivoStatusModel(model);
}

void UpdateProgressWidget::setDeviceNameModel(QSharedPointer<DeviceNameModel> model)
{
    mDeviceNameController->setDeviceNameModel(model);
}

void UpdateProgressWidget::setSerialNumberModel(QSharedPointer<SerialNumberModel> model)
{
    if (mSerialNumberModel) {
        disconnect(mSerialNumberModel.data(), nullptr, this, nullptr);
    }
    mSerialNumberModel = model;
    if (mSerialNumberModel) {
        connect(mSerialNumberModel.data(), &SerialNumberModel::sigNewSerialNumber, this,
                &UpdateProgressWidget::onNewSerialNumber);
    }
}

void UpdateProgressWidget::stateEntered()
{
    if (mActive) {
        qDebug() << "UpdateProgressWidget's state entered when it was already active.";
    }
    mActive = true;
    mKeptOutcome = OUTCOME_NONE;
    startUpdateProcess();
}

void UpdateProgressWidget::stateExited()
{
    // A running hold goes on: its step still runs when it ends.
    mActive = false;
    mAnimation->stop();
    stopPolling();
    mRunAwaitsRestore = false;
    if (mHoldStep != HOLD_UPDATED) {
        mRunning = false;
    }
    // Nobody would watch an update that the speaker accepted from now on.
    if (mUpdateDeviceController) {
        mUpdateDeviceController->abandonUpdate();
    }
}

void UpdateProgressWidget::startPolling()
{
    if (!mActive) {
        qDebug() << "UpdateProgressWidget: update start reported while the page is closed; not followed.";
        return;
    }
    mPoller->startPolling();
}

void UpdateProgressWidget::updateStatusChange(MerrivoUpdatingStatus status)
{
    if (status == MERRIVO_UPDATING) {
        emit sigUpdateDetected();
    }
}

void UpdateProgressWidget::newActiveMerrivo()
{
    // The speaker restarts during its installation and after a restart request: the run, or the restore
    // that ended it, keeps the name across that until the new speaker's serial number, read after its
    // name, tells whether it is the same speaker.
    if (mActive || mRunning || mNameState == NAME_WAITING_FOR_RESTORE) {
        mIdentityPending = hasPendingName();
        return;
    }
    forgetSavedName();
}

void UpdateProgressWidget::showKeptOutcome()
{
    switch (mKeptOutcome) {
    case OUTCOME_DONE:
        emit sigKeptUpdateDone();
        break;
    case OUTCOME_FAILED:
        emit sigKeptUpdateFailed();
        break;
    case OUTCOME_NO_UPDATE:
        emit sigKeptNoUpdateFound();
        break;
    case OUTCOME_NONE:
        break;
    }
}

void UpdateProgressWidget::forgetKeptOutcome()
{
    mKeptOutcome = OUTCOME_NONE;
}

void UpdateProgressWidget::startUpdateProcess()
{
    // A hold of an earlier run never reaches into this one.
    dropHold();
    mRunning = true;
    if (mIdentityPending) {
        // The speaker that came after the one the name was saved from never told its serial number.
        dropSavedName();
    }
    if (mNameState == NAME_WAITING_FOR_RESTORE) {
        // Started now, the update would run under the own name that is on its way back.
        mRunAwaitsRestore = true;
        sendSavedName();
        hideBars();
        onUpdateChecking();
        return;
    }
    // A name replaced in a run that lost contact stays pending.
    if (!hasPendingName()) {
        resetNameState();
    }
    mNameState = NAME_WAITING_FOR_NAME;
    // A name the model already holds arrives within this call.
    mDeviceNameController->getDeviceName();
    hideBars();
    onUpdateChecking();
}

void UpdateProgressWidget::onGetDeviceNameComplete(QString &deviceName)
{
    if (mNameState == NAME_WAITING_FOR_RESTORE) {
        // The factory name read back means that the speaker lost the request (a restart drops it); a
        // speaker that has its own name already acknowledges the request at once.
        if (deviceName == FACTORY_DEFAULT_NAME || deviceName == mSavedName) {
            sendSavedName();
        }
        return;
    }
    if (!mActive || !mRunning || mNameState != NAME_WAITING_FOR_NAME) {
        return;
    }
    if (hasPendingName() && deviceName == FACTORY_DEFAULT_NAME) {
        // The speaker still has the factory name from the run that lost contact.
        mNameState = NAME_UPDATING_UNDER_FACTORY_NAME;
        goToUpdating();
        return;
    }
    mSavedName = deviceName;
    if (!isSevenBitAscii(deviceName)) {
        mNameReplaced = true;
        QString serialNumber;
        if (mSerialNumberModel && mSerialNumberModel->getSerialNumber(serialNumber)) {
            mOwnerSerialNumber = serialNumber;
        }
        mNameState = NAME_WAITING_FOR_FACTORY_NAME_SET;
        QString factoryName = FACTORY_DEFAULT_NAME;
        mDeviceNameController->setDeviceName(factoryName);
        return;
    }
    resetNameState();
    goToUpdating();
}

void UpdateProgressWidget::onNewSerialNumber(QString &serialNumber)
{
    if (!hasPendingName()) {
        return;
    }
    if (!mIdentityPending) {
        // The speaker the name was saved from, answering after the name was saved.
        if (mOwnerSerialNumber.isEmpty()) {
            mOwnerSerialNumber = serialNumber;
        }
        return;
    }
    mIdentityPending = false;
    if (serialNumber.isEmpty() || serialNumber != mOwnerSerialNumber) {
        dropSavedName();
        if (mRunAwaitsRestore) {
            mRunAwaitsRestore = false;
            startUpdateProcess();
        }
        return;
    }
    if (mNameState == NAME_WAITING_FOR_RESTORE) {
        // The same speaker: its name, read before its serial number, tells whether it lost the request.
        mDeviceNameController->getDeviceName();
    }
}

void UpdateProgressWidget::onSetDeviceNameComplete()
{
    if (mActive && mRunning && mNameState == NAME_WAITING_FOR_FACTORY_NAME_SET) {
        mNameState = NAME_UPDATING_UNDER_FACTORY_NAME;
        goToUpdating();
    } else if (mNameState == NAME_WAITING_FOR_RESTORE) {
        resetNameState();
        if (mRunAwaitsRestore) {
            mRunAwaitsRestore = false;
            startUpdateProcess();
        }
    }
}

void UpdateProgressWidget::goToUpdating()
{
    if (mUpdateDeviceController) {
        mUpdateDeviceController->softwareUpdate();
    } else {
        qWarning() << "UpdateProgressWidget::goToUpdating"
                   << "called with null controller!";
    }
    hideBars();
    onUpdateChecking();
}

void UpdateProgressWidget::restoreDeviceName()
{
    if (mNameReplaced && mNameState == NAME_UPDATING_UNDER_FACTORY_NAME) {
        mNameState = NAME_WAITING_FOR_RESTORE;
        sendSavedName();
    }
}

void UpdateProgressWidget::sendSavedName()
{
    // A request the model acknowledges at once reaches the other users of the shared model first, and a
    // read they make then comes back here before the acknowledgement does.
    if (mSendingSavedName || mIdentityPending) {
        return;
    }
    const QScopedValueRollback<bool> sending(mSendingSavedName, true);
    QString name = mSavedName;
    mDeviceNameController->setDeviceName(name);
}

void UpdateProgressWidget::resetNameState()
{
    mNameState = NAME_IDLE;
    forgetSavedName();
}

void UpdateProgressWidget::forgetSavedName()
{
    mSavedName.clear();
    mNameReplaced = false;
    mOwnerSerialNumber.clear();
    mIdentityPending = false;
}

void UpdateProgressWidget::dropSavedName()
{
    const bool restoring = mNameState == NAME_WAITING_FOR_RESTORE;
    forgetSavedName();
    if (restoring) {
        // The rename went to the speaker that has gone; the model dropped it with that speaker.
        mNameState = NAME_IDLE;
        mDeviceNameController->stopAwaitingSet();
    }
}

bool UpdateProgressWidget::hasPendingName() const
{
    return mNameReplaced && !mSavedName.isEmpty();
}

void UpdateProgressWidget::onUpdateChecking()
{
    showPhase(ScreenFieldStrings::CHECKING_UPDATE);
    showAnimatedBar();
}

void UpdateProgressWidget::onUpdateLoading(uint percent)
{
    mRecordedPercent = percent;
    showPhase(ScreenFieldStrings::DOWNLOADING_UPDATE);
    showPercentBar(percent);
    if (percent == 100) {
        hold(HOLD_INSTALLING);
        mRecordedPercent = 0;
    }
}

void UpdateProgressWidget::onUpdateInstalling()
{
    onUpdateInstalling(mRecordedPercent);
}

void UpdateProgressWidget::onUpdateInstalling(uint percent)
{
    mRecordedPercent = percent;
    if (mHoldTimer->isActive()) {
        return;
    }
    showPhase(ScreenFieldStrings::INSTALLING_UPDATE);
    showPercentBar(percent);
    if (percent == 100) {
        stopPolling();
        hold(HOLD_UPDATED);
        mRecordedPercent = 0;
    }
}

void UpdateProgressWidget::onUpdateUpdated()
{
    if (mHoldTimer->isActive()) {
        return;
    }
    mHoldStep = HOLD_NOTHING;
    hideBars();
    stopPolling();
    restoreDeviceName();
    endRun(OUTCOME_DONE);
    emit sigUpdateDone();
    showPhase(ScreenFieldStrings::CHECKING_UPDATE);
}

void UpdateProgressWidget::onUpdateUpdateFailed()
{
    dropHold();
    hideBars();
    stopPolling();
    restoreDeviceName();
    endRun(OUTCOME_FAILED);
    emit sigUpdateFailed();
    showPhase(ScreenFieldStrings::CHECKING_UPDATE);
}

void UpdateProgressWidget::onUpdateNoUpdate()
{
    dropHold();
    hideBars();
    stopPolling();
    restoreDeviceName();
    endRun(OUTCOME_NO_UPDATE);
    emit sigNoUpdateFound();
}

void UpdateProgressWidget::endRun(Outcome outcome)
{
    mRunning = false;
    if (!mActive) {
        // The dialog machine hears the outcome only while the page is shown.
        mKeptOutcome = outcome;
    }
}

void UpdateProgressWidget::onNotUpdating()
{
    if (mPhaseId == ScreenFieldStrings::INSTALLING_UPDATE) {
        onUpdateUpdated();
    } else {
        onOperationFailed();
    }
}

void UpdateProgressWidget::onOperationFailed()
{
    if (mNameState == NAME_WAITING_FOR_RESTORE) {
        // The own name is given up for now, not lost: a later run that finds the factory name gives it back.
        mNameState = NAME_UPDATING_UNDER_FACTORY_NAME;
    }
    mRunAwaitsRestore = false;
    if (!mRunning) {
        // Another fail-safe, or one armed by a run that has ended: the run ends only once.
        qDebug() << "UpdateProgressWidget: fail-safe expired outside a run.";
        return;
    }
    mRunning = false;
    // The speaker keeps the factory name while contact is lost; the saved name stays pending.
    dropHold();
    hideBars();
    stopPolling();
    if (mUpdateDeviceController) {
        mUpdateDeviceController->abandonUpdate();
    }
    emit sigOperationFailed();
    showPhase(ScreenFieldStrings::CHECKING_UPDATE);
}

void UpdateProgressWidget::holdExpired()
{
    const HoldStep step = mHoldStep;
    mHoldStep = HOLD_NOTHING;
    if (step == HOLD_INSTALLING) {
        onUpdateInstalling();
    } else if (step == HOLD_UPDATED) {
        onUpdateUpdated();
    }
}

void UpdateProgressWidget::hold(HoldStep step)
{
    mHoldStep = step;
    mHoldTimer->start();
}

void UpdateProgressWidget::dropHold()
{
    mHoldTimer->stop();
    mHoldStep = HOLD_NOTHING;
}

void UpdateProgressWidget::stopPolling()
{
    mPoller->stopPolling();
}

void UpdateProgressWidget::showPhase(const QString &id)
{
    mPhaseId = id;
    ui->UP_Label_Message_2->setText(
        QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(mPhaseId)));
}

void UpdateProgressWidget::showAnimatedBar()
{
    if (!ui->UP_Frame_DeterministicProgressBar->isHidden()) {
        ui->UP_Frame_DeterministicProgressBar->hide();
    }
    if (ui->UP_Frame_IndeterministicProgressBar->isHidden()) {
        ui->UP_Frame_IndeterministicProgressBar->show();
        mAnimation->start();
    }
}

void UpdateProgressWidget::showPercentBar(uint percent)
{
    if (!ui->UP_Frame_IndeterministicProgressBar->isHidden()) {
        ui->UP_Frame_IndeterministicProgressBar->hide();
        mAnimation->stop();
    }
    if (ui->UP_Frame_DeterministicProgressBar->isHidden()) {
        ui->UP_Frame_DeterministicProgressBar->show();
    }
    const uint shown = std::min(percent, 100u);
    ui->UP_ProgressBar_DeterministicProgressBar->setValue(static_cast<int>(shown));
    ui->UP_Label_DeterministicProgressBarLabel->setText(QString::number(shown) + QLatin1Char('%'));
}

void UpdateProgressWidget::hideBars()
{
    if (!ui->UP_Frame_DeterministicProgressBar->isHidden()) {
        ui->UP_Frame_DeterministicProgressBar->hide();
    }
    if (!ui->UP_Frame_IndeterministicProgressBar->isHidden()) {
        ui->UP_Frame_IndeterministicProgressBar->hide();
    }
}

void UpdateProgressWidget::retranslateRunTimeTexts()
{
    showPhase(mPhaseId);
    MainStyleSheet::applyTo(this);
}
