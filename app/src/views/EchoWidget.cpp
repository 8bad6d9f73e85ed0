#include "EchoWidget.h"

#include "EchoModel.h"
#include "ui_EchoWidget.h"

#include <QDebug>

EchoWidget::EchoWidget(QWidget *parent) : QFrame(parent), ui(new Ui::EchoWidget)
{
    ui->setupUi(this);
}

EchoWidget::~EchoWidget()
{
    delete ui;
}

void EchoWidget::setEchoModel(QSharedPointer<EchoModel> model)
{
    mEchoModel = model;
}

void EchoWidget::stateEntered()
{
    mActive = true;
    activateWidget();
}

void EchoWidget::stateExited()
{
    deactivateWidget();
    mActive = false;
}

void EchoWidget::activateWidget() {}

void EchoWidget::deactivateWidget() {}

void EchoWidget::on_echoInputText_editingFinished()
{
    // Focus moving to another window (the test blackboard, say) ends the edit too; only an edit finished in
    // this window sends.
    if (!window()->isActiveWindow()) {
        return;
    }
    if (!mEchoModel) {
        qCritical() << "Null EchoModel pointer.";
        return;
    }
    QString text = ui->echoInputText->text();
    mEchoModel->echoText(text);
    ui->echoOutputText->clear();
}

void EchoWidget::echoText(QString &echoString)
{
    ui->echoOutputText->setText(echoString);
}
