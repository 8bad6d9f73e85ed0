/*
 * Builds the whole interface once and wires it: the main window with its stacked screens and shade
 * pages, a modal dialog window with a page stack, two QStateMachines (one switching main screens,
 * one choosing the open dialog page) and four fade groups pairing the dialog's window opacity with
 * a shade. All objects sit in file-scope pointers, so buildScreens runs once and its create steps
 * keep their order, each using pointers set before it. OrderedSignalRelays decide which machine
 * hears a shared signal first. Getters hand out the pointers; destroyScreens stops the fades and
 * deletes the main window and screen machine.
 */
#include "ScreenBuilder.h"

#include "AboutScreenManager.h"
#include "AboutWidget.h"
#include "AdminNeededState.h"
#include "AdminNeededWidget.h"
#include "AdvancedConfigurationWidget.h"
#include "AnimatedSignalTransition.h"
#include "ByeModel.h"
#include "CaretBlinkTimeout.h"
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressState.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionTimedOutWidget.h"
#include "DialogState.h"
#include "DisplayConstants.h"
#include "DriverInstallerTopState.h"
#include "EchoWidget.h"
#include "EulaWidget.h"
#include "GuardedSignalTransition.h"
#include "MainWindow.h"
#include "ManualNetworkSetupWidget.h"
#include "ManyUsbConnections.h"
#include "MerrivoManager.h"
#include "MerrivoNeedsReboot.h"
#include "MerrivoNoPower.h"
#include "MerrivoNotReadyState.h"
#include "MerrivoNotReadyWidget.h"
#include "MerrivoWithBadBCOVersionDiscovered.h"
#include "ModalDialog.h"
#include "NetworkSetupScreenManager.h"
#include "NetworkSetupWidget.h"
#include "NoDialogState.h"
#include "NoUsbConnection.h"
#include "OrderedSignalRelay.h"
#include "PelkBlackboard.h"
#include "PelkMessageEmitter.h"
#include "PlugInMerrivo.h"
#include "ProtocolVersionMonitor.h"
#include "ScreenAnimationManager.h"
#include "SelectLanguage.h"
#include "SelectLanguageState.h"
#include "ShadingWidget.h"
#include "SizeHintWidget.h"
#include "StyleSheets.h"
#include "SwooshEntryState.h"
#include "SwooshEntryWidget.h"
#include "SwooshWidget.h"
#include "TilsoMessagesWidget.h"
#include "TilsoProtocolVersionWidget.h"
#include "TilsoUiBusyState.h"
#include "TilsoUiBusyWidget.h"
#include "UpdateDeviceController.h"
#include "UpdateNotNeededWidget.h"
#include "UpdateProgressMainWidget.h"
#include "UpdateProgressWidget.h"
#include "UpdateSuccessfulWidget.h"
#include "UpdateUnsuccessfulWidget.h"
#include "UsbMerrivoStateMonitor.h"
#include "WidgetState.h"
#include "WindowOpacity.h"
#include "WindowSizing.h"

#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QFinalState>
#include <QFrame>
#include <QGuiApplication>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalTransition>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStateMachine>
#include <QStyle>

#include <exception>

namespace {
// Duration of every animation propertyAnimation makes, so both halves of a fade group (window
// opacity and shade alpha) last the same 300 ms and end together.
constexpr int FADE_DURATION_MS = 300;

// Set before the build's try block, so even a build that threw cannot be run a second time.
bool sScreensHaveBeenBuilt = false;

// The widget tree.
MainWindow *sMainWindow = nullptr;
// The content widget, its size hint fixed to TILSO_SCREEN_SIZE; it is the central widget itself,
// or sits inside sMainScroller when the available screen area is too small.
SizeHintWidget *sMainWidget = nullptr;
// Stays null unless sizeMainWindow found that the window must scroll.
QScrollArea *sMainScroller = nullptr;
// The main stack in StackAll mode: its pages are all visible and the current one is raised, which
// lets a shade page cover the page below it.
QStackedLayout *sMainWidgetStackedLayout = nullptr;
SelectLanguage *sSelectLanguageWidget = nullptr;
EulaWidget *sEulaWidget = nullptr;
AdminNeededWidget *sAdminNeededWidget = nullptr;
// The page of the main stack that holds the setup screens together with their own shade.
QFrame *sSwooshScreensFrame = nullptr;
QStackedLayout *sSwooshScreensStack = nullptr;
// A QPointer, so it turns null by itself if the swoosh widget is deleted;
// setSwooshWidgetForTesting can replace it.
QPointer<SwooshWidget> sSwooshWidget;
// Shade inside the setup frame, under the setup screens unless raised for a dialog.
ShadingWidget *sShadeWidget = nullptr;
// Shade that is a page of the main stack, so it can cover the whole-window screens such as the
// licence.
ShadingWidget *sPreSwooshShadeWidget = nullptr;
// Layout on the swoosh widget's body that switches between the setup pages.
QStackedLayout *sSwooshBodyStack = nullptr;
SwooshEntryWidget *sSwooshEntryWidget = nullptr;
NetworkSetupWidget *sNetworkSetupWidget = nullptr;
ManualNetworkSetupWidget *sManualNetworkSetupWidget = nullptr;
AdvancedConfigurationWidget *sAdvancedConfigurationWidget = nullptr;
ConfirmedConnectionWidget *sConfirmedConnectionWidget = nullptr;
ConfirmedConnectionNoUpdateWidget *sConfirmedConnectionNoUpdateWidget = nullptr;
UpdateProgressMainWidget *sUpdateProgressMainWidget = nullptr;
EchoWidget *sEchoWidget = nullptr;
// Its device signals drive most of the dialog machine's transitions.
UsbMerrivoStateMonitor *sUsbMerrivoStateMonitor = nullptr;
ProtocolVersionMonitor *sProtocolVersionMonitor = nullptr;
// Kept consistent by the manager through the four fade groups' state changes.
ScreenAnimationManager *sScreenAnimationManager = nullptr;
// The four shade animations; each becomes the second half of one fade group.
QPropertyAnimation *sPreSwooshShadeInAnimation = nullptr;
QPropertyAnimation *sPreSwooshShadeOutAnimation = nullptr;
QPropertyAnimation *sShadeInAnimation = nullptr;
QPropertyAnimation *sShadeOutAnimation = nullptr;

// The dialog window and its pages.
ModalDialog *sDialogWidget = nullptr;
QStackedWidget *sDialogStack = nullptr;
ConnectionProgressWidget *sConnectionProgressWidget = nullptr;
ConnectionTimedOutWidget *sConnectionTimedOutWidget = nullptr;
AboutWidget *sAboutWidget = nullptr;
NoUsbConnection *sNoUsbConnection = nullptr;
PlugInMerrivo *sPlugInMerrivo = nullptr;
ManyUsbConnections *sManyUsbConnections = nullptr;
MerrivoNoPower *sMerrivoNoPower = nullptr;
MerrivoNeedsReboot *sMerrivoNeedsReboot = nullptr;
UpdateProgressWidget *sUpdateProgressWidget = nullptr;
UpdateSuccessfulWidget *sUpdateSuccessfulWidget = nullptr;
UpdateUnsuccessfulWidget *sUpdateUnsuccessfulWidget = nullptr;
UpdateNotNeededWidget *sUpdateNotNeededWidget = nullptr;
MerrivoNotReadyWidget *sMerrivoNotReadyWidget = nullptr;
TilsoUiBusyWidget *sTilsoUiBusyWidget = nullptr;
TilsoProtocolVersionWidget *sTilsoProtocolVersionWidget = nullptr;
MerrivoWithBadBCOVersionDiscovered *sMerrivoWithBadBCOVersionDiscovered = nullptr;
// Shared by the progress page and the unsuccessful page; this file's reference is dropped in
// destroyScreens.
QSharedPointer<UpdateDeviceController> sUpdateDeviceController;
// The four window opacity animations; each becomes the first half of one fade group.
QPropertyAnimation *sPreSwooshFadeInDialogAnimation = nullptr;
QPropertyAnimation *sPreSwooshFadeOutDialogAnimation = nullptr;
QPropertyAnimation *sFadeInDialogAnimation = nullptr;
QPropertyAnimation *sFadeOutDialogAnimation = nullptr;
// Opening and closing groups for dialogs over the setup screens, shaded by sShadeWidget.
QParallelAnimationGroup *sDialogActivationAnimations = nullptr;
QParallelAnimationGroup *sDialogDeactivationAnimations = nullptr;
// Opening and closing groups for dialogs over the whole window, shaded by sPreSwooshShadeWidget.
QParallelAnimationGroup *sPreSwooshDialogActivationAnimations = nullptr;
QParallelAnimationGroup *sPreSwooshDialogDeactivationAnimations = nullptr;

// The screen machine.
QStateMachine *sScreenStateMachine = nullptr;
// Top-level states of the screen machine; each shows its page in the main stack.
SelectLanguageState *sSelectLanguageState = nullptr;
WidgetState *sEulaState = nullptr;
AdminNeededState *sAdminNeededState = nullptr;
// Parent of sSwooshState, so entering any setup screen enters this state as well and raises the
// setup frame.
WidgetState *sSwooshScreensState = nullptr;
// Entering it finishes the screen machine, which buildShutdownSequence turns into the goodbye and
// the application's end.
QFinalState *sFinalTopState = nullptr;
WidgetState *sSwooshState = nullptr;
// Entry state that picks the first setup screen and always leads to network selection.
SwooshEntryState *sSwooshEntryState = nullptr;
WidgetState *sNetworkSetupState = nullptr;
WidgetState *sManualNetworkSetupState = nullptr;
// Two states for one widget: each remembers where the advanced screen was opened from, so its done
// signal returns there.
WidgetState *sAdvancedConfigFromNetSetupState = nullptr;
WidgetState *sAdvancedConfigFromManualSetupState = nullptr;
WidgetState *sConfirmedConnectionState = nullptr;
WidgetState *sConfirmedConnectionNoUpdateState = nullptr;
WidgetState *sUpdateProgressMainState = nullptr;
WidgetState *sEchoState = nullptr;
QFinalState *sSwooshFinalState = nullptr;

// The dialog machine.
QStateMachine *sDialogStateMachine = nullptr;
// Idle state of the dialog machine: no page is open and the speaker's state is announced again on
// each entry.
NoDialogState *sDialogInactiveState = nullptr;
ConnectionProgressState *sConnectionProgressState = nullptr;
DialogState *sConnectionTimedOutState = nullptr;
DialogState *sAboutState = nullptr;
DialogState *sNoUsbState = nullptr;
DialogState *sPlugInMerrivoState = nullptr;
DialogState *sManyUsbConnectionsState = nullptr;
DialogState *sNoPowerState = nullptr;
// Shares the no-power page with sNoPowerState but has its own transitions.
DialogState *sLowBatteryState = nullptr;
DialogState *sMerrivoNeedsRebootState = nullptr;
DialogState *sUpdateProgressState = nullptr;
DialogState *sUpdateSuccessfulState = nullptr;
DialogState *sUpdateUnsuccessfulState = nullptr;
DialogState *sUpdateNotNeededState = nullptr;
MerrivoNotReadyState *sMerrivoNotReadyState = nullptr;
TilsoUiBusyState *sTilsoUiBusyState = nullptr;
DriverInstallerTopState *sDriverInstallerTopState = nullptr;
// The dialog machine's initial state; its widget is the dialog window itself rather than a page of
// the stack.
DialogState *sDialogDisabledState = nullptr;
DialogState *sTilsoProtocolVersionState = nullptr;
DialogState *sMerrivoWithBadBCOVersionDiscoveredState = nullptr;

// Signals of dialog pages that both machines hear, relayed in the order the flow needs.
OrderedSignalRelay *sUpdateDetectedRelay = nullptr;
// Dialog machine hears its second signal, the screen machine its first.
OrderedSignalRelay *sConnectionSuccessfulRelay = nullptr;
// Dialog machine hears its first signal, the screen machine its second.
OrderedSignalRelay *sBackToLicenceRelay = nullptr;

// The test blackboard.
PelkBlackboard *sPelkWidget = nullptr;
// Test windows opened from the blackboard by Ctrl+Shift+B.
TilsoMessagesWidget *sTilsoMessagesWidget = nullptr;
QShortcut *sPelkBlackboardShortcut = nullptr;

// The restart page shows that network selection lost contact with the speaker (its manager's fail-safe
// opened it), not the link's own restart report.
bool sNetworkSelectionLostContact = false;

// A transition without animation from source to target on the sender's signal.
template <typename Sender, typename Signal>
GuardedSignalTransition *addTransition(QState *source, const Sender *sender, Signal signal,
                                       QAbstractState *target)
{
    // The source state is given to the constructor as the state the transition leaves; the
    // returned pointer lets a caller add a guard or listen to its trigger.
    auto *transition = new GuardedSignalTransition(sender, signal, {}, source);
    transition->setTargetState(target);
    return transition;
}

// A transition that runs a fade group (none when the group is null).
template <typename Sender, typename Signal>
GuardedSignalTransition *addFadeTransition(QState *source, const Sender *sender, Signal signal,
                                           QAbstractState *target, QAbstractAnimation *group)
{
    // A null group gives a plain transition, so callers can pass a group that was never created.
    if (!group) {
        return addTransition(source, sender, signal, target);
    }
    // Carries the group that plays when the transition fires, rather than switching without a
    // fade.
    auto *transition = new AnimatedSignalTransition(sender, signal, group, source);
    transition->setTargetState(target);
    return transition;
}

// The restart page opened by this transition stands for network selection's lost contact.
void markNetworkSelectionLostContact(QAbstractTransition *opening)
{
    // Context object is the transition itself, so the connection goes with it; triggered fires
    // before the restart page is entered, and that state's exit clears the flag again.
    QObject::connect(opening, &QAbstractTransition::triggered, opening,
                     [] { sNetworkSelectionLostContact = true; });
}

QPropertyAnimation *propertyAnimation(QObject *target, const char *property, const QVariant &from,
                                      const QVariant &to, QObject *parent)
{
    // Owned by parent until a group takes it; the start value is a default, as
    // ScreenAnimationManager sets new start values each time a fade starts.
    auto *animation = new QPropertyAnimation(target, property, parent);
    animation->setDuration(FADE_DURATION_MS);
    animation->setStartValue(from);
    animation->setEndValue(to);
    return animation;
}

// QAnimationGroup::addAnimation takes ownership, so fade and shade now belong to this group, which
// belongs to the main window.
QParallelAnimationGroup *group(const char *name, QAbstractAnimation *fade, QAbstractAnimation *shade)
{
    auto *animations = new QParallelAnimationGroup(sMainWindow);
    animations->setObjectName(QLatin1String(name));
    animations->addAnimation(fade);
    animations->addAnimation(shade);
    return animations;
}

void stopGroup(QParallelAnimationGroup *animations)
{
    // Null when the build stopped before the groups were made, or when it never ran.
    if (animations) {
        animations->stop();
    }
}

// A blocking page's opening takes the screen's keys; its closing calls back, which either resumes the
// screen as the user left it or, on screens without input of their own to keep, activates it again.
template <typename Screen, typename Back> void connectBlockingState(QState *state, Screen *screen, Back back)
{
    // The screen is the context object, so both connections go away if the screen is deleted.
    QObject::connect(state, &QState::entered, screen, &Screen::deactivateWidget);
    QObject::connect(state, &QState::exited, screen, back);
}

template <typename Screen> void connectLifeCycle(QState *state, Screen *screen)
{
    // Gives the screen its enter and leave calls for the state that shows it.
    QObject::connect(state, &QState::entered, screen, &Screen::stateEntered);
    QObject::connect(state, &QState::exited, screen, &Screen::stateExited);
}

// An update outcome that came while its page was away opens its result page when the dialog machine is
// next idle with the update screen current; it is forgotten once a result page shows.
void connectKeptUpdateOutcome(QAbstractAnimation *open)
{
    // The lambda checks that the update screen is current, so an outcome stays kept while the user
    // is on another setup screen.
    QObject::connect(sDialogInactiveState, &QState::entered, sUpdateProgressWidget, [] {
        if (sUpdateProgressMainState->active()) {
            sUpdateProgressWidget->showKeptOutcome();
        }
    });
    // The three kept outcomes are heard only while idle, each opening its own result page with the
    // opening group.
    addFadeTransition(sDialogInactiveState, sUpdateProgressWidget, &UpdateProgressWidget::sigKeptUpdateDone,
                      sUpdateSuccessfulState, open);
    addFadeTransition(sDialogInactiveState, sUpdateProgressWidget, &UpdateProgressWidget::sigKeptUpdateFailed,
                      sUpdateUnsuccessfulState, open);
    addFadeTransition(sDialogInactiveState, sUpdateProgressWidget,
                      &UpdateProgressWidget::sigKeptNoUpdateFound, sUpdateNotNeededState, open);
    // Any result page, opened live or from a kept outcome, clears the kept one, so it cannot open
    // a second time.
    for (QState *result : std::initializer_list<QState *>{sUpdateSuccessfulState, sUpdateUnsuccessfulState,
                                                          sUpdateNotNeededState}) {
        QObject::connect(result, &QState::entered, sUpdateProgressWidget,
                         &UpdateProgressWidget::forgetKeptOutcome);
    }
}
} // namespace

bool ScreenBuilder::buildScreens()
{
    // qFatal ends the program: a second build would replace every file-scope pointer.
    if (sScreensHaveBeenBuilt) {
        qFatal("ScreenBuilder::buildScreens called more than once.");
    }
    sScreensHaveBeenBuilt = true;
    try {
        // No parent: a top-level window, deleted only by destroyScreens.
        sMainWindow = new MainWindow(nullptr);
        sMainWindow->setObjectName(QStringLiteral("MainWindow"));
        // Fully transparent, the window is unseen only where window opacity shows (a compositing manager):
        // only there is it shown during the build. Elsewhere its title bar and unpainted client would show
        // around the splash, with or without a window manager, so it is sized and placed hidden, and its
        // activation shows it. Its native window is made first either way: shown, it is put at the bottom of
        // the stack before it is mapped (mapping does not restack), so that no window manager is needed to
        // keep the splash above it until its fade-in raises it.
        const bool shownDuringBuild = WindowOpacity::shows();
        // winId forces the native window to exist now, so lower below works before it is shown.
        sMainWindow->winId();
        if (shownDuringBuild) {
            // Lowered while still unmapped, so showing it leaves it below the splash.
            sMainWindow->lower();
            sMainWindow->show();
        }
        // Must come before createTopLevelWidgets, which builds its stack on the sMainWidget made
        // here.
        sizeMainWindow();
        sUsbMerrivoStateMonitor = new UsbMerrivoStateMonitor(sMainWindow);
        sUsbMerrivoStateMonitor->setObjectName(QStringLiteral("UsbMerrivoStateMonitor"));
        sProtocolVersionMonitor = new ProtocolVersionMonitor(sMainWindow);
        sProtocolVersionMonitor->setObjectName(QStringLiteral("ProtocolVersionMonitor"));
        // A window left alone stops its caret's blinking and so repaints nothing.
        (new CaretBlinkTimeout(sMainWindow))->setObjectName(QStringLiteral("CaretBlinkTimeout"));
        // No parent, so destroyScreens deletes it apart from the window.
        sScreenStateMachine = new QStateMachine;
        sScreenStateMachine->setObjectName(QStringLiteral("ScreenStateMachine"));
        // The main sheet before the screens: the screens built under the window take it from there
        // rather than each parsing a copy of their own (MainStyleSheet).
        sMainWindow->setStyleSheet(StyleSheets::Tilso_StyleSheet);

        // Widgets come before states, which are handed their widgets; the animation manager needs
        // the fade groups of createDialogWidgets and must exist before createDialogConnections
        // connects to it; the blackboard comes last, as it adds test transitions to states of both
        // machines.
        createTopLevelWidgets();
        createSwooshWidgets();
        createDialogWidgets();
        createTopLevelStates();
        createSwooshStates();
        createDialogStates();
        createScreenAnimationManager();
        createTopLevelConnections();
        createSwooshConnections();
        createDialogConnections();
        buildPelkBlackboard();

        // Run once every widget exists and before any is shown.
        dropCachedAccessibility();
        sMainWindow->setScreenMachine(sScreenStateMachine);
        // Both machines enter their initial states on the next pass of the event loop.
        sScreenStateMachine->start();
        sDialogStateMachine->start();
        if (shownDuringBuild) {
            sMainWindow->show();
        }
    } catch (const std::exception &error) {
        // The objects built before the throw stay, and sScreensHaveBeenBuilt stays true, so the
        // caller gets false and no second attempt is possible.
        qCritical() << "ScreenBuilder::buildScreens failed:" << error.what();
        return false;
    } catch (...) {
        qCritical() << "ScreenBuilder::buildScreens failed.";
        return false;
    }
    return true;
}

void ScreenBuilder::dropCachedAccessibility()
{
    // A widget made inside the still disabled main window is given a generic accessible object (no role, no
    // name) while its constructor runs, and Qt keeps it for the widget's life. Dropped, each widget gets
    // the one of its class when a screen reader first asks.
    for (QWidget *widget : sMainWindow->findChildren<QWidget *>()) {
        // Deleting by the cached interface's id removes it from Qt's cache, so the next query
        // makes a fresh one.
        if (QAccessibleInterface *cached = QAccessible::queryAccessibleInterface(widget)) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
        }
    }
}

void ScreenBuilder::sizeMainWindow()
{
    // A trial 100 by 100 client makes the frame extra measurable: a 102 by 131 frame gives
    // frameExtra of 2 by 31.
    sMainWindow->setGeometry(0, 0, 100, 100);
    const QSize frameExtra = sMainWindow->frameGeometry().size() - sMainWindow->geometry().size();
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window is sized for an area exactly the size of the screens, at
    // the origin.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), TILSO_SCREEN_SIZE);
    // The result gives whether the window must scroll, the client size and the frame position used
    // below.
    const WindowSizing::Result placement =
        WindowSizing::compute(available, frameExtra, sMainWindow->menuBarHeight(),
                              sMainWindow->style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    sMainWidget = new SizeHintWidget(sMainWindow);
    sMainWidget->setObjectName(QStringLiteral("MainWidget"));
    sMainWidget->setSizeHint(TILSO_SCREEN_SIZE.width(), TILSO_SCREEN_SIZE.height());
    // Minimum policy: the hint is the least size, so the widget may grow with the window but not
    // shrink below the screens' size.
    sMainWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (placement.scrolls) {
        sMainScroller = new QScrollArea(sMainWindow);
        sMainScroller->setObjectName(QStringLiteral("MainScroller"));
        sMainScroller->setFrameStyle(QFrame::NoFrame);
        // Not resizable: the scroll area leaves the widget at its hint, so scroll bars appear when
        // the client is smaller.
        sMainScroller->setWidgetResizable(false);
        sMainWindow->setCentralWidget(sMainScroller);
        sMainScroller->setWidget(sMainWidget);
    } else {
        sMainWindow->setCentralWidget(sMainWidget);
    }
    // The client size includes the menu bar: a client of 800 by 620 with a 20 pixel menu bar gives
    // content of 800 by 600.
    sMainWindow->setContentSize(placement.clientSize - QSize(0, sMainWindow->menuBarHeight()));
    sMainWindow->move(placement.framePosition);
}

void ScreenBuilder::createTopLevelWidgets()
{
    sMainWidgetStackedLayout = new QStackedLayout(sMainWidget);
    sMainWidgetStackedLayout->setObjectName(QStringLiteral("MainWindowStack"));
    sSelectLanguageWidget = new SelectLanguage(sMainWidget);
    sEulaWidget = new EulaWidget(sMainWidget);
    sAdminNeededWidget = new AdminNeededWidget(sMainWidget);

    // Built without a parent; adding it to the main stack reparents it to sMainWidget.
    sSwooshScreensFrame = new QFrame;
    // Filled, the setup area is opaque to the painting: the whole-window screens stacked under it are left
    // out of every repaint inside it (a caret blinks twice a second). Its own pages cover the fill.
    sSwooshScreensFrame->setAutoFillBackground(true);
    sSwooshScreensStack = new QStackedLayout(sSwooshScreensFrame);
    sSwooshScreensStack->setObjectName(QStringLiteral("SwooshScreensStack"));
    sSwooshWidget = new SwooshWidget(sSwooshScreensFrame);
    sSwooshWidget->setObjectName(QStringLiteral("SwooshWidget"));
    // Gives the swoosh widget the language screen it depends on; that screen is built above for
    // that reason.
    sSwooshWidget->setSelectLanguageWidget(sSelectLanguageWidget);

    sPreSwooshShadeWidget = new ShadingWidget(PreSwooshShadeGeometry, sMainWidget);
    sPreSwooshShadeWidget->setObjectName(QStringLiteral("PreSwooshShadeWidget"));
    sShadeWidget = new ShadingWidget(ShadeGeometry, sSwooshScreensFrame);
    sShadeWidget->setObjectName(QStringLiteral("ShadeWidget"));
    sShadeWidget->setFocusPolicy(Qt::StrongFocus);

    // Each shade animation animates the shade's shadeOpacity property, owned by sMainWidget until
    // a group takes it.
    const auto shade = [](ShadingWidget *target, const QVariant &from, const QVariant &to, const char *name) {
        QPropertyAnimation *animation = propertyAnimation(target, "shadeOpacity", from, to, sMainWidget);
        animation->setObjectName(QLatin1String(name));
        return animation;
    };
    // Each shade has an in and an out animation, clear to full and full to clear.
    sPreSwooshShadeInAnimation =
        shade(sPreSwooshShadeWidget, ShadeClearAlpha, FullShadeAlpha, "PreSwooshShadeInAnimation");
    sPreSwooshShadeOutAnimation =
        shade(sPreSwooshShadeWidget, FullShadeAlpha, ShadeClearAlpha, "PreSwooshShadeOutAnimation");
    sShadeInAnimation = shade(sShadeWidget, ShadeClearAlpha, FullShadeAlpha, "ShadeInAnimation");
    sShadeOutAnimation = shade(sShadeWidget, FullShadeAlpha, ShadeClearAlpha, "ShadeOutAnimation");

    // The first page added becomes current, so the language screen is on top until a state
    // switches the page; the pre-swoosh shade is added last.
    sMainWidgetStackedLayout->addWidget(sSelectLanguageWidget);
    sMainWidgetStackedLayout->addWidget(sEulaWidget);
    sMainWidgetStackedLayout->addWidget(sAdminNeededWidget);
    sMainWidgetStackedLayout->addWidget(sSwooshScreensFrame);
    sMainWidgetStackedLayout->addWidget(sPreSwooshShadeWidget);
    sMainWidgetStackedLayout->setStackingMode(QStackedLayout::StackAll);
    // The shade is added first and the swoosh widget made current, so at start the shade sits
    // under the setup screens.
    sSwooshScreensStack->addWidget(sShadeWidget);
    sSwooshScreensStack->addWidget(sSwooshWidget);
    sSwooshScreensStack->setCurrentWidget(sSwooshWidget);
    sSwooshScreensStack->setStackingMode(QStackedLayout::StackAll);
}

void ScreenBuilder::createSwooshWidgets()
{
    // With no body found, the pages are stacked on the whole swoosh widget instead of failing.
    QWidget *body = sSwooshWidget->getBody();
    if (!body) {
        qCritical() << "Unable to find body of SwooshWidget!";
        body = sSwooshWidget;
    }
    sSwooshBodyStack = new QStackedLayout(body);
    sSwooshBodyStack->setObjectName(QStringLiteral("SwooshLayout"));

    // These pages have different parents, but adding them to the body's stack reparents each to
    // the body.
    sSwooshEntryWidget = new SwooshEntryWidget(sMainWindow);
    sNetworkSetupWidget = new NetworkSetupWidget(sMainWindow);
    // Each network selection screen gets its own manager, later read back by
    // getNetworkSetupScreenManager.
    sNetworkSetupWidget->setNetworkSetupScreenManager(QSharedPointer<NetworkSetupScreenManager>::create());
    sManualNetworkSetupWidget = new ManualNetworkSetupWidget(sMainWidget);
    sAdvancedConfigurationWidget = new AdvancedConfigurationWidget(sMainWidget);
    sConfirmedConnectionWidget = new ConfirmedConnectionWidget(sMainWidget);
    sConfirmedConnectionNoUpdateWidget = new ConfirmedConnectionNoUpdateWidget(sMainWidget);
    sUpdateProgressMainWidget = new UpdateProgressMainWidget(sMainWidget);
    sEchoWidget = new EchoWidget(sMainWidget);
    for (QWidget *page : std::initializer_list<QWidget *>{
             sSwooshEntryWidget, sNetworkSetupWidget, sManualNetworkSetupWidget, sAdvancedConfigurationWidget,
             sConfirmedConnectionWidget, sConfirmedConnectionNoUpdateWidget, sUpdateProgressMainWidget,
             sEchoWidget}) {
        sSwooshBodyStack->addWidget(page);
    }
}

void ScreenBuilder::createDialogWidgets()
{
    sDialogWidget = new ModalDialog(QStringLiteral("DialogWidget"), sMainWindow);
    // No parent here; installStack puts it into the dialog window.
    sDialogStack = new QStackedWidget;
    sDialogStack->setObjectName(QStringLiteral("DialogStack"));
    sDialogStack->setContentsMargins(0, 0, 0, 0);
    // Both the stack widget's margins and its layout's margins are zeroed, so pages fill the
    // dialog.
    sDialogStack->layout()->setContentsMargins(0, 0, 0, 0);
    sDialogWidget->installStack(sDialogStack);

    // The pages that carry the main sheet are built in the stack, under the main window's sheet.
    sConnectionProgressWidget = new ConnectionProgressWidget(sDialogStack);
    // Pages built with no parent or under the main window are reparented into the stack when added
    // below.
    sConnectionTimedOutWidget = new ConnectionTimedOutWidget(nullptr);
    sAboutWidget = new AboutWidget(sDialogStack);
    sAboutWidget->setAboutScreenManager(QSharedPointer<AboutScreenManager>::create());
    sNoUsbConnection = new NoUsbConnection(nullptr);
    sPlugInMerrivo = new PlugInMerrivo(nullptr);
    sManyUsbConnections = new ManyUsbConnections(nullptr);
    sMerrivoNoPower = new MerrivoNoPower(nullptr);
    sMerrivoNeedsReboot = new MerrivoNeedsReboot(nullptr);
    sUpdateProgressWidget = new UpdateProgressWidget(sDialogStack);
    sUpdateSuccessfulWidget = new UpdateSuccessfulWidget(sMainWindow);
    sUpdateUnsuccessfulWidget = new UpdateUnsuccessfulWidget(sMainWindow);
    sUpdateNotNeededWidget = new UpdateNotNeededWidget(sMainWindow);
    sMerrivoNotReadyWidget = new MerrivoNotReadyWidget(sMainWindow);
    sTilsoUiBusyWidget = new TilsoUiBusyWidget(sMainWindow);
    sTilsoProtocolVersionWidget = new TilsoProtocolVersionWidget(sMainWindow);
    sMerrivoWithBadBCOVersionDiscovered = new MerrivoWithBadBCOVersionDiscovered(nullptr);

    // The progress page and the unsuccessful page drive one update controller.
    sUpdateDeviceController = QSharedPointer<UpdateDeviceController>::create();
    sUpdateProgressWidget->setUpdateDeviceController(sUpdateDeviceController);
    sUpdateUnsuccessfulWidget->setUpdateDeviceController(sUpdateDeviceController);

    // The dialog's window opacity is animated, owned by the main window until a group takes it.
    const auto fade = [](const QVariant &from, const QVariant &to, const char *name) {
        QPropertyAnimation *animation =
            propertyAnimation(sDialogWidget, "windowOpacity", from, to, sMainWindow);
        animation->setObjectName(QLatin1String(name));
        WindowOpacity::flushOnEveryStep(animation);
        return animation;
    };
    sPreSwooshFadeInDialogAnimation =
        fade(FullTransparencyValue, FullOpacityValue, "PreSwooshFadeInDialogAnimation");
    sPreSwooshFadeOutDialogAnimation =
        fade(FullOpacityValue, FullTransparencyValue, "PreSwooshFadeOutDialogAnimation");
    sFadeInDialogAnimation = fade(FullTransparencyValue, FullOpacityValue, "FadeInDialogAnimation");
    sFadeOutDialogAnimation = fade(FullOpacityValue, FullTransparencyValue, "FadeOutDialogAnimation");
    // Each group pairs a dialog fade with a shade; its halves run together, in parallel.
    sDialogActivationAnimations =
        group("DialogActivationAnimations", sFadeInDialogAnimation, sShadeInAnimation);
    sDialogDeactivationAnimations =
        group("DialogDeactivationAnimations", sFadeOutDialogAnimation, sShadeOutAnimation);
    sPreSwooshDialogActivationAnimations = group("PreSwooshDialogActivationAnimations",
                                                 sPreSwooshFadeInDialogAnimation, sPreSwooshShadeInAnimation);
    sPreSwooshDialogDeactivationAnimations =
        group("PreSwooshDialogDeactivationAnimations", sPreSwooshFadeOutDialogAnimation,
              sPreSwooshShadeOutAnimation);

    // A detected update is acted on by the dialog machine first: it opens the update page before the
    // setup-complete screen, entered next, switches error dialogs off. A successful connection is acted on by
    // the screen machine first: a setup-complete screen that checks for an update at once then takes the
    // progress page straight to the update page, rather than after closing it and switching error dialogs
    // off.
    sUpdateDetectedRelay = new OrderedSignalRelay(QStringLiteral("UpdateDetectedRelay"), sMainWindow);
    // The update page's signal goes only to the relay; both machines listen to the relay instead,
    // in its two signals.
    QObject::connect(sUpdateProgressWidget, &UpdateProgressWidget::sigUpdateDetected, sUpdateDetectedRelay,
                     &OrderedSignalRelay::relay);
    sConnectionSuccessfulRelay =
        new OrderedSignalRelay(QStringLiteral("ConnectionSuccessfulRelay"), sMainWindow);
    QObject::connect(sConnectionProgressWidget, &ConnectionProgressWidget::sigConnectionSuccessful,
                     sConnectionSuccessfulRelay, &OrderedSignalRelay::relay);
    // Back from network selection is acted on by the dialog machine first: whichever page is open closes
    // and error dialogs go off before the licence is shown, so no device page opens over the licence.
    sBackToLicenceRelay = new OrderedSignalRelay(QStringLiteral("BackToLicenceRelay"), sMainWindow);
    QObject::connect(sNetworkSetupWidget, &NetworkSetupWidget::previous, sBackToLicenceRelay,
                     &OrderedSignalRelay::relay);

    // Every dialog page goes into one stack; the states switch which one shows.
    for (QWidget *page : std::initializer_list<QWidget *>{
             sConnectionProgressWidget, sConnectionTimedOutWidget, sNoUsbConnection, sPlugInMerrivo,
             sManyUsbConnections, sMerrivoNoPower, sAboutWidget, sMerrivoNeedsReboot, sUpdateProgressWidget,
             sUpdateSuccessfulWidget, sUpdateUnsuccessfulWidget, sUpdateNotNeededWidget,
             sMerrivoNotReadyWidget, sTilsoUiBusyWidget, sTilsoProtocolVersionWidget,
             sMerrivoWithBadBCOVersionDiscovered}) {
        sDialogStack->addWidget(page);
    }
}

void ScreenBuilder::createTopLevelStates()
{
    // Each top-level state is a child of the screen machine, given its widget and a name.
    sSelectLanguageState =
        new SelectLanguageState("SelectLanguage", sSelectLanguageWidget, sScreenStateMachine);
    sEulaState = new WidgetState("EULA", sEulaWidget, sScreenStateMachine);
    sAdminNeededState = new AdminNeededState(sAdminNeededWidget, sScreenStateMachine);
    sSwooshScreensState = new WidgetState("SwooshScreens", sSwooshScreensFrame, sScreenStateMachine);
    sFinalTopState = new QFinalState(sScreenStateMachine);
    sFinalTopState->setObjectName(QStringLiteral("FinalTopState"));
}

void ScreenBuilder::createSwooshStates()
{
    // A child of the setup screens state; the setup screens below are its children.
    sSwooshState = new WidgetState("Swoosh", sSwooshWidget, sSwooshScreensState);
    sSwooshEntryState = new SwooshEntryState(sSwooshEntryWidget, sSwooshState);
    sNetworkSetupState = new WidgetState("NetworkSetup", sNetworkSetupWidget, sSwooshState);
    sManualNetworkSetupState = new WidgetState("ManualNetworkSetup", sManualNetworkSetupWidget, sSwooshState);
    sAdvancedConfigFromNetSetupState =
        new WidgetState("AdvancedConfigurationFromNetSetup", sAdvancedConfigurationWidget, sSwooshState);
    sAdvancedConfigFromManualSetupState =
        new WidgetState("AdvancedConfigurationFromManualSetup", sAdvancedConfigurationWidget, sSwooshState);
    sConfirmedConnectionState =
        new WidgetState("ConfirmedConnection", sConfirmedConnectionWidget, sSwooshState);
    sConfirmedConnectionNoUpdateState =
        new WidgetState("ConfirmedConnectionNoUpdate", sConfirmedConnectionNoUpdateWidget, sSwooshState);
    sUpdateProgressMainState = new WidgetState("UpdateProgressMain", sUpdateProgressMainWidget, sSwooshState);
    sEchoState = new WidgetState("Echo", sEchoWidget, sSwooshState);
    sSwooshFinalState = new QFinalState(sSwooshState);
    sSwooshFinalState->setObjectName(QStringLiteral("SwooshFinalState"));
    // Accepting the licence targets sSwooshState, so the machine descends into this entry state.
    sSwooshState->setInitialState(sSwooshEntryState);
}

void ScreenBuilder::createDialogStates()
{
    // Parented to the main window, unlike the screen machine, so it is deleted with the window.
    sDialogStateMachine = new QStateMachine(sMainWindow);
    sDialogStateMachine->setObjectName(QStringLiteral("DialogStateMachine"));
    QStateMachine *machine = sDialogStateMachine;
    sDialogInactiveState = new NoDialogState("NoDialog", sDialogWidget, machine);
    sConnectionProgressState = new ConnectionProgressState(sConnectionProgressWidget, machine);
    sConnectionTimedOutState = new DialogState("ConnectionTimedOut", sConnectionTimedOutWidget, machine);
    sAboutState = new DialogState("About", sAboutWidget, machine);
    sNoUsbState = new DialogState("NoUSB", sNoUsbConnection, machine);
    sPlugInMerrivoState = new DialogState("PlugInMerrivo", sPlugInMerrivo, machine);
    sManyUsbConnectionsState = new DialogState("ManyUsbConnections", sManyUsbConnections, machine);
    sNoPowerState = new DialogState("NoPower", sMerrivoNoPower, machine);
    sLowBatteryState = new DialogState("BatteryLow", sMerrivoNoPower, machine);
    sMerrivoNeedsRebootState = new DialogState("MerrivoNeedsReboot", sMerrivoNeedsReboot, machine);
    sUpdateProgressState = new DialogState("UpdateProgress", sUpdateProgressWidget, machine);
    sUpdateSuccessfulState = new DialogState("UpdateSuccess", sUpdateSuccessfulWidget, machine);
    sUpdateUnsuccessfulState = new DialogState("UpdateUnsuccess", sUpdateUnsuccessfulWidget, machine);
    // Same state name as the unsuccessful page, though it shows its own page.
    sUpdateNotNeededState = new DialogState("UpdateUnsuccess", sUpdateNotNeededWidget, machine);
    sMerrivoNotReadyState = new MerrivoNotReadyState(sMerrivoNotReadyWidget, machine);
    sTilsoUiBusyState = new TilsoUiBusyState(sTilsoUiBusyWidget, machine);
    // Given the stack and both setup-area fade groups so that its own driver pages can open and
    // close.
    sDriverInstallerTopState = new DriverInstallerTopState(sDialogStack, sDialogActivationAnimations,
                                                           sDialogDeactivationAnimations, machine);
    sDialogDisabledState = new DialogState("DialogsDisabled", sDialogWidget, machine);
    sTilsoProtocolVersionState =
        new DialogState("TilsoProtocolVersion", sTilsoProtocolVersionWidget, machine);
    sMerrivoWithBadBCOVersionDiscoveredState =
        new DialogState("BadBCOVersionDiscovered", sMerrivoWithBadBCOVersionDiscovered, machine);
    // Dialogs start switched off; the licence screen turns them on.
    machine->setInitialState(sDialogDisabledState);
}

void ScreenBuilder::createScreenAnimationManager()
{
    sScreenAnimationManager = new ScreenAnimationManager(
        sMainWidgetStackedLayout, sSwooshScreensStack, sSwooshWidget, sShadeWidget, sPreSwooshShadeWidget,
        sFadeInDialogAnimation, sShadeInAnimation, sFadeOutDialogAnimation, sShadeOutAnimation,
        sPreSwooshFadeInDialogAnimation, sPreSwooshShadeInAnimation, sPreSwooshFadeOutDialogAnimation,
        sPreSwooshShadeOutAnimation, sMainWindow);
    sScreenAnimationManager->setObjectName(QStringLiteral("ScreenAnimationManager"));
}

void ScreenBuilder::createTopLevelConnections()
{
    // With any state missing the machine gets no initial state or transitions.
    if (!sSelectLanguageState || !sEulaState || !sAdminNeededState || !sSwooshScreensState ||
        !sFinalTopState) {
        return;
    }
    sScreenStateMachine->setInitialState(sSelectLanguageState);
    // Quitting from the menu ends the screen machine from any top-level state.
    for (QState *state : std::initializer_list<QState *>{sSelectLanguageState, sEulaState, sAdminNeededState,
                                                         sSwooshScreensState}) {
        addTransition(state, sMainWindow, &MainWindow::sigExitTilso, sFinalTopState);
    }
    addTransition(sSelectLanguageState, sSelectLanguageWidget, &SelectLanguage::languageSelected,
                  sAdminNeededState);
    addTransition(sSelectLanguageState, sSelectLanguageWidget, &SelectLanguage::cancelLanguageSelection,
                  sFinalTopState);
    // The admin state's own signal moves on to the licence.
    addTransition(sAdminNeededState, sAdminNeededState, &AdminNeededState::next, sEulaState);
    addTransition(sAdminNeededState, sAdminNeededWidget, &AdminNeededWidget::quitProgram, sFinalTopState);
    addTransition(sEulaState, sEulaWidget, &EulaWidget::acceptEula, sSwooshState);
    addTransition(sEulaState, sEulaWidget, &EulaWidget::previous, sSelectLanguageState);

    // The cast lets the braced list hold one element type, WidgetState pointers.
    for (WidgetState *state : {static_cast<WidgetState *>(sSelectLanguageState), sEulaState,
                               static_cast<WidgetState *>(sAdminNeededState), sSwooshScreensState}) {
        // A state's showWidget raises its page in the main stack.
        QObject::connect(state, &WidgetState::showWidget, sMainWidgetStackedLayout,
                         &QStackedLayout::setCurrentWidget);
    }
    connectLifeCycle(sSelectLanguageState, sSelectLanguageWidget);
    connectLifeCycle(sEulaState, sEulaWidget);
    connectLifeCycle(sAdminNeededState, sAdminNeededWidget);
    // Menu items come on with the licence accepted and go off again on Back from network
    // selection.
    QObject::connect(sEulaWidget, &EulaWidget::acceptEula, sMainWindow, &MainWindow::enableMenuItems);
}

void ScreenBuilder::createSwooshConnections()
{
    if (!sSwooshState || !sSwooshEntryState || !sNetworkSetupState || !sManualNetworkSetupState ||
        !sAdvancedConfigFromNetSetupState || !sAdvancedConfigFromManualSetupState ||
        !sConfirmedConnectionState || !sConfirmedConnectionNoUpdateState || !sUpdateProgressMainState ||
        !sEchoState) {
        return;
    }
    // Back to the licence acts on the relay's second signal, after the dialog machine acted on the
    // first.
    addTransition(sSwooshState, sBackToLicenceRelay, &OrderedSignalRelay::second, sEulaState);
    addTransition(sSwooshState, sConfirmedConnectionWidget, &ConfirmedConnectionWidget::sigClose,
                  sFinalTopState);
    addTransition(sSwooshState, sConfirmedConnectionNoUpdateWidget,
                  &ConfirmedConnectionNoUpdateWidget::sigClose, sFinalTopState);
    // The screen machine hears a successful connection first, through the relay's first signal.
    addTransition(sSwooshState, sConnectionSuccessfulRelay, &OrderedSignalRelay::first,
                  sConfirmedConnectionState);
    // The time-out page's Close returns to the screen the connection attempt started from, which is left and
    // entered again.
    for (WidgetState *screen :
         {sNetworkSetupState, sManualNetworkSetupState, sAdvancedConfigFromNetSetupState,
          sAdvancedConfigFromManualSetupState, sConfirmedConnectionState, sConfirmedConnectionNoUpdateState,
          sUpdateProgressMainState, sEchoState}) {
        // All transitions leave sSwooshState and target one screen, but the guard lets only the
        // active screen's fire; with manual setup active, only its transition fires, leaving and
        // entering manual setup again.
        auto *back = new GuardedSignalTransition(
            sConnectionTimedOutWidget, &ConnectionTimedOutWidget::sigConnectionTimedOut,
            [screen] { return screen->active(); }, sSwooshState);
        back->setTargetState(screen);
    }
    // Each of the entry state's three outcomes leads to network selection.
    addTransition(sSwooshEntryState, sSwooshEntryState, &SwooshEntryState::zeroMerrivosSetup,
                  sNetworkSetupState);
    addTransition(sSwooshEntryState, sSwooshEntryState, &SwooshEntryState::usbFactoryDefaultConnected,
                  sNetworkSetupState);
    addTransition(sSwooshEntryState, sSwooshEntryState,
                  &SwooshEntryState::notFirstRunNorUsbFactoryDefaultConnected, sNetworkSetupState);

    // An update found while on a network screen moves to the setup-complete screen on the relay's
    // second signal.
    for (QState *screen : std::initializer_list<QState *>{sNetworkSetupState, sManualNetworkSetupState,
                                                          sAdvancedConfigFromNetSetupState,
                                                          sAdvancedConfigFromManualSetupState}) {
        addTransition(screen, sUpdateDetectedRelay, &OrderedSignalRelay::second, sConfirmedConnectionState);
    }
    addTransition(sNetworkSetupState, sMainWindow, &MainWindow::sigActivateAdvancedConfiguration,
                  sAdvancedConfigFromNetSetupState);
    addTransition(sNetworkSetupState, sNetworkSetupWidget, &NetworkSetupWidget::activateManualSetup,
                  sManualNetworkSetupState);
    addTransition(sManualNetworkSetupState, sMainWindow, &MainWindow::sigActivateAdvancedConfiguration,
                  sAdvancedConfigFromManualSetupState);
    addTransition(sManualNetworkSetupState, sManualNetworkSetupWidget, &ManualNetworkSetupWidget::cancel,
                  sNetworkSetupState);
    // Done returns to the screen advanced configuration was opened from, which is why it has two
    // states.
    addTransition(sAdvancedConfigFromNetSetupState, sAdvancedConfigurationWidget,
                  &AdvancedConfigurationWidget::done, sNetworkSetupState);
    addTransition(sAdvancedConfigFromManualSetupState, sAdvancedConfigurationWidget,
                  &AdvancedConfigurationWidget::done, sManualNetworkSetupState);
    addTransition(sConfirmedConnectionState, sConfirmedConnectionWidget,
                  &ConfirmedConnectionWidget::sigNextDevice, sNetworkSetupState);
    addTransition(sConfirmedConnectionState, sConfirmedConnectionWidget,
                  &ConfirmedConnectionWidget::sigCheckForUpdates, sUpdateProgressMainState);
    addTransition(sConfirmedConnectionNoUpdateState, sConfirmedConnectionNoUpdateWidget,
                  &ConfirmedConnectionNoUpdateWidget::sigNextDevice, sNetworkSetupState);
    // Each way out of the update screen by result page lands on the setup-complete screen without
    // the update button.
    addTransition(sUpdateProgressMainState, sUpdateSuccessfulWidget, &UpdateSuccessfulWidget::sigDone,
                  sConfirmedConnectionNoUpdateState);
    addTransition(sUpdateProgressMainState, sUpdateUnsuccessfulWidget, &UpdateUnsuccessfulWidget::sigCancel,
                  sConfirmedConnectionNoUpdateState);
    // A self transition: leaving and entering again runs the update screen's life cycle calls
    // anew.
    addTransition(sUpdateProgressMainState, sUpdateUnsuccessfulWidget, &UpdateUnsuccessfulWidget::sigTryAgain,
                  sUpdateProgressMainState);
    addTransition(sUpdateProgressMainState, sUpdateNotNeededWidget, &UpdateNotNeededWidget::sigDone,
                  sConfirmedConnectionNoUpdateState);
    // The update screen's own buttons, its way on when its page was closed by a device page.
    addTransition(sUpdateProgressMainState, sUpdateProgressMainWidget, &UpdateProgressMainWidget::sigClose,
                  sFinalTopState);
    addTransition(sUpdateProgressMainState, sUpdateProgressMainWidget,
                  &UpdateProgressMainWidget::sigNextDevice, sNetworkSetupState);

    // These states raise their page in the body stack; sSwooshEntryState has no page there.
    for (WidgetState *state :
         {sNetworkSetupState, sEchoState, sAdvancedConfigFromNetSetupState,
          sAdvancedConfigFromManualSetupState, sManualNetworkSetupState, sConfirmedConnectionState,
          sConfirmedConnectionNoUpdateState, sUpdateProgressMainState}) {
        QObject::connect(state, &WidgetState::showWidget, sSwooshBodyStack,
                         &QStackedLayout::setCurrentWidget);
    }
    connectLifeCycle(sNetworkSetupState, sNetworkSetupWidget);
    connectLifeCycle(sEchoState, sEchoWidget);
    connectLifeCycle(sAdvancedConfigFromNetSetupState, sAdvancedConfigurationWidget);
    connectLifeCycle(sAdvancedConfigFromManualSetupState, sAdvancedConfigurationWidget);
    connectLifeCycle(sManualNetworkSetupState, sManualNetworkSetupWidget);
    connectLifeCycle(sConfirmedConnectionState, sConfirmedConnectionWidget);
    connectLifeCycle(sConfirmedConnectionNoUpdateState, sConfirmedConnectionNoUpdateWidget);
    // The cast picks the template's Screen type, so the base class's stateEntered and stateExited
    // are what get connected.
    connectLifeCycle(sUpdateProgressMainState,
                     static_cast<ConfirmedConnectionWidget *>(sUpdateProgressMainWidget));
    QObject::connect(sNetworkSetupWidget, &NetworkSetupWidget::previous, sMainWindow,
                     &MainWindow::disableMenuItems);

    // Each return of the dialog machine to idle shows the update screen's page again when it is current, and
    // lets a current setup-complete screen switch error dialogs off again.
    QObject::connect(sDialogInactiveState, &QState::entered, sUpdateProgressMainState,
                     &WidgetState::showStateWidget);
    // Both setup-complete screens hear each idle entry; the existing comment above notes only a
    // current one acts.
    QObject::connect(sDialogInactiveState, &QState::entered, sConfirmedConnectionWidget,
                     &ConfirmedConnectionWidget::disableErrorDialogs);
    QObject::connect(sDialogInactiveState, &QState::entered, sConfirmedConnectionNoUpdateWidget,
                     &ConfirmedConnectionNoUpdateWidget::disableErrorDialogs);

    // The licence and the setup screens share one title on the swoosh widget.
    QObject::connect(sEulaWidget, &EulaWidget::updateScreenTitle, sSwooshWidget, &SwooshWidget::setTitle);
    QObject::connect(sNetworkSetupWidget, &NetworkSetupWidget::updateScreenTitle, sSwooshWidget,
                     &SwooshWidget::setTitle);
    QObject::connect(sManualNetworkSetupWidget, &ManualNetworkSetupWidget::updateScreenTitle, sSwooshWidget,
                     &SwooshWidget::setTitle);
    QObject::connect(sAdvancedConfigurationWidget, &AdvancedConfigurationWidget::updateScreenTitle,
                     sSwooshWidget, &SwooshWidget::setTitle);
    QObject::connect(sConfirmedConnectionWidget, &ConfirmedConnectionWidget::updateScreenTitle, sSwooshWidget,
                     &SwooshWidget::setTitle);
    QObject::connect(sConfirmedConnectionNoUpdateWidget,
                     &ConfirmedConnectionNoUpdateWidget::updateScreenTitle, sSwooshWidget,
                     &SwooshWidget::setTitle);
}

// A device change closes the current page to idle rather than going to the new page: idle then
// announces the speaker's state and opens the page that fits.
void ScreenBuilder::transitionOnNoUsbMerrivosConnectedSignal(QState *source, QAbstractAnimation *animation)
{
    // Both no-speaker signals close to idle, where the monitor tells them apart again.
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::noUsbMerrivosConnected,
                      sDialogInactiveState, animation);
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::noUsbMerrivosEverConnected,
                      sDialogInactiveState, animation);
}

void ScreenBuilder::transitionOnUsbMerrivoNeedsPowerSignal(QState *source, QAbstractAnimation *animation)
{
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::usbMerrivoNeedsPower,
                      sDialogInactiveState, animation);
}

void ScreenBuilder::transitionOnUsbMerrivoNeedsRebootSignal(QState *source, QAbstractAnimation *animation)
{
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::usbMerrivoNeedsReboot,
                      sDialogInactiveState, animation);
}

void ScreenBuilder::transitionOnManyUsbMerrivosConnectedSignal(QState *source, QAbstractAnimation *animation)
{
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::manyUsbMerrivosConnected,
                      sDialogInactiveState, animation);
}

void ScreenBuilder::transitionOnMerrivoHasBadBCOVersionSignal(QState *source, QAbstractAnimation *animation)
{
    addFadeTransition(source, sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::sigMerrivoHasBadBCOVersion,
                      sDialogInactiveState, animation);
}

// Low battery leaves by the idle set of transitions, but without the low-battery one, so it never
// targets itself.
void ScreenBuilder::transitionOutOfLowBatteryState(QState *source, QAbstractAnimation *animation)
{
    addIdleTransitions(source, animation, sDialogDeactivationAnimations, false);
}

// From idle with the opening and closing groups; from the low-battery page the caller passes the
// opening group.
void ScreenBuilder::addIdleTransitions(QState *source, QAbstractAnimation *openAnimation,
                                       QAbstractAnimation *closeAnimation, bool withLowBattery)
{
    UsbMerrivoStateMonitor *monitor = sUsbMerrivoStateMonitor;
    // Null when the widget has no manager; the fail-safe transition is then left out.
    NetworkSetupScreenManager *manager = sNetworkSetupWidget->getNetworkSetupScreenManager().data();
    // Captures by reference; it is used only within this call.
    const auto open = [&](auto *sender, auto signal, QAbstractState *target) {
        return addFadeTransition(source, sender, signal, target, openAnimation);
    };
    open(sNetworkSetupWidget, &NetworkSetupWidget::connectNetwork, sConnectionProgressState);
    open(sManualNetworkSetupWidget, &ManualNetworkSetupWidget::connectNetwork, sConnectionProgressState);
    open(sMainWindow, &MainWindow::sigActivateSystemInformation, sAboutState);
    open(monitor, &UsbMerrivoStateMonitor::noUsbMerrivosConnected, sNoUsbState);
    open(monitor, &UsbMerrivoStateMonitor::noUsbMerrivosEverConnected, sPlugInMerrivoState);
    open(monitor, &UsbMerrivoStateMonitor::manyUsbMerrivosConnected, sManyUsbConnectionsState);
    open(monitor, &UsbMerrivoStateMonitor::usbMerrivoNeedsPower, sNoPowerState);
    if (withLowBattery) {
        // Only the idle state hears low battery.
        open(sMerrivoNoPower, &MerrivoNoPower::merrivoLowBattery, sLowBatteryState);
    }
    open(monitor, &UsbMerrivoStateMonitor::usbMerrivoNeedsReboot, sMerrivoNeedsRebootState);
    // Either obsolete side opens the same protocol version page.
    open(sProtocolVersionMonitor, &ProtocolVersionMonitor::sigTilsoObsolete, sTilsoProtocolVersionState);
    open(sProtocolVersionMonitor, &ProtocolVersionMonitor::sigMerrivoObsolete, sTilsoProtocolVersionState);
    if (manager) {
        // The restart page opened by the fail-safe counts as lost contact, which holds it open.
        markNetworkSelectionLostContact(
            open(manager, &NetworkSetupScreenManager::sigFailSafeTimeout, sMerrivoNeedsRebootState));
    }
    // These three switch dialogs off with the closing group, any open page fading out.
    addFadeTransition(source, sBackToLicenceRelay, &OrderedSignalRelay::first, sDialogDisabledState,
                      closeAnimation);
    addFadeTransition(source, sConfirmedConnectionWidget, &ConfirmedConnectionWidget::sigDisableErrorDialogs,
                      sDialogDisabledState, closeAnimation);
    addFadeTransition(source, sConfirmedConnectionNoUpdateWidget,
                      &ConfirmedConnectionNoUpdateWidget::sigDisableErrorDialogs, sDialogDisabledState,
                      closeAnimation);
    open(sNetworkSetupWidget, &NetworkSetupWidget::busyFetchingData, sTilsoUiBusyState);
    // The dialog machine hears an update first and opens the update page.
    open(sUpdateDetectedRelay, &OrderedSignalRelay::first, sUpdateProgressState);
    // Any screen that cannot talk to the speaker opens the restart page.
    open(sAdvancedConfigurationWidget, &AdvancedConfigurationWidget::sigCantTalkToDevice,
         sMerrivoNeedsRebootState);
    open(sConfirmedConnectionWidget, &ConfirmedConnectionWidget::sigCantTalkToDevice,
         sMerrivoNeedsRebootState);
    open(sConfirmedConnectionNoUpdateWidget, &ConfirmedConnectionNoUpdateWidget::sigCantTalkToDevice,
         sMerrivoNeedsRebootState);
    open(sManualNetworkSetupWidget, &ManualNetworkSetupWidget::sigCantTalkToDevice, sMerrivoNeedsRebootState);
    open(sUpdateUnsuccessfulWidget, &UpdateUnsuccessfulWidget::sigCantTalkToDevice, sMerrivoNeedsRebootState);
    // Settings the speaker refused on network selection: the progress page never opened.
    open(sNetworkSetupWidget, &NetworkSetupWidget::sigWifiProfileRefused, sConnectionTimedOutState);
}

void ScreenBuilder::createDialogConnections()
{
    // Without these states no dialog transitions are added.
    if (!sDialogDisabledState || !sDriverInstallerTopState || !sMerrivoWithBadBCOVersionDiscoveredState) {
        return;
    }
    QAbstractAnimation *open = sDialogActivationAnimations;
    QAbstractAnimation *close = sDialogDeactivationAnimations;
    UsbMerrivoStateMonitor *monitor = sUsbMerrivoStateMonitor;
    NetworkSetupScreenManager *manager = sNetworkSetupWidget->getNetworkSetupScreenManager().data();
    // The four device signals, each closing the given page back to idle.
    const auto deviceFamily = [&](QState *source) {
        transitionOnNoUsbMerrivosConnectedSignal(source, close);
        transitionOnUsbMerrivoNeedsPowerSignal(source, close);
        transitionOnUsbMerrivoNeedsRebootSignal(source, close);
        transitionOnManyUsbMerrivosConnectedSignal(source, close);
    };

    // Idle.
    addIdleTransitions(sDialogInactiveState, open, close, true);

    // Error dialogs switched off.
    addFadeTransition(sDialogDisabledState, sEulaWidget, &EulaWidget::sigEnableErrorDialogs,
                      sDriverInstallerTopState, sPreSwooshDialogActivationAnimations);
    addFadeTransition(sDialogDisabledState, sMainWindow, &MainWindow::sigActivateSystemInformation,
                      sAboutState, open);
    // Plain transitions: nothing is open while dialogs are off, so there is nothing to fade.
    addTransition(sDialogDisabledState, sConfirmedConnectionWidget,
                  &ConfirmedConnectionWidget::sigEnableErrorDialogs, sDialogInactiveState);
    addTransition(sDialogDisabledState, sConfirmedConnectionNoUpdateWidget,
                  &ConfirmedConnectionNoUpdateWidget::sigEnableErrorDialogs, sDialogInactiveState);
    addTransition(sDialogDisabledState, sUpdateProgressMainWidget,
                  &UpdateProgressMainWidget::sigEnableErrorDialogs, sDialogInactiveState);
    addFadeTransition(sDialogDisabledState, sUpdateProgressMainWidget,
                      &UpdateProgressMainWidget::sigActivateUpdateProgress, sUpdateProgressState, open);

    // The driver installation group.
    addTransition(sDriverInstallerTopState, sDriverInstallerTopState, &DriverInstallerTopState::finished,
                  sDialogInactiveState);

    // Connection progress and time-out.
    deviceFamily(sConnectionProgressState);
    addFadeTransition(sConnectionProgressState, sConnectionProgressWidget,
                      &ConnectionProgressWidget::sigConnectionCancelled, sDialogInactiveState, close);
    // The screen machine has already moved on by the relay's first signal; here the progress page
    // closes.
    addFadeTransition(sConnectionProgressState, sConnectionSuccessfulRelay, &OrderedSignalRelay::second,
                      sDialogInactiveState, close);
    // A failed connection switches the page to the time-out page, playing the opening group again.
    addFadeTransition(sConnectionProgressState, sConnectionProgressWidget,
                      &ConnectionProgressWidget::sigConnectionFailed, sConnectionTimedOutState, open);
    addFadeTransition(sConnectionProgressState, sUpdateProgressMainWidget,
                      &UpdateProgressMainWidget::sigActivateUpdateProgress, sUpdateProgressState, open);
    // Settings the speaker refused on manual entry, which opened the progress page at Connect.
    addFadeTransition(sConnectionProgressState, sManualNetworkSetupWidget,
                      &ManualNetworkSetupWidget::sigWifiProfileRefused, sConnectionTimedOutState, open);
    deviceFamily(sConnectionTimedOutState);
    // Close on the time-out page closes it; the screen machine hears the same signal and enters
    // its screen again.
    addFadeTransition(sConnectionTimedOutState, sConnectionTimedOutWidget,
                      &ConnectionTimedOutWidget::sigConnectionTimedOut, sDialogInactiveState, close);

    // Device pages. Two speakers plugged in replace any device page with the several-speakers page.
    addFadeTransition(sNoUsbState, monitor, &UsbMerrivoStateMonitor::oneUsbMerrivoConnected,
                      sDialogInactiveState, close);
    transitionOnManyUsbMerrivosConnectedSignal(sNoUsbState, close);
    addFadeTransition(sPlugInMerrivoState, monitor, &UsbMerrivoStateMonitor::oneUsbMerrivoConnected,
                      sDialogInactiveState, close);
    transitionOnManyUsbMerrivosConnectedSignal(sPlugInMerrivoState, close);
    // The no-power page closes on unplug, a restart need, power back, or two speakers.
    transitionOnNoUsbMerrivosConnectedSignal(sNoPowerState, close);
    transitionOnUsbMerrivoNeedsRebootSignal(sNoPowerState, close);
    addFadeTransition(sNoPowerState, monitor, &UsbMerrivoStateMonitor::usbMerrivoHasPower,
                      sDialogInactiveState, close);
    transitionOnManyUsbMerrivosConnectedSignal(sNoPowerState, close);
    // The low-battery page opens other pages with the opening group.
    transitionOutOfLowBatteryState(sLowBatteryState, open);
    addFadeTransition(sLowBatteryState, sMerrivoNoPower, &MerrivoNoPower::merrivoOkBattery,
                      sDialogInactiveState, close);
    transitionOnNoUsbMerrivosConnectedSignal(sMerrivoNeedsRebootState, close);
    transitionOnUsbMerrivoNeedsPowerSignal(sMerrivoNeedsRebootState, close);
    transitionOnManyUsbMerrivosConnectedSignal(sMerrivoNeedsRebootState, close);
    // The link reports no restart again after each of its probes, which every request's time-out starts,
    // while the speaker may still not get its network list through: the page of network selection's lost
    // contact stays until the speaker is unplugged (as it asks) or another device page replaces it.
    addFadeTransition(sMerrivoNeedsRebootState, monitor, &UsbMerrivoStateMonitor::usbMerrivoDoesntNeedReboot,
                      sDialogInactiveState, close)
        ->setGuard([] { return !sNetworkSelectionLostContact; });
    // Any leave of the restart page clears the lost-contact mark, so the next opening starts
    // unmarked.
    QObject::connect(sMerrivoNeedsRebootState, &QState::exited, sMerrivoNeedsRebootState,
                     [] { sNetworkSelectionLostContact = false; });
    transitionOnNoUsbMerrivosConnectedSignal(sManyUsbConnectionsState, close);
    addFadeTransition(sManyUsbConnectionsState, monitor, &UsbMerrivoStateMonitor::oneUsbMerrivoConnected,
                      sDialogInactiveState, close);

    // The update pages; a power loss switches straight to the no-power page.
    for (QState *page : std::initializer_list<QState *>{sUpdateProgressState, sUpdateSuccessfulState,
                                                        sUpdateUnsuccessfulState}) {
        // No fade group: the dialog stays open and only its page changes.
        addTransition(page, monitor, &UsbMerrivoStateMonitor::usbMerrivoNeedsPower, sNoPowerState);
    }
    // Each update outcome switches pages by playing the opening group again.
    addFadeTransition(sUpdateProgressState, sUpdateProgressWidget, &UpdateProgressWidget::sigUpdateDone,
                      sUpdateSuccessfulState, open);
    addFadeTransition(sUpdateProgressState, sUpdateProgressWidget, &UpdateProgressWidget::sigUpdateFailed,
                      sUpdateUnsuccessfulState, open);
    addFadeTransition(sUpdateProgressState, sUpdateProgressWidget, &UpdateProgressWidget::sigNoUpdateFound,
                      sUpdateNotNeededState, open);
    addFadeTransition(sUpdateProgressState, sUpdateProgressWidget, &UpdateProgressWidget::sigOperationFailed,
                      sMerrivoNeedsRebootState, open);
    addFadeTransition(sUpdateSuccessfulState, sUpdateSuccessfulWidget, &UpdateSuccessfulWidget::sigDone,
                      sDialogInactiveState, close);
    // The update screen can start another update from the success or not-needed page.
    addFadeTransition(sUpdateSuccessfulState, sUpdateProgressMainWidget,
                      &UpdateProgressMainWidget::sigActivateUpdateProgress, sUpdateProgressState, open);
    addFadeTransition(sUpdateUnsuccessfulState, sUpdateUnsuccessfulWidget,
                      &UpdateUnsuccessfulWidget::sigTryAgain, sUpdateProgressState, open);
    addFadeTransition(sUpdateUnsuccessfulState, sUpdateUnsuccessfulWidget,
                      &UpdateUnsuccessfulWidget::sigCancel, sDialogInactiveState, close);
    addFadeTransition(sUpdateUnsuccessfulState, sUpdateUnsuccessfulWidget,
                      &UpdateUnsuccessfulWidget::sigCantTalkToDevice, sMerrivoNeedsRebootState, open);
    addFadeTransition(sUpdateNotNeededState, sUpdateNotNeededWidget, &UpdateNotNeededWidget::sigDone,
                      sDialogInactiveState, close);
    addFadeTransition(sUpdateNotNeededState, sUpdateProgressMainWidget,
                      &UpdateProgressMainWidget::sigActivateUpdateProgress, sUpdateProgressState, open);
    // Adds the idle transitions that open a result page kept while its page was away.
    connectKeptUpdateOutcome(open);

    // Busy, system information and protocol version pages.
    deviceFamily(sTilsoUiBusyState);
    if (manager) {
        // The busy page is replaced by the restart page when network selection's fail-safe fires,
        // marked as lost contact.
        markNetworkSelectionLostContact(addFadeTransition(sTilsoUiBusyState, manager,
                                                          &NetworkSetupScreenManager::sigFailSafeTimeout,
                                                          sMerrivoNeedsRebootState, open));
    }
    addFadeTransition(sTilsoUiBusyState, sTilsoUiBusyWidget, &TilsoUiBusyWidget::sigHideTilsoUiBusyWidget,
                      sDialogInactiveState, close);
    // The busy page closes when network selection is left, the source being the screen machine's
    // own state.
    addFadeTransition(sTilsoUiBusyState, sNetworkSetupState, &QState::exited, sDialogInactiveState, close);
    deviceFamily(sAboutState);
    addFadeTransition(sAboutState, sAboutWidget, &AboutWidget::sigCloseAbout, sDialogInactiveState, close);
    deviceFamily(sTilsoProtocolVersionState);
    // A speaker with a bad BCO version replaces any of these pages; the update pages and device
    // pages without it keep their own transitions.
    for (QState *page : std::initializer_list<QState *>{
             sConnectionProgressState, sConnectionTimedOutState, sNoPowerState, sMerrivoNeedsRebootState,
             sTilsoUiBusyState, sAboutState, sTilsoProtocolVersionState}) {
        transitionOnMerrivoHasBadBCOVersionSignal(page, close);
    }
    // Quit from that page closes it and also ends the program through the connection further down.
    addFadeTransition(sMerrivoWithBadBCOVersionDiscoveredState, sMerrivoWithBadBCOVersionDiscovered,
                      &MerrivoWithBadBCOVersionDiscovered::sigQuitProgram, sDialogInactiveState, close);
    switchDialogsOffOnBack(close);

    // Plain connections.
    QObject::connect(sMainWindow, &MainWindow::sigRaiseActiveDialog, sDialogWidget,
                     &ModalDialog::raiseDialogWindow);
    QObject::connect(sMainWindow, &MainWindow::sigMainWindowMoved, sDialogWidget,
                     &ModalDialog::mainWindowMoved);
    // Signal-to-signal: driver installer quit or reboot requests end the screen machine through
    // sigExitTilso.
    QObject::connect(sDriverInstallerTopState, &DriverInstallerTopState::userRequestedQuitProgram,
                     sMainWindow, &MainWindow::sigExitTilso);
    QObject::connect(sDriverInstallerTopState, &DriverInstallerTopState::userRequestedReboot, sMainWindow,
                     &MainWindow::sigExitTilso);
    QObject::connect(sNetworkSetupWidget, &NetworkSetupWidget::cancelBusyFetchingData, sTilsoUiBusyWidget,
                     &TilsoUiBusyWidget::tilsoUiNotBusy);
    // The unsuccessful page fetches its failure data on each entry.
    QObject::connect(sUpdateUnsuccessfulState, &QState::entered, sUpdateUnsuccessfulWidget,
                     &UpdateUnsuccessfulWidget::fetchFailureData);
    QObject::connect(sMerrivoWithBadBCOVersionDiscovered, &MerrivoWithBadBCOVersionDiscovered::sigQuitProgram,
                     sMainWindow, &MainWindow::sigExitTilso);

    ScreenAnimationManager *animations = sScreenAnimationManager;
    // Each of the four groups reports its state changes and its end to the animation manager.
    QObject::connect(sPreSwooshDialogActivationAnimations, &QAbstractAnimation::stateChanged, animations,
                     &ScreenAnimationManager::preSwooshDialogActivationAnimationStateChanged);
    QObject::connect(sPreSwooshDialogActivationAnimations, &QAbstractAnimation::finished, animations,
                     &ScreenAnimationManager::preSwooshDialogActivationAnimationFinished);
    QObject::connect(sPreSwooshDialogDeactivationAnimations, &QAbstractAnimation::stateChanged, animations,
                     &ScreenAnimationManager::preSwooshDialogDeactivationAnimationStateChanged);
    QObject::connect(sPreSwooshDialogDeactivationAnimations, &QAbstractAnimation::finished, animations,
                     &ScreenAnimationManager::preSwooshDialogDeactivationAnimationFinished);
    QObject::connect(sDialogActivationAnimations, &QAbstractAnimation::stateChanged, animations,
                     &ScreenAnimationManager::dialogActivationAnimationStateChanged);
    QObject::connect(sDialogActivationAnimations, &QAbstractAnimation::finished, animations,
                     &ScreenAnimationManager::dialogActivationAnimationFinished);
    QObject::connect(sDialogDeactivationAnimations, &QAbstractAnimation::stateChanged, animations,
                     &ScreenAnimationManager::dialogDeactivationAnimationStateChanged);
    QObject::connect(sDialogDeactivationAnimations, &QAbstractAnimation::finished, animations,
                     &ScreenAnimationManager::dialogDeactivationAnimationFinished);
    // Connected after the manager's slot, so the manager handles a finished closing fade before
    // the dialog is dismissed.
    QObject::connect(sDialogDeactivationAnimations, &QAbstractAnimation::finished, sDialogWidget,
                     &ModalDialog::dismissDialog);
    QObject::connect(sPreSwooshDialogDeactivationAnimations, &QAbstractAnimation::finished, sDialogWidget,
                     &ModalDialog::dismissDialog);

    // While a blocking page is open the screens of the main window drop their key handling. Its closing
    // resumes the setup screens with what was typed; starting over is for a screen's entry and a new speaker.
    for (QState *blocking : std::initializer_list<QState *>{
             sNoUsbState, sPlugInMerrivoState, sNoPowerState, sLowBatteryState, sMerrivoNeedsRebootState,
             sManyUsbConnectionsState, sUpdateProgressState, sUpdateSuccessfulState, sUpdateUnsuccessfulState,
             sUpdateNotNeededState, sMerrivoWithBadBCOVersionDiscoveredState}) {
        // Network screens resume with what was typed; the other screens below are activated again.
        connectBlockingState(blocking, sNetworkSetupWidget, &NetworkSetupWidget::resumeWidget);
        connectBlockingState(blocking, sManualNetworkSetupWidget, &ManualNetworkSetupWidget::resumeWidget);
        connectBlockingState(blocking, sAdvancedConfigurationWidget,
                             &AdvancedConfigurationWidget::resumeWidget);
        connectBlockingState(blocking, sEchoWidget, &EchoWidget::activateWidget);
        connectBlockingState(blocking, sEulaWidget, &EulaWidget::activateWidget);
        connectBlockingState(blocking, sSelectLanguageWidget, &SelectLanguage::activateWidget);
        connectBlockingState(blocking, sConfirmedConnectionWidget,
                             &ConfirmedConnectionWidget::activateWidget);
        connectBlockingState(blocking, sConfirmedConnectionNoUpdateWidget,
                             &ConfirmedConnectionNoUpdateWidget::activateWidget);
    }

    // Each entry into the idle state announces the speaker's state first, so that a device page it opens
    // wins; then network selection, if it still waits for its list, asks for the busy page again.
    auto *idleRelay = new OrderedSignalRelay(QStringLiteral("IdleAnnouncementRelay"), sMainWindow);
    // The idle state's announcement goes through the relay so that its two listeners run in order.
    QObject::connect(sDialogInactiveState, &NoDialogState::updateConnectionState, idleRelay,
                     &OrderedSignalRelay::relay);
    QObject::connect(idleRelay, &OrderedSignalRelay::first, monitor,
                     &UsbMerrivoStateMonitor::updateConnectionState);
    QObject::connect(idleRelay, &OrderedSignalRelay::first, sProtocolVersionMonitor,
                     &ProtocolVersionMonitor::checkProtocolVersion);
    QObject::connect(idleRelay, &OrderedSignalRelay::second, sNetworkSetupWidget,
                     &NetworkSetupWidget::repeatBusyRequest);
    // Idle asks the dialog window itself to go off or come on.
    QObject::connect(sDialogInactiveState, &NoDialogState::deactivateDialog, sDialogWidget,
                     &ModalDialog::deactivate);
    QObject::connect(sDialogInactiveState, &NoDialogState::activateDialog, sDialogWidget,
                     &ModalDialog::activate);
    QObject::connect(sDriverInstallerTopState, &DriverInstallerTopState::activateDialog, sDialogWidget,
                     &ModalDialog::activate);
    for (DialogState *state : std::initializer_list<DialogState *>{
             sConnectionProgressState, sConnectionTimedOutState, sAboutState, sNoUsbState,
             sPlugInMerrivoState, sManyUsbConnectionsState, sNoPowerState, sLowBatteryState,
             sMerrivoNeedsRebootState, sUpdateProgressState, sUpdateSuccessfulState, sUpdateUnsuccessfulState,
             sUpdateNotNeededState, static_cast<DialogState *>(sMerrivoNotReadyState),
             static_cast<DialogState *>(sTilsoUiBusyState), sTilsoProtocolVersionState,
             sMerrivoWithBadBCOVersionDiscoveredState}) {
        // Every page state can activate the dialog window; all but the not-ready state switch the
        // stack to their page.
        QObject::connect(state, &DialogState::activateDialog, sDialogWidget, &ModalDialog::activate);
        if (state != sMerrivoNotReadyState) {
            QObject::connect(state, &DialogState::showWidget, sDialogStack,
                             &QStackedWidget::setCurrentWidget);
        }
    }
    // The progress pages get enter and leave calls; the About page gets set and clear calls.
    connectLifeCycle(sConnectionProgressState, sConnectionProgressWidget);
    connectLifeCycle(sUpdateProgressState, sUpdateProgressWidget);
    QObject::connect(sAboutState, &QState::entered, sAboutWidget, &AboutWidget::setActive);
    QObject::connect(sAboutState, &QState::exited, sAboutWidget, &AboutWidget::clearActive);
}

// The update pages and the low-battery page are missing from the list, so Back leaves them as they
// are.
void ScreenBuilder::switchDialogsOffOnBack(QAbstractAnimation *close)
{
    // Back from network selection closes any page that can stand over it, as it does from the idle state.
    for (QState *page : std::initializer_list<QState *>{
             sConnectionProgressState, sConnectionTimedOutState, sAboutState, sNoUsbState,
             sPlugInMerrivoState, sManyUsbConnectionsState, sNoPowerState, sMerrivoNeedsRebootState,
             sTilsoUiBusyState, sTilsoProtocolVersionState, sMerrivoWithBadBCOVersionDiscoveredState}) {
        // Each listed page closes with the closing group and dialogs go off, on the relay's first
        // signal.
        addFadeTransition(page, sBackToLicenceRelay, &OrderedSignalRelay::first, sDialogDisabledState, close);
    }
    // A page closed straight into this state leaves the dialog window as the idle state would.
    QObject::connect(sDialogDisabledState, &QState::entered, sDialogWidget, &ModalDialog::endActivation);
}

void ScreenBuilder::buildPelkBlackboard()
{
    // Skipped when dialog states were not made, as its transitions need them.
    if (!sDialogDisabledState) {
        return;
    }
    sPelkWidget = new PelkBlackboard(sMainWindow);
    sTilsoMessagesWidget = new TilsoMessagesWidget(sMainWindow);
    sPelkBlackboardShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), sMainWindow,
                                            nullptr, nullptr, Qt::WindowShortcut);
    sPelkBlackboardShortcut->setObjectName(QStringLiteral("PelkBlackboardShortcut"));
    // Application-wide, the shortcut works also while the dialog window has the focus.
    sPelkBlackboardShortcut->setContext(Qt::ApplicationShortcut);
    sPelkBlackboardShortcut->setEnabled(true);

    QObject::connect(sPelkBlackboardShortcut, &QShortcut::activated, sPelkWidget,
                     &PelkBlackboard::activatePelk);
    QObject::connect(sPelkWidget, &PelkBlackboard::showTilsoMessages, sTilsoMessagesWidget,
                     &TilsoMessagesWidget::activateTilsoMessages);
    // Messages logged by the program feed the messages window.
    QObject::connect(PelkMessageEmitter::emitter(), &PelkMessageEmitter::signalLogTilsoMessage,
                     sTilsoMessagesWidget, &TilsoMessagesWidget::addTilsoMessage);

    const PelkBlackboard *pelk = sPelkWidget;
    // Test transitions that jump between these screens; each listed screen gets one to every
    // target, itself included.
    for (QState *screen : std::initializer_list<QState *>{
             sNetworkSetupState, sEchoState, sAdvancedConfigFromNetSetupState, sManualNetworkSetupState,
             sSelectLanguageState, sEulaState, sConfirmedConnectionState, sConfirmedConnectionNoUpdateState,
             sAdminNeededState}) {
        addTransition(screen, pelk, &PelkBlackboard::showEcho, sEchoState);
        addTransition(screen, pelk, &PelkBlackboard::showNetworkSetup, sNetworkSetupState);
        addTransition(screen, pelk, &PelkBlackboard::showAdvancedConfiguration,
                      sAdvancedConfigFromNetSetupState);
        addTransition(screen, pelk, &PelkBlackboard::showManualSetup, sManualNetworkSetupState);
        addTransition(screen, pelk, &PelkBlackboard::showSelectLanguage, sSelectLanguageState);
        addTransition(screen, pelk, &PelkBlackboard::showEula, sEulaState);
        addTransition(screen, pelk, &PelkBlackboard::showConnectionConfirmed, sConfirmedConnectionState);
        addTransition(screen, pelk, &PelkBlackboard::showConnectionConfirmedNoUpdate,
                      sConfirmedConnectionNoUpdateState);
        addTransition(screen, pelk, &PelkBlackboard::showAdminNeeded, sAdminNeededState);
    }

    QAbstractAnimation *open = sDialogActivationAnimations;
    QAbstractAnimation *close = sDialogDeactivationAnimations;
    // Each dialog state, the idle and disabled states included, gets one test transition to every
    // target; one to itself leaves the page and opens it again.
    for (QState *dialog : std::initializer_list<QState *>{
             sDialogInactiveState, sDialogDisabledState, sConnectionProgressState, sConnectionTimedOutState,
             sNoUsbState, sPlugInMerrivoState, sManyUsbConnectionsState, sNoPowerState, sLowBatteryState,
             sMerrivoNeedsRebootState, sDriverInstallerTopState, sAboutState, sTilsoProtocolVersionState,
             sUpdateProgressState, sUpdateSuccessfulState, sUpdateUnsuccessfulState, sUpdateNotNeededState,
             sMerrivoWithBadBCOVersionDiscoveredState}) {
        // Test moves to idle or off use the closing group; the others use the opening group.
        addFadeTransition(dialog, pelk, &PelkBlackboard::showNoDialog, sDialogInactiveState, close);
        addFadeTransition(dialog, pelk, &PelkBlackboard::disableDialogs, sDialogDisabledState, close);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showConnectionProgress, sConnectionProgressState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showConnectionTimedOut, sConnectionTimedOutState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showNoUsbConnection, sNoUsbState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showPlugInMerrivo, sPlugInMerrivoState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showManyUsbConnections, sManyUsbConnectionsState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showMerrivoNoPower, sNoPowerState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showMerrivoNeedsReboot, sMerrivoNeedsRebootState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showInstallerDialogs, sDriverInstallerTopState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showSystemInformation, sAboutState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showProtocolVersionError, sTilsoProtocolVersionState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showUpdateProgress, sUpdateProgressState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showUpdateSuccessful, sUpdateSuccessfulState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showUpdateUnsuccessful, sUpdateUnsuccessfulState,
                          open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showUpdateNotNeeded, sUpdateNotNeededState, open);
        addFadeTransition(dialog, pelk, &PelkBlackboard::showMerrivoWithBadBCOVersionDiscovered,
                          sMerrivoWithBadBCOVersionDiscoveredState, open);
    }

    // Forwards the blackboard's test commands to the progress page and the driver installer.
    QObject::connect(sPelkWidget, &PelkBlackboard::disableConnectionToDevice, sConnectionProgressWidget,
                     &ConnectionProgressWidget::disableConnectionToDevice);
    QObject::connect(sPelkWidget, &PelkBlackboard::showInstallingDriver, sDriverInstallerTopState,
                     &DriverInstallerTopState::forceInstallingDriverState);
    QObject::connect(sPelkWidget, &PelkBlackboard::showDriverInstalledNeedReboot, sDriverInstallerTopState,
                     &DriverInstallerTopState::forceDriverInstalledNeedRebootWidget);
    QObject::connect(sPelkWidget, &PelkBlackboard::showDriverInstallationFailed, sDriverInstallerTopState,
                     &DriverInstallerTopState::forceDriverInstallationFailedState);
    // Dialogs are turned back on only from the disabled state, without a fade.
    addTransition(sDialogDisabledState, pelk, &PelkBlackboard::enableDialogs, sDialogInactiveState);
}

void ScreenBuilder::activateScreens()
{
    // Without a main window, as before the build, nothing is activated.
    if (!sMainWindow) {
        return;
    }
    sMainWindow->activate();
    // Each top-level state shows its widget; the null check skips a state never made.
    for (WidgetState *state : {static_cast<WidgetState *>(sSelectLanguageState), sEulaState,
                               static_cast<WidgetState *>(sAdminNeededState), sSwooshScreensState}) {
        if (state) {
            state->showStateWidget();
        }
    }
}

void ScreenBuilder::destroyScreens()
{
    // Each group is stopped before the window that owns the groups and their targets is deleted.
    stopGroup(sDialogActivationAnimations);
    stopGroup(sDialogDeactivationAnimations);
    stopGroup(sPreSwooshDialogActivationAnimations);
    stopGroup(sPreSwooshDialogDeactivationAnimations);
    // Deleting the main window also deletes its children, the dialog machine and fade groups among
    // them.
    delete sMainWindow;
    sMainWindow = nullptr;
    // The screen machine has no parent and is deleted apart.
    delete sScreenStateMachine;
    sScreenStateMachine = nullptr;
    // Drops this file's reference to the update controller.
    sUpdateDeviceController.reset();
}

void ScreenBuilder::setMerrivoManager(MerrivoManager *manager)
{
    // A null manager is logged and nothing is connected.
    if (!manager) {
        qCritical() << "ScreenBuilder::setMerrivoManager - mMerrivoManager is null!";
        return;
    }
    // Each connection is made only when its target exists, so a call before buildScreens connects
    // nothing.
    if (sPelkWidget) {
        QObject::connect(sPelkWidget, &PelkBlackboard::sigNewProxyTimeout, manager,
                         &MerrivoManager::setProxyTimeout);
    }
    if (sConfirmedConnectionWidget) {
        QObject::connect(manager, &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso,
                         sConfirmedConnectionWidget,
                         &ConfirmedConnectionWidget::disableCheckForUpdatesButton);
    }
    if (sUsbMerrivoStateMonitor) {
        QObject::connect(manager, &MerrivoManager::sigDisableMerrivoSoftwareUpdateFromTilso,
                         sUsbMerrivoStateMonitor, &UsbMerrivoStateMonitor::setBadBCOVersionState);
    }
}

bool ScreenBuilder::buildShutdownSequence(QSharedPointer<ByeModel> model)
{
    if (!model) {
        qCritical() << "ScreenBuilder::buildShutdownSequence called with null ByeModel.";
        return false;
    }
    if (!sScreenStateMachine) {
        return false;
    }
    // The screen machine finishes on entering its final state; the goodbye then runs and its end
    // quits the application.
    QObject::connect(sScreenStateMachine, &QStateMachine::finished, model.data(), &ByeModel::sendBye);
    QObject::connect(model.data(), &ByeModel::byeDone, QCoreApplication::instance(), &QCoreApplication::quit);
    // Only a goodbye that will end the application holds the main window's close requests back.
    if (sMainWindow) {
        QObject::connect(sScreenStateMachine, &QStateMachine::finished, sMainWindow,
                         &MainWindow::goodbyeStarted);
    }
    return true;
}

// The getters return the file-scope pointers, null before buildScreens has made them.
MainWindow *ScreenBuilder::getMainWindow()
{
    return sMainWindow;
}

ModalDialog *ScreenBuilder::getDialogWindow()
{
    return sDialogWidget;
}

SwooshWidget *ScreenBuilder::getSwooshWidget()
{
    // Null when the swoosh widget was deleted, as the QPointer clears itself.
    return sSwooshWidget.data();
}

EchoWidget *ScreenBuilder::getEchoWidget()
{
    return sEchoWidget;
}

NetworkSetupWidget *ScreenBuilder::getNetworkSetupWidget()
{
    return sNetworkSetupWidget;
}

ManualNetworkSetupWidget *ScreenBuilder::getManualNetworkSetupWidget()
{
    return sManualNetworkSetupWidget;
}

AdvancedConfigurationWidget *ScreenBuilder::getAdvancedConfigurationWidget()
{
    return sAdvancedConfigurationWidget;
}

ConnectionProgressWidget *ScreenBuilder::getConnectionProgressWidget()
{
    return sConnectionProgressWidget;
}

ConfirmedConnectionWidget *ScreenBuilder::getConfirmedConnectionWidget()
{
    return sConfirmedConnectionWidget;
}

ConfirmedConnectionNoUpdateWidget *ScreenBuilder::getConfirmedConnectionNoUpdateWidget()
{
    return sConfirmedConnectionNoUpdateWidget;
}

UpdateProgressWidget *ScreenBuilder::getUpdateProgressWidget()
{
    return sUpdateProgressWidget;
}

UpdateUnsuccessfulWidget *ScreenBuilder::getUpdateUnsuccessfulWidget()
{
    return sUpdateUnsuccessfulWidget;
}

AboutWidget *ScreenBuilder::getAboutWidget()
{
    return sAboutWidget;
}

MerrivoNoPower *ScreenBuilder::getMerrivoNoPower()
{
    return sMerrivoNoPower;
}

UsbMerrivoStateMonitor *ScreenBuilder::getUsbMerrivoStateMonitor()
{
    return sUsbMerrivoStateMonitor;
}

ProtocolVersionMonitor *ScreenBuilder::getProtocolVersionMonitor()
{
    return sProtocolVersionMonitor;
}

QStateMachine *ScreenBuilder::getScreenStateMachine()
{
    return sScreenStateMachine;
}

QStateMachine *ScreenBuilder::getDialogStateMachine()
{
    return sDialogStateMachine;
}

void ScreenBuilder::setSwooshWidgetForTesting(SwooshWidget *swooshWidget)
{
    // Replaces the swoosh widget that getSwooshWidget returns; the widget tree built earlier is
    // left unchanged.
    sSwooshWidget = swooshWidget;
}
