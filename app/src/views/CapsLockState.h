#ifndef CAPSLOCKSTATE_H
#define CAPSLOCKSTATE_H

class QKeyEvent;

// Whether Caps Lock is on at this moment. On X11 the keyboard's locked modifiers are asked; elsewhere the
// caps bit of the last key event seen by a screen is used. Tests can force an answer.
class CapsLockState
{
public:
    enum class Override
    {
        Unset,
        ForceOff,
        ForceOn
    };

    static bool isCapsLockOn();
    // Remembers the caps bit of a key event, for platforms whose keyboard state cannot be asked.
    static void noteKeyEvent(const QKeyEvent *event);
    static void setOverride(Override value);

private:
    static bool sLastKeyCapsBit;
    static Override sOverride;
};

#endif // CAPSLOCKSTATE_H
