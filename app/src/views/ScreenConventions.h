#ifndef SCREENCONVENTIONS_H
#define SCREENCONVENTIONS_H

#include <QList>

class QCheckBox;
class QFontMetrics;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The focus, highlight, tooltip and password rules that every wizard screen and dialog page follows.
class ScreenConventions
{
public:
    static constexpr int ANIMATED_CLICK_MS = 100;
    // An input's text gets a tooltip when it comes this close to the input's width.
    static constexpr int TOOLTIP_MARGIN = 24;

    static bool isReturnOrEnter(const QKeyEvent *event);

    // Highlights the hovered button (the Set sheet; the others get the Clear sheet). Without a hovered
    // button the focused one is highlighted. A disabled primary button (Connect or Save) is never
    // highlighted, and hovering it changes nothing.
    static void updateButtonFocus(const QList<QPushButton *> &buttons, QPushButton *hovered,
                                  QPushButton *primary);

    static void showInputFrameFocus(QFrame *frame, bool focused);
    static void showButtonFrameFocus(QFrame *frame, bool focused);
    static void showCheckBoxFocus(QCheckBox *checkBox, bool focused);

    // Sets the ready look of a Connect or Save button and its frame, and enables or disables it.
    static void showPrimaryButtonReady(QFrame *frame, QPushButton *button, bool ready);

    // The whole text as tooltip when it does not fit the input; a hidden password never shows.
    static void updateToolTip(QLineEdit *input, const QFontMetrics &metrics);

    // A checked show-password box shows the password in clear.
    static void showPassword(QLineEdit *password, bool shown);

    // Keys on a dialog page's button: Return or Enter clicks it (animated); when the page handles Tab,
    // Tab and Backtab give the focus back to a lone button or to the other of two. True when consumed.
    static bool handleDialogPageKeyPress(QPushButton *button, const QKeyEvent *event,
                                         const QList<QPushButton *> &pageButtons, bool handlesTab);

    // A dialog page on show: its primary button takes the focus and is the default button.
    static void focusPrimaryButton(QPushButton *button);

    // Shows or hides the caps-lock hint as Caps Lock is on or off; true when its visibility changed.
    static bool updateCapsLockHint(QLabel *hint);
};

#endif // SCREENCONVENTIONS_H
