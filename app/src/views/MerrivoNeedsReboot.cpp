/*
 * Builds the restart page from its form and hands its summary and message labels to keepText.
 */
#include "MerrivoNeedsReboot.h"

#include "ui_MerrivoNeedsReboot.h"

MerrivoNeedsReboot::MerrivoNeedsReboot(QWidget *parent)
    : DialogPage<QWidget>("MerrivoNeedsReboot", parent), ui(new Ui::MerrivoNeedsReboot)
{
    ui->setupUi(this);
    keepText(ui->NR_Label_Summary);
    keepText(ui->NR_Label_Message);
}

MerrivoNeedsReboot::~MerrivoNeedsReboot() = default;
