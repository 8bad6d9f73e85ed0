#ifndef INSTALLINGDRIVERWIDGET_H
#define INSTALLINGDRIVERWIDGET_H

#include "DialogPage.h"

#include <QFrame>

class QMovie;

namespace Ui {
class InstallingDriverWidget;
}

// The driver flow's page shown while the driver installs: a message and the busy animation.
class InstallingDriverWidget : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    explicit InstallingDriverWidget(QWidget *parent = nullptr);
    ~InstallingDriverWidget() override;

    void activateProgressBar();
    void deactivateProgressBar();

private:
    Ui::InstallingDriverWidget *ui;
    QMovie *mMovie;
};

#endif // INSTALLINGDRIVERWIDGET_H
