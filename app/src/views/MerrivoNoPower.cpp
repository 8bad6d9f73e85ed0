/*
 * Builds the connect-power page from its form and hands its two labels to keepText.
 */
#include "MerrivoNoPower.h"

#include "ui_MerrivoNoPower.h"

MerrivoNoPower::MerrivoNoPower(QWidget *parent)
    : DialogPage<QWidget>("MerrivoNoPower", parent), ui(new Ui::MerrivoNoPower)
{
    ui->setupUi(this);
    keepText(ui->NP_Label_Summary);
    keepText(ui->NP_Label_Message);
}

MerrivoNoPower::~MerrivoNoPower() = default;
