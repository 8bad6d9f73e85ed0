/*
 * Shows the traffic log in a dialog backed by a model that holds at most MAXIMUM_LINES lines. Show
 * and hide events switch the model's shown state, so rows exist only while the window is visible.
 */
#include "TilsoMessagesWidget.h"

#include "TrafficLogModel.h"
#include "ui_TilsoMessagesWidget.h"

TilsoMessagesWidget::TilsoMessagesWidget(QWidget *parent)
    : QDialog(parent), ui(new Ui::TilsoMessagesWidget), mModel(new TrafficLogModel(MAXIMUM_LINES, this))
{
    ui->setupUi(this);
    ui->listView->setModel(mModel);
}

TilsoMessagesWidget::~TilsoMessagesWidget()
{
    delete ui;
}

void TilsoMessagesWidget::activateTilsoMessages()
{
    // raise and activateWindow bring a window that is already open to the front.
    show();
    raise();
    activateWindow();
}

void TilsoMessagesWidget::addTilsoMessage(const TrafficLine &line)
{
    mModel->append(line);
}

void TilsoMessagesWidget::showEvent(QShowEvent *event)
{
    mModel->setShown(true);
    QDialog::showEvent(event);
}

void TilsoMessagesWidget::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    mModel->setShown(false);
}
