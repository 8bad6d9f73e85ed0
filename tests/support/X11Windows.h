#ifndef X11WINDOWS_H
#define X11WINDOWS_H

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

struct _XDisplay;

// The top-level windows of the X display (DISPLAY) as another client sees them, for watching a program
// that runs in a process of its own: which are mapped, where, whether they are splash screens and which
// process made them; the close request a window manager sends when a window's close button is pressed and the
// focus it gives a new window; and a
// person's clicks and keys, given through the server's test extension as a mouse and keyboard give them.
class X11Windows
{
public:
    struct TopLevel
    {
        unsigned long id = 0;
        QRect geometry;
        bool viewable = false;
        bool splash = false;
        qint64 pid = -1;
    };

    X11Windows();
    ~X11Windows();
    X11Windows(const X11Windows &) = delete;
    X11Windows &operator=(const X11Windows &) = delete;

    bool isValid() const { return mDisplay != nullptr; }
    // Every top-level window that the process made (all processes' with -1), in stacking order. Under a
    // window manager each is the client's window inside its frame, stacked as the frame, its geometry on
    // the screen.
    QList<TopLevel> topLevels(qint64 pid = -1) const;
    // Asks the window to close (WM_DELETE_WINDOW); true when the request was sent.
    bool requestClose(unsigned long window) const;
    // Gives the window the keyboard focus, as a window manager does to a window it maps.
    bool focus(unsigned long window) const;
    // Moves the pointer to a point of the screen.
    bool movePointer(const QPoint &point) const;
    // Moves the pointer to a point of the screen, then presses and releases the left button there.
    bool click(const QPoint &point) const;
    // Presses and releases the key of an X key symbol (XK_Return, XK_Tab, ...).
    bool pressKey(unsigned long keySymbol) const;

private:
    _XDisplay *mDisplay = nullptr;
};

#endif // X11WINDOWS_H
