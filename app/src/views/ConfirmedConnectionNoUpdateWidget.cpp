/*
 * Wires the no-update variant of the setup-complete screen: its form's widgets go to the shared
 * SetupCompleteScreen setup, Close emits sigClose and Manage moves on with nextDevice.
 */
#include "ConfirmedConnectionNoUpdateWidget.h"

#include "ui_ConfirmedConnectionNoUpdateWidget.h"

ConfirmedConnectionNoUpdateWidget::ConfirmedConnectionNoUpdateWidget(QWidget *parent)
    : SetupCompleteScreen("ConfirmedConnectionNoUpdateWidget", parent),
      ui(new Ui::ConfirmedConnectionNoUpdateWidget)
{
    // Must run before setUpScreen, which receives the widgets this call creates.
    ui->setupUi(this);
    // Finish takes the focus on activation.
    setUpScreen(ui->CN_Frame_Main, ui->CN_Label_Summary, ui->CN_Label_Message, ui->CN_Frame_Footer,
                {ui->CN_PushButton_Manage, ui->CN_PushButton_Close},
                {ui->CN_Frame_ManagePushButton, ui->CN_Frame_ClosePushButton}, ui->CN_PushButton_Close);
}

ConfirmedConnectionNoUpdateWidget::~ConfirmedConnectionNoUpdateWidget()
{
    delete ui;
}

void ConfirmedConnectionNoUpdateWidget::on_CN_PushButton_Close_clicked()
{
    emit sigClose();
}

void ConfirmedConnectionNoUpdateWidget::on_CN_PushButton_Manage_clicked()
{
    nextDevice();
}
