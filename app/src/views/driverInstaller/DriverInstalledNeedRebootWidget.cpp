/*
 * Builds the restart-needed page with two buttons handed to the page base and Tab handling turned
 * on. Now emits quitProgram, and Later emits rebootComputer.
 */
#include "DriverInstalledNeedRebootWidget.h"

#include "ui_DriverInstalledNeedRebootWidget.h"

DriverInstalledNeedRebootWidget::DriverInstalledNeedRebootWidget(QWidget *parent)
    : DialogPage<QFrame>("DriverInstalledNeedRebootWidget", parent),
      ui(new Ui::DriverInstalledNeedRebootWidget)
{
    ui->setupUi(this);
    keepText(ui->DI_Label_Summary);
    keepText(ui->DI_Label_Message);
    keepText(ui->DI_PushButton_Later);
    keepText(ui->DI_PushButton_Now);
    // "Restart now" first: it takes the focus when the page is shown.
    addButton(ui->DI_PushButton_Now, ui->DI_Frame_PushButton_Now);
    addButton(ui->DI_PushButton_Later, ui->DI_Frame_PushButton_Later);
    setHandlesTab(true);
}

DriverInstalledNeedRebootWidget::~DriverInstalledNeedRebootWidget()
{
    // The form was created with new in the constructor and is owned by this page.
    delete ui;
}

void DriverInstalledNeedRebootWidget::on_DI_PushButton_Now_clicked()
{
    emit quitProgram();
}

void DriverInstalledNeedRebootWidget::on_DI_PushButton_Later_clicked()
{
    emit rebootComputer();
}
