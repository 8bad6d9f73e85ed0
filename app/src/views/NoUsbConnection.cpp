/*
 * Sets up the page from its form under the name NoUsbConnection and hands its summary and message
 * labels to keepText.
 */
#include "NoUsbConnection.h"

#include "ui_NoUsbConnection.h"

NoUsbConnection::NoUsbConnection(QWidget *parent)
    : DialogPage<QWidget>("NoUsbConnection", parent), ui(new Ui::NoUsbConnection)
{
    ui->setupUi(this);
    keepText(ui->NU_Label_Summary);
    keepText(ui->NU_Label_Message);
}

NoUsbConnection::~NoUsbConnection() = default;
