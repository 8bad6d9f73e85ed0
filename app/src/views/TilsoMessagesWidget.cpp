#include "TilsoMessagesWidget.h"

#include "ui_TilsoMessagesWidget.h"

#include <QDateTime>
#include <QStringListModel>

TilsoMessagesWidget::TilsoMessagesWidget(QWidget *parent)
    : QDialog(parent), ui(new Ui::TilsoMessagesWidget), mModel(new QStringListModel(mMessages, this))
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
    show();
    raise();
    activateWindow();
}

void TilsoMessagesWidget::addTilsoMessage(QString &tilsoMessage)
{
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + tilsoMessage;
    mModel->insertRow(0);
    mModel->setData(mModel->index(0), line);
    if (mModel->rowCount() > MAXIMUM_LINES) {
        mModel->removeRow(mModel->rowCount() - 1);
    }
}
