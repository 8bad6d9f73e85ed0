#include "ScreenAnimationManager.h"

#include "DisplayConstants.h"

#include <QAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QWidget>

ScreenAnimationManager::ScreenAnimationManager(
    QStackedLayout *mainStack, QStackedLayout *swooshScreensStack, QWidget *swooshWidget,
    QWidget *shadeWidget, QWidget *preSwooshShadeWidget, QPropertyAnimation *fadeIn,
    QPropertyAnimation *shadeIn, QPropertyAnimation *fadeOut, QPropertyAnimation *shadeOut,
    QPropertyAnimation *preSwooshFadeIn, QPropertyAnimation *preSwooshShadeIn,
    QPropertyAnimation *preSwooshFadeOut, QPropertyAnimation *preSwooshShadeOut, QObject *parent)
    : QObject(parent), mMainStack(mainStack), mSwooshScreensStack(swooshScreensStack),
      mSwooshWidget(swooshWidget), mShadeWidget(shadeWidget), mPreSwooshShadeWidget(preSwooshShadeWidget),
      mFadeIn(fadeIn), mShadeIn(shadeIn), mFadeOut(fadeOut), mShadeOut(shadeOut),
      mPreSwooshFadeIn(preSwooshFadeIn), mPreSwooshShadeIn(preSwooshShadeIn),
      mPreSwooshFadeOut(preSwooshFadeOut), mPreSwooshShadeOut(preSwooshShadeOut)
{
}

bool ScreenAnimationManager::isStart(QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    return newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped;
}

void ScreenAnimationManager::stopWhole(QAbstractAnimation *animation)
{
    // Stopping the group (not just one half) keeps it from reaching its end actions.
    QAbstractAnimation *whole =
        animation->group() ? static_cast<QAbstractAnimation *>(animation->group()) : animation;
    if (whole->state() != QAbstractAnimation::Stopped) {
        whole->stop();
    }
}

void ScreenAnimationManager::dialogActivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                                   QAbstractAnimation::State oldState)
{
    if (!isStart(newState, oldState)) {
        return;
    }
    if (mDeactivationDone) {
        mDeactivationDone = false;
        mShadeIn->setStartValue(ShadeClearAlpha);
    } else if (mActivationDone) {
        mShadeIn->setStartValue(FullShadeAlpha);
    } else {
        // A closing fade is under way: rise again from where it stands.
        mShadeIn->setStartValue(mShadeOut->currentValue());
        stopWhole(mShadeOut);
        mDeactivationDone = true;
    }
    mFadeIn->setStartValue(FullTransparencyValue);
    mActivationDone = false;
    mSwooshScreensStack->setCurrentWidget(mShadeWidget);
}

void ScreenAnimationManager::dialogDeactivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                                     QAbstractAnimation::State oldState)
{
    if (!isStart(newState, oldState)) {
        return;
    }
    if (mActivationDone) {
        mActivationDone = false;
        mFadeOut->setStartValue(FullOpacityValue);
        mShadeOut->setStartValue(FullShadeAlpha);
    } else if (mDeactivationDone) {
        mFadeOut->setStartValue(FullTransparencyValue);
        mShadeOut->setStartValue(ShadeClearAlpha);
    } else {
        // An opening fade is under way: fall back from where it stands.
        mFadeOut->setStartValue(mFadeIn->currentValue());
        mShadeOut->setStartValue(mShadeIn->currentValue());
        stopWhole(mShadeIn);
        mActivationDone = true;
    }
    mDeactivationDone = false;
}

void ScreenAnimationManager::dialogActivationAnimationFinished()
{
    mActivationDone = true;
}

void ScreenAnimationManager::dialogDeactivationAnimationFinished()
{
    mDeactivationDone = true;
    mSwooshScreensStack->setCurrentWidget(mSwooshWidget);
}

void ScreenAnimationManager::preSwooshDialogActivationAnimationStateChanged(
    QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (!isStart(newState, oldState)) {
        return;
    }
    if (mDeactivationDone) {
        mDeactivationDone = false;
        mPreSwooshShadeIn->setStartValue(ShadeClearAlpha);
    } else if (mActivationDone) {
        mPreSwooshShadeIn->setStartValue(FullShadeAlpha);
    } else {
        mPreSwooshShadeIn->setStartValue(mPreSwooshShadeOut->currentValue());
    }
    mPreSwooshFadeIn->setStartValue(FullTransparencyValue);
    mActivationDone = false;
    mSavedMainPage = mMainStack->currentWidget();
    mMainStack->setCurrentWidget(mPreSwooshShadeWidget);
}

void ScreenAnimationManager::preSwooshDialogDeactivationAnimationStateChanged(
    QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (!isStart(newState, oldState)) {
        return;
    }
    if (mActivationDone) {
        mActivationDone = false;
        mPreSwooshFadeOut->setStartValue(FullOpacityValue);
        mPreSwooshShadeOut->setStartValue(FullShadeAlpha);
    } else if (mDeactivationDone) {
        mPreSwooshFadeOut->setStartValue(FullTransparencyValue);
        mPreSwooshShadeOut->setStartValue(ShadeClearAlpha);
    } else {
        mPreSwooshFadeOut->setStartValue(mPreSwooshFadeIn->currentValue());
        mPreSwooshShadeOut->setStartValue(mPreSwooshShadeIn->currentValue());
    }
    mDeactivationDone = false;
}

void ScreenAnimationManager::preSwooshDialogActivationAnimationFinished()
{
    mActivationDone = true;
}

void ScreenAnimationManager::preSwooshDialogDeactivationAnimationFinished()
{
    mDeactivationDone = true;
    if (mSavedMainPage) {
        mMainStack->setCurrentWidget(mSavedMainPage);
    }
}
