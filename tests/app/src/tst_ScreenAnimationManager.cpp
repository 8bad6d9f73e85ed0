/*
 * Builds a scene that mirrors the application's dialog setup: two stacked layouts, two shades, a
 * modal dialog window and four parallel fade groups, connected to a ScreenAnimationManager as the
 * dialog machine's builder connects them. The tests drive the groups by setting their current time
 * directly, so no real frames are waited for and finished() fires at once. Each test checks the
 * start values the manager gives the fades when a group starts, the shade alpha and window opacity
 * along the way, the widget each stack shows and whether the dialog is visible, including when one
 * fade interrupts another. Two tests start the groups through AnimatedSignalTransition in a
 * QStateMachine instead.
 */
#include "AnimatedSignalTransition.h"
#include "DisplayConstants.h"
#include "ModalDialog.h"
#include "ScreenAnimationManager.h"
#include "ShadingWidget.h"
#include "TestWaits.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QStateMachine>
#include <QtTest>

#include <memory>

namespace {
// Every fade lasts this long, so setCurrentTime(FADE_MS) jumps a group straight to its end and
// makes it emit finished().
constexpr int FADE_MS = 300;

// The main stack and the setup area's stack with their shades, the dialog window, and the four fades
// built and connected as the dialog machine's builder does.
struct Scene
{
    // The parent of the main stack, so the pages, the shades and the manager are deleted with it.
    QWidget mainWidget;
    QStackedLayout *mainStack;
    QWidget *screen;
    QWidget *swooshArea;
    // The setup area's own stack, holding the setup page and the shade that covers only that area.
    QStackedLayout *swooshScreensStack;
    QWidget *swooshWidget;
    // The shade over the setup area, animated by the open and close groups.
    ShadingWidget *shade;
    // The shade that sits in the main stack and covers the whole window, animated by the preOpen
    // and preClose groups.
    ShadingWidget *preSwooshShade;
    // A window with no parent; its windowOpacity is the property the dialog fades change.
    ModalDialog dialog{QStringLiteral("DialogWidget"), nullptr};
    QPropertyAnimation *fadeIn, *shadeIn, *fadeOut, *shadeOut;
    QPropertyAnimation *preFadeIn, *preShadeIn, *preFadeOut, *preShadeOut;
    // open and close fade the dialog together with the setup area's shade; preOpen and preClose do
    // the same with the whole-window shade.
    QParallelAnimationGroup open, close, preOpen, preClose;
    // Parented to mainWidget, so the scene deletes it along with the widgets.
    ScreenAnimationManager *manager;

    Scene()
    {
        mainStack = new QStackedLayout(&mainWidget);
        // StackAll keeps every widget of the stack shown and only raises the current one, so a
        // shade made current lies over the page instead of replacing it.
        mainStack->setStackingMode(QStackedLayout::StackAll);
        screen = new QWidget;
        swooshArea = new QWidget;
        preSwooshShade = new ShadingWidget(PreSwooshShadeGeometry, nullptr);
        mainStack->addWidget(screen);
        mainStack->addWidget(swooshArea);
        mainStack->addWidget(preSwooshShade);
        // The screen is current to begin with, and a finished whole-window close is expected to
        // make it current again.
        mainStack->setCurrentWidget(screen);
        swooshScreensStack = new QStackedLayout(swooshArea);
        swooshScreensStack->setStackingMode(QStackedLayout::StackAll);
        swooshWidget = new QWidget;
        shade = new ShadingWidget(ShadeGeometry, nullptr);
        swooshScreensStack->addWidget(swooshWidget);
        swooshScreensStack->addWidget(shade);
        swooshScreensStack->setCurrentWidget(swooshWidget);

        // Only end values are set here. The start values are left for the manager to choose, and
        // the tests read them back after each start.
        fadeIn = fade(&dialog, "windowOpacity", FullOpacityValue, &open);
        shadeIn = fade(shade, "shadeOpacity", FullShadeAlpha, &open);
        fadeOut = fade(&dialog, "windowOpacity", FullTransparencyValue, &close);
        shadeOut = fade(shade, "shadeOpacity", ShadeClearAlpha, &close);
        preFadeIn = fade(&dialog, "windowOpacity", FullOpacityValue, &preOpen);
        preShadeIn = fade(preSwooshShade, "shadeOpacity", FullShadeAlpha, &preOpen);
        preFadeOut = fade(&dialog, "windowOpacity", FullTransparencyValue, &preClose);
        preShadeOut = fade(preSwooshShade, "shadeOpacity", ShadeClearAlpha, &preClose);

        manager = new ScreenAnimationManager(mainStack, swooshScreensStack, swooshWidget, shade,
                                             preSwooshShade, fadeIn, shadeIn, fadeOut, shadeOut, preFadeIn,
                                             preShadeIn, preFadeOut, preShadeOut, &mainWidget);
        // Every group reports its state changes and its end to the manager. Only the two closing
        // groups also dismiss the dialog, and that is what hides it when a close ends.
        wire(
            &open,
            SLOT(dialogActivationAnimationStateChanged(QAbstractAnimation::State, QAbstractAnimation::State)),
            SLOT(dialogActivationAnimationFinished()), false);
        wire(&close,
             SLOT(dialogDeactivationAnimationStateChanged(QAbstractAnimation::State,
                                                          QAbstractAnimation::State)),
             SLOT(dialogDeactivationAnimationFinished()), true);
        wire(&preOpen,
             SLOT(preSwooshDialogActivationAnimationStateChanged(QAbstractAnimation::State,
                                                                 QAbstractAnimation::State)),
             SLOT(preSwooshDialogActivationAnimationFinished()), false);
        wire(&preClose,
             SLOT(preSwooshDialogDeactivationAnimationStateChanged(QAbstractAnimation::State,
                                                                   QAbstractAnimation::State)),
             SLOT(preSwooshDialogDeactivationAnimationFinished()), true);
    }
    // Running groups are stopped before the members are destroyed, so no fade is still running
    // while the scene is torn down.
    ~Scene()
    {
        for (QAbstractAnimation *group : {&open, &close, &preOpen, &preClose}) {
            group->stop();
        }
    }

    // Gives each animation the common duration and an end value, with no start value, and adds it
    // to the group, which then owns it.
    static QPropertyAnimation *fade(QObject *target, const char *property, const QVariant &end,
                                    QParallelAnimationGroup *group)
    {
        auto *animation = new QPropertyAnimation(target, property, group);
        animation->setDuration(FADE_MS);
        animation->setEndValue(end);
        group->addAnimation(animation);
        return animation;
    }
    // The string-based SIGNAL and SLOT connections match the manager's slots by their signatures,
    // so a misspelled slot fails only at run time, with a warning.
    void wire(QParallelAnimationGroup *group, const char *stateSlot, const char *finishedSlot, bool dismisses)
    {
        QObject::connect(group, SIGNAL(stateChanged(QAbstractAnimation::State, QAbstractAnimation::State)),
                         manager, stateSlot);
        QObject::connect(group, SIGNAL(finished()), manager, finishedSlot);
        if (dismisses) {
            // Connections run in the order they were made, so dismissDialog runs after the
            // manager's finished slot.
            QObject::connect(group, &QAbstractAnimation::finished, &dialog, &ModalDialog::dismissDialog);
        }
    }
    // Opening as the dialog machine does it: the fade starts, then the page's state raises the window.
    void startOpening(QParallelAnimationGroup &group)
    {
        group.start();
        // start() emits stateChanged at once, so the manager's state slot has run before the
        // window is raised.
        dialog.activate();
    }
    double opacity() const { return dialog.windowOpacity(); }
};
} // namespace

// Start values of the fades, also when one interrupts another.
class tst_ScreenAnimationManager : public QObject
{
    Q_OBJECT
private slots:
    void firstOpeningRisesFromNothing();
    void openingWhileShownKeepsTheShade();
    void closeInterruptingAnOpeningFallsFromWhereItStands();
    void openingInterruptingACloseRisesFromWhereItStands();
    void closeWithNothingShownChangesNothingAndStillHides();
    void wholeWindowShadeRestoresTheCoveredPage();
    void transitionStartsItsFadeAndRestartsARunningOne();
    void restartedOpeningThenCloseNeverJumps_data();
    void restartedOpeningThenCloseNeverJumps();
    void restAfterAnInterruptedFade();
    void clearShadeUnderThePagesIsHidden();
};

void tst_ScreenAnimationManager::firstOpeningRisesFromNothing()
{
    Scene scene;
    QSignalSpy finished(&scene.open, &QAbstractAnimation::finished);
    scene.startOpening(scene.open);
    QCOMPARE(scene.shadeIn->startValue(), ShadeClearAlpha);
    QCOMPARE(scene.fadeIn->startValue(), FullTransparencyValue);
    // As soon as the opening starts, the shade is the setup area's current widget, while its alpha
    // is still 0.
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.shade);
    QCOMPARE(scene.shade->shadeOpacity(), 0);

    // Jumping to the end finishes the group at once, so the spy counts one finished() without an
    // event loop.
    scene.open.setCurrentTime(FADE_MS);
    QCOMPARE(finished.count(), 1);
    // 166 is the alpha the shade reaches at the end of its fade to FullShadeAlpha.
    QCOMPARE(scene.shade->shadeOpacity(), 166);
    QCOMPARE(scene.opacity(), 1.0);
}

void tst_ScreenAnimationManager::openingWhileShownKeepsTheShade()
{
    Scene scene;
    scene.startOpening(scene.open);
    scene.open.setCurrentTime(FADE_MS);
    // A second start after the first one finished: the shade starts at full alpha, while the
    // window still fades in from transparent.
    scene.startOpening(scene.open); // the next page opens straight from the first
    QCOMPARE(scene.shadeIn->startValue(), FullShadeAlpha);
    QCOMPARE(scene.fadeIn->startValue(), FullTransparencyValue);
}

void tst_ScreenAnimationManager::closeInterruptingAnOpeningFallsFromWhereItStands()
{
    Scene scene;
    QSignalSpy openFinished(&scene.open, &QAbstractAnimation::finished);
    scene.startOpening(scene.open);
    // The default easing is linear, so 100 of 300 ms from 0 toward 166 gives an alpha of about 55
    // and an opacity of about 0.33, inside the bounds checked below.
    scene.open.setCurrentTime(100);
    const double opacity = scene.opacity();
    const int alpha = scene.shade->shadeOpacity();
    QVERIFY(opacity > 0.2 && opacity < 0.5);
    QVERIFY(alpha > 30 && alpha < 80);

    // Unlike an opening, the window is deactivated before the close starts. The close then takes
    // the opening's current values as its own start values, and the opening is stopped.
    scene.dialog.deactivate();
    scene.close.start();
    QCOMPARE(scene.open.state(), QAbstractAnimation::Stopped);
    QCOMPARE(scene.fadeOut->startValue().toDouble(), opacity);
    QCOMPARE(scene.shadeOut->startValue().toInt(), alpha);
    QCOMPARE(scene.shade->shadeOpacity(), alpha); // no jump to 166
    // The dialog stays visible until the close finishes and the dismissal runs.
    QVERIFY(scene.dialog.isVisible());

    scene.close.setCurrentTime(FADE_MS);
    // The opening was stopped, never finished, so its finished slot never ran.
    QCOMPARE(openFinished.count(), 0);
    QVERIFY(!scene.dialog.isVisible());
    QCOMPARE(scene.shade->shadeOpacity(), 0);
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.swooshWidget);

    // Both flags were set right again: the next opening rises from nothing.
    scene.startOpening(scene.open);
    QCOMPARE(scene.shadeIn->startValue(), ShadeClearAlpha);
}

void tst_ScreenAnimationManager::openingInterruptingACloseRisesFromWhereItStands()
{
    Scene scene;
    QSignalSpy closeFinished(&scene.close, &QAbstractAnimation::finished);
    scene.startOpening(scene.open);
    scene.open.setCurrentTime(FADE_MS);
    scene.dialog.deactivate();
    scene.close.start();
    // After a completed opening, the close starts from full opacity and full shade.
    QCOMPARE(scene.fadeOut->startValue(), FullOpacityValue);
    QCOMPARE(scene.shadeOut->startValue(), FullShadeAlpha);
    // 150 of 300 ms down from 166 leaves an alpha of about 83, inside the 60 to 110 window.
    scene.close.setCurrentTime(150);
    const int alpha = scene.shade->shadeOpacity();
    QVERIFY(alpha > 60 && alpha < 110);

    scene.startOpening(scene.open);
    QCOMPARE(scene.close.state(), QAbstractAnimation::Stopped);
    QCOMPARE(scene.shadeIn->startValue().toInt(), alpha);
    // The window still starts from transparent; only the shade goes on from where the close left
    // it.
    QCOMPARE(scene.fadeIn->startValue(), FullTransparencyValue);
    QCOMPARE(scene.shade->shadeOpacity(), alpha);
    QCOMPARE(closeFinished.count(), 0); // the stopped close never hides the new dialog
    QVERIFY(scene.dialog.isVisible());

    scene.open.setCurrentTime(FADE_MS);
    QCOMPARE(scene.shade->shadeOpacity(), 166);
    QVERIFY(scene.dialog.isVisible());
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.shade);
}

void tst_ScreenAnimationManager::closeWithNothingShownChangesNothingAndStillHides()
{
    Scene scene;
    scene.startOpening(scene.open);
    scene.open.setCurrentTime(FADE_MS);
    // A close with no deactivate before it still dismisses the dialog when it ends.
    scene.close.start();
    scene.close.setCurrentTime(FADE_MS);
    QVERIFY(!scene.dialog.isVisible());

    // Showing the window again without an opening means the manager has nothing on screen to fall
    // from.
    scene.dialog.show(); // closing again with nothing shown
    scene.close.start();
    // With nothing shown, both fades start at their clear values, so they stay at 0 all the way
    // through.
    QCOMPARE(scene.fadeOut->startValue(), FullTransparencyValue);
    QCOMPARE(scene.shadeOut->startValue(), ShadeClearAlpha);
    scene.close.setCurrentTime(150);
    QCOMPARE(scene.shade->shadeOpacity(), 0);
    QCOMPARE(scene.opacity(), 0.0);
    scene.close.setCurrentTime(FADE_MS);
    QVERIFY(!scene.dialog.isVisible());
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.swooshWidget);
}

void tst_ScreenAnimationManager::wholeWindowShadeRestoresTheCoveredPage()
{
    Scene scene;
    // A whole-window opening makes that shade the main stack's current widget, covering the
    // screen.
    scene.startOpening(scene.preOpen);
    QCOMPARE(scene.preShadeIn->startValue(), ShadeClearAlpha);
    QCOMPARE(scene.preFadeIn->startValue(), FullTransparencyValue);
    QCOMPARE(scene.mainStack->currentWidget(), scene.preSwooshShade);
    scene.preOpen.setCurrentTime(FADE_MS);
    QCOMPARE(scene.preSwooshShade->shadeOpacity(), 166);

    scene.preClose.start();
    QCOMPARE(scene.preFadeOut->startValue(), FullOpacityValue);
    QCOMPARE(scene.preShadeOut->startValue(), FullShadeAlpha);
    scene.preClose.setCurrentTime(FADE_MS);
    // The finished whole-window close makes the covered screen current again.
    QCOMPARE(scene.mainStack->currentWidget(), scene.screen);
    QVERIFY(!scene.dialog.isVisible());

    // Opening again while the close still runs: the shade rises from where it stands, and the next close
    // uncovers the screen again instead of leaving the shade on top of it.
    scene.startOpening(scene.preOpen);
    scene.preOpen.setCurrentTime(FADE_MS);
    scene.preClose.start();
    scene.preClose.setCurrentTime(150);
    scene.startOpening(scene.preOpen);
    // The new opening's shade starts where the interrupted close's shade had reached.
    QCOMPARE(scene.preShadeIn->startValue().toInt(), scene.preShadeOut->currentValue().toInt());
    QCOMPARE(scene.mainStack->currentWidget(), scene.preSwooshShade);
    scene.preOpen.setCurrentTime(FADE_MS);
    scene.preClose.start();
    scene.preClose.setCurrentTime(FADE_MS);
    // The next close still uncovers the screen, although it follows an opening that interrupted a
    // close.
    QCOMPARE(scene.mainStack->currentWidget(), scene.screen);
}

void tst_ScreenAnimationManager::transitionStartsItsFadeAndRestartsARunningOne()
{
    Scene scene;
    QStateMachine machine;
    auto *idle = new QState(&machine);
    auto *page = new QState(&machine);
    machine.setInitialState(idle);
    // Neither state assigns a property: the transition alone must run the fade.
    auto *toPage = new AnimatedSignalTransition(&scene.dialog, &ModalDialog::enable, &scene.open, idle);
    toPage->setTargetState(page);
    // A transition from page back to page, so a second enable while the fade runs is taken again.
    auto *again = new AnimatedSignalTransition(&scene.dialog, &ModalDialog::enable, &scene.open, page);
    again->setTargetState(page);
    machine.start();
    // The machine enters its initial state from the event loop, so the test waits until it runs
    // before emitting anything.
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    // The spy is created after the machine has started, so it counts only the state changes that
    // the enables cause.
    QSignalSpy states(&scene.open, &QAbstractAnimation::stateChanged);

    emit scene.dialog.enable();
    QVERIFY(machine.configuration().contains(page));
    QCOMPARE(scene.open.state(), QAbstractAnimation::Running);
    QCOMPARE(scene.shadeIn->startValue(), ShadeClearAlpha);
    scene.open.setCurrentTime(100);

    emit scene.dialog.enable(); // taken again while the fade runs: it starts over
    QCOMPARE(scene.open.state(), QAbstractAnimation::Running);
    QCOMPARE(scene.open.currentTime(), 0);
    QCOMPARE(states.count(), 3); // running, stopped, running
}

void tst_ScreenAnimationManager::restartedOpeningThenCloseNeverJumps_data()
{
    QTest::addColumn<bool>("wholeWindow");
    // The test runs once for each pair of shade and groups.
    QTest::newRow("setup area shade") << false;
    QTest::newRow("whole-window shade") << true;
}

void tst_ScreenAnimationManager::restartedOpeningThenCloseNeverJumps()
{
    QFETCH(bool, wholeWindow);
    Scene scene;
    QParallelAnimationGroup &opening = wholeWindow ? scene.preOpen : scene.open;
    QParallelAnimationGroup &closing = wholeWindow ? scene.preClose : scene.close;
    const ShadingWidget *shade = wholeWindow ? scene.preSwooshShade : scene.shade;
    QStateMachine machine;
    auto *idle = new QState(&machine);
    auto *page = new QState(&machine);
    machine.setInitialState(idle);
    // The opening is taken from idle, the next page is a transition from page back to page, and
    // dialogDeactivated closes back to idle, each with its own group.
    auto *open = new AnimatedSignalTransition(&scene.dialog, &ModalDialog::enable, &opening, idle);
    open->setTargetState(page);
    auto *nextPage = new AnimatedSignalTransition(&scene.dialog, &ModalDialog::enable, &opening, page);
    nextPage->setTargetState(page);
    auto *close =
        new AnimatedSignalTransition(&scene.dialog, &ModalDialog::dialogDeactivated, &closing, page);
    close->setTargetState(idle);
    machine.start();
    QTRY_VERIFY_WITH_TIMEOUT(machine.isRunning(), TestWaits::EVENT_MS);
    QSignalSpy openFinished(&opening, &QAbstractAnimation::finished);

    // One dialog shown and closed before, so that every fade holds values of its own.
    emit scene.dialog.enable();
    // The transition has started the fade; activate then raises the window, as a real page's state
    // does.
    scene.dialog.activate();
    opening.setCurrentTime(FADE_MS);
    // Deactivating emits dialogDeactivated, which takes the close transition and starts the
    // closing group without a direct start() call.
    scene.dialog.deactivate();
    closing.setCurrentTime(FADE_MS);
    QVERIFY(!scene.dialog.isVisible());

    emit scene.dialog.enable();
    scene.dialog.activate();
    // 150 of 300 ms from 0 toward 166 gives an alpha of about 83.
    opening.setCurrentTime(150);
    const int alpha = shade->shadeOpacity();
    QVERIFY(alpha > 60 && alpha < 110);

    // The next page opens while the first still fades in: the window starts again from transparent, as
    // every opening does, and the shade goes on rising from where it stands.
    emit scene.dialog.enable();
    QCOMPARE(opening.state(), QAbstractAnimation::Running);
    QCOMPARE(shade->shadeOpacity(), alpha);
    QCOMPARE(scene.opacity(), 0.0);
    opening.setCurrentTime(100);
    const double opacity = scene.opacity();
    const int risen = shade->shadeOpacity();
    QVERIFY(opacity > 0.2 && opacity < 0.5);
    // After 100 more ms the shade has risen past the held alpha but not yet reached 166.
    QVERIFY(risen > alpha && risen < 166);

    // Closing now falls from where both stand.
    scene.dialog.deactivate();
    QCOMPARE(closing.state(), QAbstractAnimation::Running);
    QCOMPARE(scene.opacity(), opacity);
    QCOMPARE(shade->shadeOpacity(), risen);
    closing.setCurrentTime(150);
    QVERIFY(scene.opacity() > 0.0 && scene.opacity() < opacity);
    QVERIFY(shade->shadeOpacity() > 0 && shade->shadeOpacity() < risen);
    if (wholeWindow) {
        return; // that pair leaves its opening running beside the close
    }
    QCOMPARE(opening.state(), QAbstractAnimation::Stopped);
    closing.setCurrentTime(FADE_MS);
    // The one finished() comes from the first dialog's opening; the interrupted openings were
    // stopped.
    QCOMPARE(openFinished.count(), 1);
    QVERIFY(!scene.dialog.isVisible());
    QCOMPARE(shade->shadeOpacity(), 0);
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.swooshWidget);
}

// After a fade that turned another back has ended, the next fade starts from what is on screen.
void tst_ScreenAnimationManager::restAfterAnInterruptedFade()
{
    {
        Scene scene;
        scene.startOpening(scene.open);
        scene.open.setCurrentTime(FADE_MS);
        scene.dialog.deactivate();
        scene.close.start();
        scene.close.setCurrentTime(150);
        scene.startOpening(scene.open); // reopened while closing
        scene.open.setCurrentTime(FADE_MS);
        // The reopening ran to the full 166, as an uninterrupted opening would.
        QCOMPARE(scene.shade->shadeOpacity(), 166);

        scene.startOpening(scene.open); // the next page, while the dialog is shown
        QCOMPARE(scene.shadeIn->startValue(), FullShadeAlpha);
        QCOMPARE(scene.shade->shadeOpacity(), 166);
    }
    {
        Scene scene;
        scene.startOpening(scene.open);
        scene.open.setCurrentTime(100);
        scene.dialog.deactivate();
        scene.close.start(); // closed while opening
        scene.close.setCurrentTime(FADE_MS);
        QVERIFY(!scene.dialog.isVisible());

        scene.dialog.show(); // a close with nothing shown shows nothing
        scene.close.start();
        // The close that stopped an opening still leaves both fades at their clear values
        // afterwards.
        QCOMPARE(scene.fadeOut->startValue(), FullTransparencyValue);
        QCOMPARE(scene.shadeOut->startValue(), ShadeClearAlpha);
        QCOMPARE(scene.shade->shadeOpacity(), 0);
        QCOMPARE(scene.opacity(), 0.0);
    }
}

// A clear shade under the pages is hidden, so that repainting the pages never paints it; a fade shows it as
// it starts and keeps it shown, on top, for as long as it shades or is on top.
void tst_ScreenAnimationManager::clearShadeUnderThePagesIsHidden()
{
    Scene scene;
    QVERIFY(scene.shade->isHidden());
    QVERIFY(scene.preSwooshShade->isHidden());

    scene.startOpening(scene.open);
    QCOMPARE(scene.shade->shadeOpacity(), 0);
    // The opening shows the shade while it is still at alpha 0.
    QVERIFY(!scene.shade->isHidden()); // still clear, but on top: it takes the clicks
    scene.open.setCurrentTime(FADE_MS);
    scene.dialog.deactivate();
    scene.close.start();
    scene.close.setCurrentTime(150);
    // Midway through the close the shade is still shading, so it stays shown.
    QVERIFY(!scene.shade->isHidden());
    scene.close.setCurrentTime(FADE_MS);
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.swooshWidget);
    // Once the close ends and the setup page is current again, the clear shade is hidden.
    QVERIFY(scene.shade->isHidden());
    scene.startOpening(scene.open); // and again
    QVERIFY(!scene.shade->isHidden());
    QCOMPARE(scene.swooshScreensStack->currentWidget(), scene.shade);

    scene.startOpening(scene.preOpen);
    QVERIFY(!scene.preSwooshShade->isHidden());
    scene.preOpen.setCurrentTime(FADE_MS);
    scene.preClose.start();
    scene.preClose.setCurrentTime(FADE_MS);
    QCOMPARE(scene.mainStack->currentWidget(), scene.screen);
    // After the whole-window close the screen is current and the whole-window shade is hidden
    // again.
    QVERIFY(scene.preSwooshShade->isHidden());

    // A close that ends while a new opening darkens the shade again leaves it shown.
    scene.startOpening(scene.preOpen);
    scene.preOpen.setCurrentTime(FADE_MS);
    scene.preClose.start();
    scene.preClose.setCurrentTime(150);
    scene.startOpening(scene.preOpen);
    scene.preOpen.setCurrentTime(100);
    // The close ends while the new opening is only at 100 ms, so the opening is still running and
    // must keep its shade shown.
    scene.preClose.setCurrentTime(FADE_MS);
    QCOMPARE(scene.preOpen.state(), QAbstractAnimation::Running);
    QVERIFY(!scene.preSwooshShade->isHidden());
}

QTEST_MAIN(tst_ScreenAnimationManager)
#include "tst_ScreenAnimationManager.moc"
