#ifndef DIALOGSTATE_H
#define DIALOGSTATE_H

#include <QState>

class QWidget;

// A state of the dialog machine that shows one dialog page: on entry the page becomes current in the
// dialog stack (showWidget), then the dialog window is raised (activateDialog).
class DialogState : public QState
{
    Q_OBJECT
public:
    DialogState(const char *name, QWidget *widget, QState *parent);
    DialogState(QWidget *widget, QState::ChildMode mode, QState *parent);

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

signals:
    void activateDialog();
    void showWidget(QWidget *widget);

private:
    QWidget *mWidget;
};

#endif // DIALOGSTATE_H
