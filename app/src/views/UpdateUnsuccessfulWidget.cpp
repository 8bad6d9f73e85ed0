/*
 * Shows why a software update failed and offers a retry or giving up. fetchFailureData reads the
 * failure code from the update model, maps it to a message id and translates it into the label.
 * The code is kept so that Try again can ask the shared controller for a reboot first. The
 * controller and model setters work in either order.
 */
#include "UpdateUnsuccessfulWidget.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "ScreenFieldStrings.h"
#include "TranslationContexts.h"
#include "ui_UpdateUnsuccessfulWidget.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
// The message for the reason of a failed update; an unknown reason has none.
QString failureMessageId(MerrivoUpdateFailureCodes code)
{
    // Each known code maps to its message id; any other code, UPDATE_FAILURE_CODE_NONE included,
    // gives an empty id.
    switch (code) {
    case UPDATE_FAILURE_CODE_LOW_BATTERY:
        return ScreenFieldStrings::UPDATE_FAILURE_LOWBATTERY;
    case UPDATE_FAILURE_CODE_NO_NETWORK:
        return ScreenFieldStrings::UPDATE_FAILURE_NONETWORK;
    case UPDATE_FAILURE_CODE_DOWNLOAD_FAILED:
        return ScreenFieldStrings::UPDATE_FAILURE_DLFAILED;
    case UPDATE_FAILURE_CODE_FAILED:
        return ScreenFieldStrings::UPDATE_FAILURE_FAILED;
    case UPDATE_FAILURE_CODE_RECOVERY:
        return ScreenFieldStrings::UPDATE_FAILURE_RECOVERYNEEDED;
    default:
        return QString();
    }
}

// A retry after these failures starts from a restarted speaker.
bool retryNeedsReboot(MerrivoUpdateFailureCodes code)
{
    // Low battery and no network are left out, so for them Try again emits sigTryAgain without a
    // reboot.
    return code == UPDATE_FAILURE_CODE_DOWNLOAD_FAILED || code == UPDATE_FAILURE_CODE_FAILED ||
           code == UPDATE_FAILURE_CODE_RECOVERY;
}
} // namespace

UpdateUnsuccessfulWidget::UpdateUnsuccessfulWidget(QWidget *parent)
    : DialogPage<QWidget>("UpdateUnsuccessfulWidget", parent), ui(new Ui::UpdateUnsuccessfulWidget)
{
    ui->setupUi(this);
    keepText(ui->UU_Label_Summary);
    keepText(ui->UU_PushButton_TryAgain);
    keepText(ui->UU_PushButton_Cancel);
    // The form's message has the same text in the run-time context, where the failure messages live.
    mMessageId = ui->UU_Label_Message->text();
    addButton(ui->UU_PushButton_TryAgain, ui->UU_Frame_PushButton_TryAgain);
    addButton(ui->UU_PushButton_Cancel, ui->UU_Frame_PushButton_Cancel);
    setHandlesTab(true);
}

UpdateUnsuccessfulWidget::~UpdateUnsuccessfulWidget() = default;

void UpdateUnsuccessfulWidget::setUpdateDeviceController(QSharedPointer<UpdateDeviceController> controller)
{
    // Dropping every connection from the previous controller keeps its fail-safe from reaching
    // this page and keeps a repeated call from connecting twice.
    if (mUpdateDeviceController) {
        disconnect(mUpdateDeviceController.data(), nullptr, this, nullptr);
    }
    mUpdateDeviceController = controller;
    // A null controller leaves the page without one, and a later model is then only stored.
    if (!mUpdateDeviceController) {
        return;
    }
    connect(mUpdateDeviceController.data(), &UpdateDeviceController::sigFailSafeTimerExpired, this,
            &UpdateUnsuccessfulWidget::sigCantTalkToDevice);
    // A model set before the controller is handed on here.
    if (mUpdateDeviceModel) {
        mUpdateDeviceController->setUpdateDeviceModel(mUpdateDeviceModel);
    }
}

void UpdateUnsuccessfulWidget::setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model)
{
    if (mUpdateDeviceController) {
        mUpdateDeviceController->setUpdateDeviceModel(model);
    } else {
        qWarning() << "UpdateUnsuccessfulWidget::setUpdateDeviceModel"
                   << "called before the update controller was set.";
    }
    mUpdateDeviceModel = model;
}

void UpdateUnsuccessfulWidget::setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model)
{
    mMerrivoStatusModel = model;
}

void UpdateUnsuccessfulWidget::fetchFailureData()
{
    // Without a model these defaults stand: the code stays NONE, the error 0 and the message
    // empty.
    MerrivoUpdateFailureCodes code = UPDATE_FAILURE_CODE_NONE;
    unsigned error = 0;
    if (mUpdateDeviceModel) {
        mUpdateDeviceModel->getUpdateFailureReason(code, error);
    } else {
        qWarning() << "UpdateUnsuccessfulWidget::fetchFailureData"
                   << "called with null model!";
    }
    // Kept for Try again, which decides from it whether to reboot first.
    mLastFailureCode = code;
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(
        QStringLiteral("UpdateUnsuccessfulWidget update failure code (%1), error (%2)")
            .arg(static_cast<int>(code))
            .arg(error));
    mMessageId = failureMessageId(code);
    // Retranslating at once puts the new message on show, and the kept id serves later language
    // changes.
    retranslateRunTimeTexts();
}

void UpdateUnsuccessfulWidget::retranslateRunTimeTexts()
{
    // The id is looked up in the global context; the pointer from qPrintable lives only for this
    // call.
    ui->UU_Label_Message->setText(
        QCoreApplication::translate(TranslationContexts::TR_GLOBAL_CONTEXT, qPrintable(mMessageId)));
}

void UpdateUnsuccessfulWidget::on_UU_PushButton_TryAgain_clicked()
{
    // The reboot is asked for before sigTryAgain, and a missing controller only logs. Before any
    // fetchFailureData the code is NONE, so no reboot is asked.
    if (retryNeedsReboot(mLastFailureCode)) {
        if (mUpdateDeviceController) {
            mUpdateDeviceController->reboot();
        } else {
            qWarning() << "UpdateUnsuccessfulWidget::on_UU_PushButton_TryAgain_clicked"
                       << "called with null controller!";
        }
    }
    emit sigTryAgain();
}

void UpdateUnsuccessfulWidget::on_UU_PushButton_Cancel_clicked()
{
    emit sigCancel();
}
