#ifndef CONFIRMEDCONNECTIONNOUPDATEWIDGET_H
#define CONFIRMEDCONNECTIONNOUPDATEWIDGET_H

#include "SetupCompleteScreen.h"

namespace Ui {
class ConfirmedConnectionNoUpdateWidget;
}

// The setup-complete screen shown after the update flow: no update offer and no speaker logic.
class ConfirmedConnectionNoUpdateWidget : public SetupCompleteScreen
{
    Q_OBJECT
public:
    explicit ConfirmedConnectionNoUpdateWidget(QWidget *parent);
    ~ConfirmedConnectionNoUpdateWidget() override;

private slots:
    void on_CN_PushButton_Close_clicked();
    void on_CN_PushButton_Manage_clicked();

private:
    Ui::ConfirmedConnectionNoUpdateWidget *ui;
};

#endif // CONFIRMEDCONNECTIONNOUPDATEWIDGET_H
