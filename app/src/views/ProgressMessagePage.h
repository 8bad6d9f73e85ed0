#ifndef PROGRESSMESSAGEPAGE_H
#define PROGRESSMESSAGEPAGE_H

#include "DialogPage.h"

#include <QFrame>

class QLabel;
class QMovie;

// A waiting page without buttons: a one-line message above the busy animation. Its dialog state starts
// it on entry (activate) and stops it on exit (deactivate); here that runs the animation.
class ProgressMessagePage : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    virtual void activate();
    virtual void deactivate();

    QMovie *animation() const { return mAnimation; }

protected:
    ProgressMessagePage(const char *context, QWidget *parent);
    // Keeps the message's text id and puts the animation (not running) on its label.
    void setUpPage(QLabel *message, QLabel *animationLabel);

private:
    QMovie *mAnimation = nullptr;
};

#endif // PROGRESSMESSAGEPAGE_H
