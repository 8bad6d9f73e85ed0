#ifndef UPDATEPROGRESSMAINWIDGET_H
#define UPDATEPROGRESSMAINWIDGET_H

#include "ConfirmedConnectionWidget.h"

// The setup area's screen while the speaker's software is updated: the setup-complete form, behind the
// update progress page of the dialog window. Entering it asks for that page. It keeps an active flag of
// its own, so the setup-complete screen's software logic never runs on it.
class UpdateProgressMainWidget : public ConfirmedConnectionWidget
{
    Q_OBJECT
public:
    explicit UpdateProgressMainWidget(QWidget *parent);

signals:
    void sigActivateUpdateProgress();

public slots:
    void stateEntered() override;
    void stateExited() override;
    void activateWidget() override;
    void deactivateWidget() override;

private:
    bool mUpdateActive = false;
};

#endif // UPDATEPROGRESSMAINWIDGET_H
