#ifndef SCREENANIMATIONMANAGER_H
#define SCREENANIMATIONMANAGER_H

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class QStackedLayout;
class QWidget;

// Keeps the two halves of each dialog fade (window opacity and shade alpha) consistent: sets their start
// values when a fade starts, reverses an interrupted fade from where it stands, and raises and lowers
// the shade pages. Owns none of the objects it is given.
class ScreenAnimationManager : public QObject
{
    Q_OBJECT
public:
    ScreenAnimationManager(QStackedLayout *mainStack, QStackedLayout *swooshScreensStack,
                           QWidget *swooshWidget, QWidget *shadeWidget, QWidget *preSwooshShadeWidget,
                           QPropertyAnimation *fadeIn, QPropertyAnimation *shadeIn,
                           QPropertyAnimation *fadeOut, QPropertyAnimation *shadeOut,
                           QPropertyAnimation *preSwooshFadeIn, QPropertyAnimation *preSwooshShadeIn,
                           QPropertyAnimation *preSwooshFadeOut, QPropertyAnimation *preSwooshShadeOut,
                           QObject *parent);

private slots:
    void dialogActivationAnimationStateChanged(QAbstractAnimation::State newState,
                                               QAbstractAnimation::State oldState);
    void dialogDeactivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                 QAbstractAnimation::State oldState);
    void dialogActivationAnimationFinished();
    void dialogDeactivationAnimationFinished();
    void preSwooshDialogActivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                        QAbstractAnimation::State oldState);
    void preSwooshDialogDeactivationAnimationStateChanged(QAbstractAnimation::State newState,
                                                          QAbstractAnimation::State oldState);
    void preSwooshDialogActivationAnimationFinished();
    void preSwooshDialogDeactivationAnimationFinished();

private:
    static bool isStart(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    static void stopWhole(QAbstractAnimation *animation);

    QStackedLayout *mMainStack;
    QStackedLayout *mSwooshScreensStack;
    QWidget *mSwooshWidget;
    QWidget *mShadeWidget;
    QWidget *mPreSwooshShadeWidget;
    QPointer<QWidget> mSavedMainPage;
    QPropertyAnimation *mFadeIn;
    QPropertyAnimation *mShadeIn;
    QPropertyAnimation *mFadeOut;
    QPropertyAnimation *mShadeOut;
    QPropertyAnimation *mPreSwooshFadeIn;
    QPropertyAnimation *mPreSwooshShadeIn;
    QPropertyAnimation *mPreSwooshFadeOut;
    QPropertyAnimation *mPreSwooshShadeOut;
    bool mActivationDone = true;
    bool mDeactivationDone = true;
};

#endif // SCREENANIMATIONMANAGER_H
