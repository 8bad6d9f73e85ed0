/*
 * Builds a test window whose margin-free layout holds a SwooshWidget with a stacked layout in its
 * body, and registers that widget with ScreenBuilder while the bench lives. show() stacks a screen
 * in the body, makes it current and waits for the window to become active.
 */
#include "SetupScreenBench.h"

#include "ScreenBuilder.h"
#include "SwooshWidget.h"
#include "TestWaits.h"

#include <QApplication>
#include <QStackedLayout>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

SetupScreenBench::SetupScreenBench() : mWindow(new QWidget), mSwoosh(new SwooshWidget(mWindow))
{
    auto *layout = new QVBoxLayout(mWindow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSwoosh);
    mBody = new QStackedLayout(mSwoosh->getBody());
    mWindow->resize(800, 600);
    ScreenBuilder::setSwooshWidgetForTesting(mSwoosh);
}

SetupScreenBench::~SetupScreenBench()
{
    // Unregistered before the window is deleted, so ScreenBuilder never keeps a pointer to the
    // destroyed widget.
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
    delete mWindow;
}

bool SetupScreenBench::show(QWidget *screen)
{
    mBody->addWidget(screen);
    mBody->setCurrentWidget(screen);
    mWindow->show();
    QApplication::setActiveWindow(mWindow);
    return QTest::qWaitForWindowActive(mWindow, TestWaits::EVENT_MS);
}
