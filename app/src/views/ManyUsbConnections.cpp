/*
 * Builds the several-speakers page from its form and hands its summary and message labels to
 * keepText.
 */
#include "ManyUsbConnections.h"

#include "ui_ManyUsbConnections.h"

ManyUsbConnections::ManyUsbConnections(QWidget *parent)
    : DialogPage<QWidget>("ManyUsbConnections", parent), ui(new Ui::ManyUsbConnections)
{
    ui->setupUi(this);
    keepText(ui->MU_Label_Summary);
    keepText(ui->MU_Label_Message);
}

ManyUsbConnections::~ManyUsbConnections() = default;
