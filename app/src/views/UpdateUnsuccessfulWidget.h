#ifndef UPDATEUNSUCCESSFULWIDGET_H
#define UPDATEUNSUCCESSFULWIDGET_H

#include "DialogPage.h"
#include "MerrivoStatusModel.h"
#include "MerrivoUpdateFailureCodes.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"

#include <QSharedPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class UpdateUnsuccessfulWidget;
}

// The page that ends a failed software update. On each entry it reads why the update failed and shows
// the matching message. Try again restarts the speaker first when the update itself broke (download
// failed, update failed, recovery needed); Cancel gives up. A fail-safe expiry of the shared update
// controller is passed on as lost contact, whether the page is shown or not.
class UpdateUnsuccessfulWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit UpdateUnsuccessfulWidget(QWidget *parent);
    ~UpdateUnsuccessfulWidget() override;

    void setUpdateDeviceController(QSharedPointer<UpdateDeviceController> controller);
    // Handed on to the update controller as well; kept until the controller is set if it comes first.
    void setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model);
    void setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model);

signals:
    void sigTryAgain();
    void sigCancel();
    void sigCantTalkToDevice();

public slots:
    void fetchFailureData();

protected:
    void retranslateRunTimeTexts() override;

private slots:
    void on_UU_PushButton_TryAgain_clicked();
    void on_UU_PushButton_Cancel_clicked();

private:
    std::unique_ptr<Ui::UpdateUnsuccessfulWidget> ui;
    QSharedPointer<UpdateDeviceController> mUpdateDeviceController;
    QSharedPointer<UpdateDeviceModel> mUpdateDeviceModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    MerrivoUpdateFailureCodes mLastFailureCode = UPDATE_FAILURE_CODE_NONE;
    // The message on show, translated in the run-time context where the failure messages live.
    QString mMessageId;
};

#endif // UPDATEUNSUCCESSFULWIDGET_H
