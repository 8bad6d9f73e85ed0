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
    hideIfClearAndCovered(mSwooshScreensStack, mShadeWidget);
    hideIfClearAndCovered(mMainStack, mPreSwooshShadeWidget);
}

void ScreenAnimationManager::hideIfClearAndCovered(QStackedLayout *stack, QWidget *shade)
{
    // A clear shade under the page paints nothing that shows, yet every repaint of the page (a blinking
    // caret) would paint it too. Raising it for a fade shows it again.
    if (stack->currentWidget() != shade &&
        shade->property("shadeOpacity").toInt() == ShadeClearAlpha.toInt()) {
        shade->hide();
    }
}

void ScreenAnimationManager::raiseShade(QStackedLayout *stack, QWidget *shade)
{
    stack->setCurrentWidget(shade);
    shade->show();
}

bool ScreenAnimationManager::fadeStarts(QAbstractAnimation::State newState,
                                        QAbstractAnimation::State oldState, QPropertyAnimation *fade,
                                        QPropertyAnimation *shade)
{
    if (newState == QAbstractAnimation::Stopped && oldState == QAbstractAnimation::Running) {
        // A restart writes the old start values before it announces the start: keep where this fade
        // stood.
        mStoppedFadeValue = propertyValue(fade);
        mStoppedShadeValue = propertyValue(shade);
    }
    return newState == QAbstractAnimation::Running && oldState == QAbstractAnimation::Stopped;
}

QAbstractAnimation *ScreenAnimationManager::whole(QAbstractAnimation *animation)
{
    return animation->group() ? static_cast<QAbstractAnimation *>(animation->group()) : animation;
}

QVariant ScreenAnimationManager::propertyValue(QPropertyAnimation *animation)
{
    QObject *target = animation->targetObject();
    return target ? target->property(animation->propertyName().constData()) : animation->currentValue();
}

void ScreenAnimationManager::stopWhole(QAbstractAnimation *animation)
{
    // Stopping the group (not just one half) keeps it from reaching its end actions.
    QAbstractAnimation *group = whole(animation);
    if (group->state() != QAbstractAnimation::Stopped) {
        group->stop();
    }
}

void ScreenAnimationManager::startFade(QPropertyAnimation *fade, QPropertyAnimation *shade,
                                       QPropertyAnimation *otherFade, QPropertyAnimation *otherShade,
                                       bool opening, bool stopsOther)
{
    // Which fade runs decides, not the flags: they tell only how the dialog was left when no fade runs.
    if (whole(otherShade)->state() == QAbstractAnimation::Running) {
        // The other half of the pair is under way: turn back from where it stands.
        fade->setStartValue(otherFade->currentValue());
        shade->setStartValue(otherShade->currentValue());
        if (stopsOther) {
            stopWhole(otherShade);
        }
    } else if (mFadeUnderWay == whole(shade)) {
        // Started again while it ran (the next page of the same kind): go on from where it stood.
        fade->setStartValue(mStoppedFadeValue);
        shade->setStartValue(mStoppedShadeValue);
    } else if (mDeactivationDone && (opening || !mActivationDone)) {
        fade->setStartValue(FullTransparencyValue);
        shade->setStartValue(ShadeClearAlpha);
    } else if (mActivationDone) {
        fade->setStartValue(FullOpacityValue);
        shade->setStartValue(FullShadeAlpha);
    } else {
        // A fade of the other pair is under way.
        fade->setStartValue(otherFade->currentValue());
        shade->setStartValue(otherShade->currentValue());
    }
    if (opening) {
        fade->setStartValue(FullTransparencyValue);
    }
    // Neither is done until this fade finishes, also when it turned the other one back.
    mActivationDone = false;
    mDeactivationDone = false;
    mFadeUnderWay = whole(shade);
}

void ScreenAnimationManager::endFade(QPropertyAnimation *shade)
{
    if (mFadeUnderWay == whole(shade)) {
        mFadeUnderWay = nullptr;
    }
}

void ScreenAnimationManager::dialogActivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                                   QAbstractAnimation::State oldState)
{
    if (!fadeStarts(newState, oldState, mFadeIn, mShadeIn)) {
        return;
    }
    startFade(mFadeIn, mShadeIn, mFadeOut, mShadeOut, true, true);
    raiseShade(mSwooshScreensStack, mShadeWidget);
}

void ScreenAnimationManager::dialogDeactivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                                     QAbstractAnimation::State oldState)
{
    if (fadeStarts(newState, oldState, mFadeOut, mShadeOut)) {
        startFade(mFadeOut, mShadeOut, mFadeIn, mShadeIn, false, true);
    }
}

void ScreenAnimationManager::dialogActivationAnimationFinished()
{
    endFade(mShadeIn);
    mActivationDone = true;
}

void ScreenAnimationManager::dialogDeactivationAnimationFinished()
{
    endFade(mShadeOut);
    mDeactivationDone = true;
    mSwooshScreensStack->setCurrentWidget(mSwooshWidget);
    hideIfClearAndCovered(mSwooshScreensStack, mShadeWidget);
}

void ScreenAnimationManager::preSwooshDialogActivationAnimationStateChanged(
    QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (!fadeStarts(newState, oldState, mPreSwooshFadeIn, mPreSwooshShadeIn)) {
        return;
    }
    // The whole-window pair leaves a running other half running.
    startFade(mPreSwooshFadeIn, mPreSwooshShadeIn, mPreSwooshFadeOut, mPreSwooshShadeOut, true, false);
    // While an interrupted closing fade still runs, the shade is on top: keep the page it covers, so
    // that the end of a closing fade never leaves the shade over the screens.
    if (mMainStack->currentWidget() != mPreSwooshShadeWidget) {
        mSavedMainPage = mMainStack->currentWidget();
    }
    raiseShade(mMainStack, mPreSwooshShadeWidget);
}

void ScreenAnimationManager::preSwooshDialogDeactivationAnimationStateChanged(
    QAbstractAnimation::State newState, QAbstractAnimation::State oldState)
{
    if (fadeStarts(newState, oldState, mPreSwooshFadeOut, mPreSwooshShadeOut)) {
        startFade(mPreSwooshFadeOut, mPreSwooshShadeOut, mPreSwooshFadeIn, mPreSwooshShadeIn, false, false);
    }
}

void ScreenAnimationManager::preSwooshDialogActivationAnimationFinished()
{
    endFade(mPreSwooshShadeIn);
    mActivationDone = true;
}

void ScreenAnimationManager::preSwooshDialogDeactivationAnimationFinished()
{
    endFade(mPreSwooshShadeOut);
    mDeactivationDone = true;
    if (mSavedMainPage) {
        mMainStack->setCurrentWidget(mSavedMainPage);
    }
    // An opening of this pair may still run beside the close: it darkens the shade again.
    if (whole(mPreSwooshShadeIn)->state() == QAbstractAnimation::Stopped) {
        hideIfClearAndCovered(mMainStack, mPreSwooshShadeWidget);
    }
}
