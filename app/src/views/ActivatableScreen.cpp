/*
 * The base for screens that state machines enter and leave; setTabOrderAndFocus runs only while
 * mActive is set.
 */
#include "ActivatableScreen.h"

ActivatableScreen::ActivatableScreen(QWidget *parent) : QFrame(parent) {}

void ActivatableScreen::stateEntered()
{
    mActive = true;
    activateWidget();
}

void ActivatableScreen::stateExited()
{
    // Deactivation runs while the screen is still marked active, so overrides still see isActive
    // as true.
    deactivateWidget();
    mActive = false;
}

void ActivatableScreen::activateWidget()
{
    if (mActive) {
        setTabOrderAndFocus();
    }
}

void ActivatableScreen::deactivateWidget() {}
