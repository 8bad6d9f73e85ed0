#ifndef DRIVERINSTALLEDNEEDREBOOTWIDGET_H
#define DRIVERINSTALLEDNEEDREBOOTWIDGET_H

#include "DialogPage.h"

#include <QFrame>

namespace Ui {
class DriverInstalledNeedRebootWidget;
}

// The driver flow's page for an installation that needs a restart of the computer. Both of its buttons
// end the application; neither restarts the computer.
class DriverInstalledNeedRebootWidget : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    explicit DriverInstalledNeedRebootWidget(QWidget *parent = nullptr);
    ~DriverInstalledNeedRebootWidget() override;

signals:
    void quitProgram();
    void rebootComputer();

private slots:
    void on_DI_PushButton_Now_clicked();
    void on_DI_PushButton_Later_clicked();

private:
    Ui::DriverInstalledNeedRebootWidget *ui;
};

#endif // DRIVERINSTALLEDNEEDREBOOTWIDGET_H
