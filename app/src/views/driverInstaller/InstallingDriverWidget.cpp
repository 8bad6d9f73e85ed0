/*
 * Page shown while the driver installs; the installing state starts its busy animation on entry
 * and stops it on exit.
 */
#include "InstallingDriverWidget.h"

#include "ui_InstallingDriverWidget.h"

#include <QMovie>

InstallingDriverWidget::InstallingDriverWidget(QWidget *parent)
    : DialogPage<QFrame>("InstallingDriverWidget", parent), ui(new Ui::InstallingDriverWidget)
{
    ui->setupUi(this);
    keepText(ui->IP_Label_ProgressMessage);
    mMovie = addBusyAnimation(ui->IP_Label_ProgressBar);
}

InstallingDriverWidget::~InstallingDriverWidget()
{
    // ui is a raw pointer owned by the page, so it is deleted here.
    delete ui;
}

void InstallingDriverWidget::activateProgressBar()
{
    mMovie->start();
}

void InstallingDriverWidget::deactivateProgressBar()
{
    mMovie->stop();
}
