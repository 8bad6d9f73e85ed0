/*
 * Static helpers that look up the setup frame's three footer buttons through the screen builder on
 * every call and chain them into a screen's Tab order. Nothing is cached, so a frame made later is
 * still found.
 */
#include "SwooshFooterChain.h"

#include "ScreenBuilder.h"
#include "SwooshWidget.h"

#include <QKeyEvent>
#include <QPushButton>

QList<QPushButton *> SwooshFooterChain::buttons()
{
    SwooshWidget *swoosh = ScreenBuilder::getSwooshWidget();
    if (!swoosh) {
        return {};
    }
    return {swoosh->getSwooshPushButton_1(), swoosh->getSwooshPushButton_2(),
            swoosh->getSwooshPushButton_3()};
}

QPushButton *SwooshFooterChain::button(int number)
{
    const QList<QPushButton *> footer = buttons();
    // Numbers count from 1: number 1 gives footer.at(0), while 0, 4 or an empty list give null.
    return number >= 1 && number <= footer.size() ? footer.at(number - 1) : nullptr;
}

bool SwooshFooterChain::isFooterButton(const QObject *object)
{
    if (!object) {
        return false;
    }
    for (QPushButton *footerButton : buttons()) {
        if (footerButton == object) {
            return true;
        }
    }
    return false;
}

void SwooshFooterChain::attach(QObject *filter)
{
    for (QPushButton *footerButton : buttons()) {
        footerButton->installEventFilter(filter);
    }
}

void SwooshFooterChain::detach(QObject *filter)
{
    for (QPushButton *footerButton : buttons()) {
        footerButton->removeEventFilter(filter);
    }
}

bool SwooshFooterChain::handleKeyPress(QObject *object, const QKeyEvent *event, QWidget *firstInput,
                                       QPushButton *primary, QPushButton *beforePrimary)
{
    const bool tab = event->key() == Qt::Key_Tab;
    if (!tab && event->key() != Qt::Key_Backtab) {
        return false;
    }
    const QList<QPushButton *> footer = buttons();
    // number stays 0 for an object that is not a footer button, and the default case leaves the
    // key unconsumed. A non-zero number means buttons() returned all three buttons, so positions 0
    // to 2 exist.
    int number = 0;
    for (int i = 0; i < footer.size(); ++i) {
        if (footer.at(i) == object) {
            number = i + 1;
        }
    }
    QWidget *target = nullptr;
    switch (number) {
    case 1:
        // Example: Backtab on button 1 while the primary button is disabled goes to beforePrimary.
        target = tab ? footer.at(1) : (primary->isEnabled() ? primary : beforePrimary);
        break;
    case 2:
        target = tab ? footer.at(2) : footer.at(0);
        break;
    case 3:
        target = tab ? firstInput : footer.at(1);
        break;
    default:
        return false;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}
