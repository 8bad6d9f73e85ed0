#ifndef SETUPSCREENBENCH_H
#define SETUPSCREENBENCH_H

#include "ScriptedScreenModels.h"

class QStackedLayout;
class QWidget;
class SwooshWidget;

// A setup screen under test as the application shows it: inside the setup frame (registered with the
// screen builder, so that the screen finds its footer buttons) in an active window, over the scripted
// speaker and shared models.
class SetupScreenBench : public ScriptedScreenModels
{
public:
    SetupScreenBench();
    ~SetupScreenBench() override;

    SwooshWidget *swoosh() const { return mSwoosh; }
    QWidget *window() const { return mWindow; }

    // Puts the screen into the frame's body (the bench owns it), shows the window and waits until it is
    // active. False when the window did not become active.
    bool show(QWidget *screen);

private:
    QWidget *mWindow;
    SwooshWidget *mSwoosh;
    QStackedLayout *mBody;
};

#endif // SETUPSCREENBENCH_H
