/*
 * Builds the page for a failed driver check or install. Its texts and Quit button go to the page
 * base, and Quit emits quitProgram.
 */
#include "DriverInstallationFailedWidget.h"

#include "ui_DriverInstallationFailedWidget.h"

DriverInstallationFailedWidget::DriverInstallationFailedWidget(QWidget *parent)
    : DialogPage<QFrame>("DriverInstallationFailedWidget", parent), ui(new Ui::DriverInstallationFailedWidget)
{
    ui->setupUi(this);
    keepText(ui->DF_Label_Summary);
    keepText(ui->DF_Label_Message);
    keepText(ui->DF_PushButton_Quit);
    addButton(ui->DF_PushButton_Quit, ui->DF_Frame_PushButton_Quit);
}

DriverInstallationFailedWidget::~DriverInstallationFailedWidget()
{
    // ui is a raw pointer created with new in the constructor, so it is deleted here.
    delete ui;
}

void DriverInstallationFailedWidget::on_DF_PushButton_Quit_clicked()
{
    emit quitProgram();
}
