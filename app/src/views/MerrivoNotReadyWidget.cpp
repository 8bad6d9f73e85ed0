/*
 * Builds the not-ready page from its form and hands its message and progress bar labels to
 * setUpPage.
 */
#include "MerrivoNotReadyWidget.h"

#include "ui_MerrivoNotReadyWidget.h"

MerrivoNotReadyWidget::MerrivoNotReadyWidget(QWidget *parent)
    : ProgressMessagePage("MerrivoNotReadyWidget", parent), ui(new Ui::MerrivoNotReadyWidget)
{
    ui->setupUi(this);
    setUpPage(ui->MR_Label_ProgressMessage, ui->MR_Label_ProgressBar);
}

MerrivoNotReadyWidget::~MerrivoNotReadyWidget() = default;
