#ifndef STATEPAGECHECK_H
#define STATEPAGECHECK_H

#include <QtGlobal>

class QState;

// Checks the page of a state before the state is constructed: a null page raises the allocation-failure
// exception (std::bad_alloc), so that no state ever exists without its page. Returns the parent state
// to be handed to the QState base.
template <typename Page> QState *checkedStateParent(Page *page, QState *parent)
{
    Q_CHECK_PTR(page);
    return parent;
}

#endif // STATEPAGECHECK_H
