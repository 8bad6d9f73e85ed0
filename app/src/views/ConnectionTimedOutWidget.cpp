/*
 * Shows the connection-timed-out page; its texts are kept for retranslation, and Close, the page's
 * only button, emits sigConnectionTimedOut.
 */
#include "ConnectionTimedOutWidget.h"

#include "ui_ConnectionTimedOutWidget.h"

ConnectionTimedOutWidget::ConnectionTimedOutWidget(QWidget *parent)
    : DialogPage<QWidget>("ConnectionTimedOutWidget", parent), ui(new Ui::ConnectionTimedOutWidget)
{
    ui->setupUi(this);
    keepText(ui->TO_Label_Summary);
    keepText(ui->TO_Label_Message);
    keepText(ui->TO_PushButton_Close);
    // Gives Close its focus frame and key handling, and makes it the button focused when the page
    // is shown.
    addButton(ui->TO_PushButton_Close, ui->TO_Frame_PushButton_Close);
}

ConnectionTimedOutWidget::~ConnectionTimedOutWidget()
{
    delete ui;
}

void ConnectionTimedOutWidget::on_TO_PushButton_Close_clicked()
{
    emit sigConnectionTimedOut();
}
