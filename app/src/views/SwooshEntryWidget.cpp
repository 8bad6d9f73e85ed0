/*
 * Builds the page from its generated form, which it owns and deletes.
 */
#include "SwooshEntryWidget.h"

#include "ui_SwooshEntryWidget.h"

SwooshEntryWidget::SwooshEntryWidget(QWidget *parent) : QFrame(parent), ui(new Ui::SwooshEntryWidget)
{
    ui->setupUi(this);
}

SwooshEntryWidget::~SwooshEntryWidget()
{
    delete ui;
}
