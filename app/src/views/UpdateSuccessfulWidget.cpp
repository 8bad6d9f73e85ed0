/*
 * Builds the page shown after a successful update. Its texts and OK button go to the page base,
 * and OK emits sigDone for the dialog machine to close it.
 */
#include "UpdateSuccessfulWidget.h"

#include "ui_UpdateSuccessfulWidget.h"

UpdateSuccessfulWidget::UpdateSuccessfulWidget(QWidget *parent)
    : DialogPage<QWidget>("UpdateSuccessfulWidget", parent), ui(new Ui::UpdateSuccessfulWidget)
{
    ui->setupUi(this);
    keepText(ui->US_Label_Summary);
    keepText(ui->US_Label_Message);
    keepText(ui->US_PushButton_OK);
    addButton(ui->US_PushButton_OK, ui->US_Frame_PushButton_OK);
    setHandlesTab(true);
}

UpdateSuccessfulWidget::~UpdateSuccessfulWidget() = default;

void UpdateSuccessfulWidget::on_US_PushButton_OK_clicked()
{
    emit sigDone();
}
