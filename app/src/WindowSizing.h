#ifndef WINDOWSIZING_H
#define WINDOWSIZING_H

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window stands on the desktop and how large it is, worked out once at start-up from the
// available desktop area. The setup area is 800 x 600 below the menu bar (which sits inside the window on
// this platform); a window that does not fit is cut to the area, sits at its top-left corner, and its
// content scrolls.
class WindowSizing
{
public:
    struct Result
    {
        QSize clientSize;     // the window's client area, menu bar included
        QPoint framePosition; // where the window's frame goes
        bool scrolls = false; // the content sits in a scroll area
    };

    // available: the desktop's available area; frameExtra: the frame's size beyond the client area (title
    // bar, borders); menuBarHeight: the menu bar's height; scrollBarExtent: the room one scroll bar takes.
    static Result compute(const QRect &available, const QSize &frameExtra, int menuBarHeight,
                          int scrollBarExtent);
};

#endif // WINDOWSIZING_H
