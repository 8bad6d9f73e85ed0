/*
 * Sets up a waiting page's message and busy animation; activate and deactivate start and stop that
 * animation, so setUpPage must run before either.
 */
#include "ProgressMessagePage.h"

#include <QLabel>
#include <QMovie>

ProgressMessagePage::ProgressMessagePage(const char *context, QWidget *parent)
    : DialogPage<QFrame>(context, parent)
{
}

void ProgressMessagePage::setUpPage(QLabel *message, QLabel *animationLabel)
{
    keepText(message);
    mAnimation = addBusyAnimation(animationLabel);
}

void ProgressMessagePage::activate()
{
    mAnimation->start();
}

void ProgressMessagePage::deactivate()
{
    mAnimation->stop();
}
