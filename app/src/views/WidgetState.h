#ifndef WIDGETSTATE_H
#define WIDGETSTATE_H

#include <QState>

class QWidget;

// A state of the screen machine that shows one screen: on entry it emits showWidget(widget), which the
// builder connects to the setCurrentWidget slot of the stack holding the screen.
class WidgetState : public QState
{
    Q_OBJECT
public:
    WidgetState(const char *name, QWidget *widget, QState *parent);
    WidgetState(QWidget *widget, QState::ChildMode mode, QState *parent);

protected:
    void onEntry(QEvent *event) override;
    void onExit(QEvent *event) override;

signals:
    void showWidget(QWidget *widget);
    void activateWidget();

public slots:
    // Shows the page again while the state is active; does nothing otherwise.
    void showStateWidget();

private:
    QWidget *mWidget;
    bool mActive = false;
};

#endif // WIDGETSTATE_H
