#include "ProgressMessagePage.h"

#include "ResourceFileNames.h"

#include <QLabel>
#include <QMovie>

ProgressMessagePage::ProgressMessagePage(const char *context, QWidget *parent)
    : TranslatedPage<QFrame>(context, parent)
{
}

void ProgressMessagePage::setUpPage(QLabel *message, QLabel *animationLabel)
{
    keepText(message);
    mAnimation = new QMovie(ResourceFileNames::PROGRESS_BAR_FILENAME, QByteArray(), this);
    animationLabel->setMovie(mAnimation);
}

void ProgressMessagePage::activate()
{
    mAnimation->start();
}

void ProgressMessagePage::deactivate()
{
    mAnimation->stop();
}
