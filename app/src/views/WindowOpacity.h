#ifndef WINDOWOPACITY_H
#define WINDOWOPACITY_H

class QVariantAnimation;

// Window opacity as the display shows it. On X11 an opacity is a window property that Qt queues on its
// connection and sends only when it next paints or reads events, so the steps of a fade would reach the
// server in one batch at its end; and without a compositing manager the server ignores opacity altogether.
class WindowOpacity
{
public:
    // Sends what is queued for the X server now (nothing to do on other platforms).
    static void flush();
    // Flushes after every step of an opacity animation, so that each step is shown when it is set.
    static void flushOnEveryStep(QVariantAnimation *animation);
    // Whether a window's opacity shows on the screen: on X11 only under a compositing manager.
    static bool shows();
};

#endif // WINDOWOPACITY_H
