#ifndef SCREENANIMATIONMANAGER_H
#define SCREENANIMATIONMANAGER_H

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QPropertyAnimation;
class QStackedLayout;
class QWidget;

// Keeps the two halves of each dialog fade (window opacity and shade alpha) consistent: sets their start
// values when a fade starts, reverses an interrupted fade from where it stands, and raises and lowers
// the shade pages; a clear shade under the pages is hidden. Owns none of the objects it is given.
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

public slots:
    // Connected by the screen builder to the four fade groups' state changes and ends.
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
    // Whether the group of fade and shade starts (from Stopped to Running); notes where it stood when it
    // stops.
    bool fadeStarts(QAbstractAnimation::State newState, QAbstractAnimation::State oldState,
                    QPropertyAnimation *fade, QPropertyAnimation *shade);
    // The group an animation runs in, or the animation itself.
    static QAbstractAnimation *whole(QAbstractAnimation *animation);
    static void stopWhole(QAbstractAnimation *animation);
    // What the animation's property holds now.
    static QVariant propertyValue(QPropertyAnimation *animation);
    // Sets the start values of the window fade and the shade of a fade that starts, given the two
    // halves of the other direction of its pair; stopsOther: an interrupted other direction is stopped.
    void startFade(QPropertyAnimation *fade, QPropertyAnimation *shade, QPropertyAnimation *otherFade,
                   QPropertyAnimation *otherShade, bool opening, bool stopsOther);
    void endFade(QPropertyAnimation *shade);
    // Hides the shade when it is clear and another page of its stack is on top.
    static void hideIfClearAndCovered(QStackedLayout *stack, QWidget *shade);
    // Puts the shade on top of its stack, shown.
    static void raiseShade(QStackedLayout *stack, QWidget *shade);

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
    // The group of the last fade started, until it finishes; a start of that same group is a restart.
    QPointer<QAbstractAnimation> mFadeUnderWay;
    // The window opacity and shade alpha where the last group to stop left them.
    QVariant mStoppedFadeValue;
    QVariant mStoppedShadeValue;
};

#endif // SCREENANIMATIONMANAGER_H
