#ifndef CONNECTIONTIMEDOUTWIDGET_H
#define CONNECTIONTIMEDOUTWIDGET_H

#include "DialogPage.h"

#include <QWidget>

namespace Ui {
class ConnectionTimedOutWidget;
}

// The dialog page shown when the speaker could not join the network; Close returns the setup area to
// the screen on which the connection was started.
class ConnectionTimedOutWidget : public DialogPage<QWidget>
{
    Q_OBJECT
public:
    explicit ConnectionTimedOutWidget(QWidget *parent = nullptr);
    ~ConnectionTimedOutWidget() override;

signals:
    void sigConnectionTimedOut();

private slots:
    void on_TO_PushButton_Close_clicked();

private:
    Ui::ConnectionTimedOutWidget *ui;
};

#endif // CONNECTIONTIMEDOUTWIDGET_H
