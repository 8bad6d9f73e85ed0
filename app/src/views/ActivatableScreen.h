#ifndef ACTIVATABLESCREEN_H
#define ACTIVATABLESCREEN_H

#include <QFrame>

// A main-window screen that the screen machine enters and leaves and the dialog machine deactivates while a
// dialog page covers it. Entering marks it active and activates it; leaving deactivates it first. An
// activation while the screen's state is not active does nothing, so a dialog closing over another screen
// never takes this screen's focus.
class ActivatableScreen : public QFrame
{
    Q_OBJECT
public:
    explicit ActivatableScreen(QWidget *parent = nullptr);

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    // While active: sets the Tab order and the focus.
    virtual void activateWidget();
    virtual void deactivateWidget();

protected:
    bool isActive() const { return mActive; }
    virtual void setTabOrderAndFocus() {}

private:
    bool mActive = false;
};

#endif // ACTIVATABLESCREEN_H
