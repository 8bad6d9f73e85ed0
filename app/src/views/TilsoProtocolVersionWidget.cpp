#include "TilsoProtocolVersionWidget.h"

#include "ui_TilsoProtocolVersionWidget.h"

#include <QLabel>

TilsoProtocolVersionWidget::TilsoProtocolVersionWidget(QWidget *parent)
    : DialogPage<QWidget>("TilsoProtocolVersionWidget", parent), ui(new Ui::TilsoProtocolVersionWidget)
{
    ui->setupUi(this);
    keepText(ui->TP_Label_Message);
}

TilsoProtocolVersionWidget::~TilsoProtocolVersionWidget() = default;

void TilsoProtocolVersionWidget::retranslateRunTimeTexts()
{
    // The link to the download page in the accent colour: the label's default link blue is unreadable on
    // the black page, and the style sheet cannot reach it.
    QString message = ui->TP_Label_Message->text();
    message.replace(QStringLiteral("<a href="),
                    QStringLiteral("<a style=\"color: rgb(70, 188, 232);\" href="));
    ui->TP_Label_Message->setText(message);
}
