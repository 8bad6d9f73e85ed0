/*
 * Sets up the page from its form under the name PlugInMerrivo and hands its summary and message
 * labels to keepText.
 */
#include "PlugInMerrivo.h"

#include "ui_PlugInMerrivo.h"

PlugInMerrivo::PlugInMerrivo(QWidget *parent)
    : DialogPage<QWidget>("PlugInMerrivo", parent), ui(new Ui::PlugInMerrivo)
{
    ui->setupUi(this);
    keepText(ui->PI_Label_Summary);
    keepText(ui->PI_Label_Message);
}

PlugInMerrivo::~PlugInMerrivo() = default;
