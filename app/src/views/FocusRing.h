#ifndef FOCUSRING_H
#define FOCUSRING_H

#include <QList>
#include <QPointer>
#include <QWidget>

// The fixed Tab/Backtab ring of a screen (footer button 3, the inputs, the show-password box, the
// screen's buttons, footer buttons 1 and 2). Moves skip widgets that are disabled or hidden, so Tab
// on the button before a disabled Connect goes on to the footer, and Backtab from the footer comes back
// to the last enabled button.
class FocusRing
{
public:
    void setWidgets(const QList<QWidget *> &widgets);
    bool contains(const QObject *object) const;
    // Sets Qt's own tab chain in ring order.
    void applyTabOrder() const;
    // The next (or previous) widget of the ring that can take the focus; null when none can.
    QWidget *neighbour(const QObject *from, bool backward) const;
    // Gives the focus to that neighbour; true when the focus moved.
    bool moveFocus(const QObject *from, bool backward) const;

private:
    QList<QPointer<QWidget>> mWidgets;
};

#endif // FOCUSRING_H
