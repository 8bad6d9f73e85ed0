/*
 * Computes the main window's client size and frame position: a window that fits is centred, and
 * one that does not is cut to the available area and scrolls.
 */
#include "WindowSizing.h"

#include "DisplayConstants.h"

#include <algorithm>

WindowSizing::Result WindowSizing::compute(const QRect &available, const QSize &frameExtra, int menuBarHeight,
                                           int scrollBarExtent)
{
    Result result;
    int wantWidth = TILSO_SCREEN_SIZE.width() + frameExtra.width();
    int wantHeight = TILSO_SCREEN_SIZE.height() + menuBarHeight + frameExtra.height();
    // Example: area 1024 x 600 at (0,0), frame extra 16 x 39, menu bar 20, scroll bar 17. The
    // wanted size is 816 x 659, and 659 exceeds 600. Adding 2 to each side gives 818 x 661. The
    // width fits, but the height is cut to 600 and the width becomes min(835, 1024) = 835, giving
    // a client size of 819 x 561.
    if (wantWidth > available.width() || wantHeight > available.height()) {
        // Room for the scroll area's edges; a cut side makes room for the other side's scroll bar.
        wantWidth += 2;
        wantHeight += 2;
        result.scrolls = true;
        result.framePosition = available.topLeft();
        if (wantWidth > available.width()) {
            wantWidth = available.width();
            wantHeight += scrollBarExtent;
        }
        if (wantHeight > available.height()) {
            wantHeight = available.height();
            // std::min keeps the widened window inside the area. The width check runs first, so a
            // height widened there is still cut here.
            wantWidth = std::min(wantWidth + scrollBarExtent, available.width());
        }
    } else {
        // Centred, with integer divisions that truncate towards zero.
        const int centreX = (available.left() + available.right()) / 2;
        const int centreY = (available.top() + available.bottom()) / 2;
        result.framePosition = QPoint(centreX - (wantWidth - 1) / 2, centreY - (wantHeight - 1) / 2);
    }
    // Only the frame is taken back off, so the menu bar stays inside the client size.
    result.clientSize = QSize(wantWidth - frameExtra.width(), wantHeight - frameExtra.height());
    return result;
}
