#ifndef DRIVERINSTALLATIONFAILEDWIDGET_H
#define DRIVERINSTALLATIONFAILEDWIDGET_H

#include "DialogPage.h"

#include <QFrame>

namespace Ui {
class DriverInstallationFailedWidget;
}

// The driver flow's page for a driver that could not be checked or installed; Quit ends the application.
class DriverInstallationFailedWidget : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    explicit DriverInstallationFailedWidget(QWidget *parent = nullptr);
    ~DriverInstallationFailedWidget() override;

signals:
    void quitProgram();

private slots:
    void on_DF_PushButton_Quit_clicked();

private:
    Ui::DriverInstallationFailedWidget *ui;
};

#endif // DRIVERINSTALLATIONFAILEDWIDGET_H
