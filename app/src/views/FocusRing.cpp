/*
 * Keeps a screen's focus ring as guarded pointers, so a deleted widget turns null and is skipped
 * rather than used. setWidgets fills the ring, applyTabOrder copies it into Qt's tab chain, and
 * moveFocus asks neighbour for the next widget able to take the focus.
 */
#include "FocusRing.h"

void FocusRing::setWidgets(const QList<QWidget *> &widgets)
{
    mWidgets.clear();
    for (QWidget *widget : widgets) {
        mWidgets.append(widget);
    }
}

bool FocusRing::contains(const QObject *object) const
{
    for (const QPointer<QWidget> &widget : mWidgets) {
        if (widget && widget == object) {
            return true;
        }
    }
    return false;
}

void FocusRing::applyTabOrder() const
{
    for (int i = 0; i + 1 < mWidgets.size(); ++i) {
        if (mWidgets.at(i) && mWidgets.at(i + 1)) {
            QWidget::setTabOrder(mWidgets.at(i), mWidgets.at(i + 1));
        }
    }
}

QWidget *FocusRing::neighbour(const QObject *from, bool backward) const
{
    int position = -1;
    for (int i = 0; i < mWidgets.size(); ++i) {
        if (mWidgets.at(i) == from) {
            position = i;
            break;
        }
    }
    if (position < 0) {
        return nullptr;
    }
    const int count = mWidgets.size();
    for (int step = 1; step < count; ++step) {
        // Wraps around the ring: with four widgets and position 3, forward step 1 gives index 0,
        // and backward step 1 gives (3 + 3) % 4 = 2.
        const int index = (position + (backward ? count - step : step)) % count;
        QWidget *candidate = mWidgets.at(index);
        if (candidate && candidate->isEnabled() && !candidate->isHidden()) {
            return candidate;
        }
    }
    return nullptr;
}

bool FocusRing::moveFocus(const QObject *from, bool backward) const
{
    QWidget *target = neighbour(from, backward);
    if (!target) {
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}
