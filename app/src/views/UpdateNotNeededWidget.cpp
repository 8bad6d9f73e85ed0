/*
 * Builds the up-to-date page. Its summary, message and OK texts are kept for retranslation, and OK
 * is registered with its frame as the page's button. A click on OK emits sigDone.
 */
#include "UpdateNotNeededWidget.h"

#include "ui_UpdateNotNeededWidget.h"

UpdateNotNeededWidget::UpdateNotNeededWidget(QWidget *parent)
    : DialogPage<QWidget>("UpdateNotNeededWidget", parent), ui(new Ui::UpdateNotNeededWidget)
{
    ui->setupUi(this);
    keepText(ui->UN_Label_Summary);
    keepText(ui->UN_Label_Message);
    keepText(ui->UN_PushButton_OK);
    addButton(ui->UN_PushButton_OK, ui->UN_Frame_PushButton_OK);
    setHandlesTab(true);
}

UpdateNotNeededWidget::~UpdateNotNeededWidget() = default;

void UpdateNotNeededWidget::on_UN_PushButton_OK_clicked()
{
    emit sigDone();
}
