#ifndef SCREENBUILDER_H
#define SCREENBUILDER_H

#include <QSharedPointer>

class AboutWidget;
class AdvancedConfigurationWidget;
class ByeModel;
class ConfirmedConnectionNoUpdateWidget;
class ConfirmedConnectionWidget;
class ConnectionProgressWidget;
class EchoWidget;
class MainWindow;
class ManualNetworkSetupWidget;
class MerrivoManager;
class MerrivoNoPower;
class ModalDialog;
class NetworkSetupWidget;
class ProtocolVersionMonitor;
class QAbstractAnimation;
class QState;
class QStateMachine;
class SwooshWidget;
class UpdateProgressWidget;
class UpdateUnsuccessfulWidget;
class UsbMerrivoStateMonitor;

// Builds the visible application: the main window sized and placed on the desktop, the tree of stacked pages
// that holds every screen, the dialog window with its pages, the two state machines (screens and dialogs)
// with their fades, the monitors the dialog machine listens to, and the hidden test blackboard. Every object
// it creates is kept in a file-level pointer; the getters return null before the build. Built once per
// process.
class ScreenBuilder
{
public:
    ScreenBuilder() = delete;

    // Builds and sizes everything, starts both machines and shows the main window; false if the build threw.
    // A second call is fatal.
    static bool buildScreens();
    // Fades the main window in and shows the current screen again.
    static void activateScreens();
    // Stops the dialog fades, deletes the main window with every widget, then the screen machine.
    static void destroyScreens();
    // Connects the speaker registry to the test blackboard, the setup-complete screen and the USB monitor.
    static void setMerrivoManager(MerrivoManager *manager);
    // The end of the screen machine says goodbye to the speaker; the goodbye's end quits the event loop.
    // True when connected (the screen flow can then end the application).
    static bool buildShutdownSequence(QSharedPointer<ByeModel> model);

    static MainWindow *getMainWindow();
    static ModalDialog *getDialogWindow();
    static SwooshWidget *getSwooshWidget();
    static EchoWidget *getEchoWidget();
    static NetworkSetupWidget *getNetworkSetupWidget();
    static ManualNetworkSetupWidget *getManualNetworkSetupWidget();
    static AdvancedConfigurationWidget *getAdvancedConfigurationWidget();
    static ConnectionProgressWidget *getConnectionProgressWidget();
    static ConfirmedConnectionWidget *getConfirmedConnectionWidget();
    static ConfirmedConnectionNoUpdateWidget *getConfirmedConnectionNoUpdateWidget();
    static UpdateProgressWidget *getUpdateProgressWidget();
    static UpdateUnsuccessfulWidget *getUpdateUnsuccessfulWidget();
    static AboutWidget *getAboutWidget();
    static MerrivoNoPower *getMerrivoNoPower();
    static UsbMerrivoStateMonitor *getUsbMerrivoStateMonitor();
    static ProtocolVersionMonitor *getProtocolVersionMonitor();
    static QStateMachine *getScreenStateMachine();
    static QStateMachine *getDialogStateMachine();

    // Lets tests stand a frame of their own in for the built one (null clears it).
    static void setSwooshWidgetForTesting(SwooshWidget *swooshWidget);

private:
    static void sizeMainWindow();
    static void createTopLevelWidgets();
    static void createSwooshWidgets();
    static void createDialogWidgets();
    static void createTopLevelStates();
    static void createSwooshStates();
    static void createDialogStates();
    static void createScreenAnimationManager();
    static void createTopLevelConnections();
    static void createSwooshConnections();
    static void createDialogConnections();
    static void buildPelkBlackboard();
    // Drops the accessible objects cached while the widgets were built, so that each gets its own.
    static void dropCachedAccessibility();

    static void transitionOnNoUsbMerrivosConnectedSignal(QState *source, QAbstractAnimation *animation);
    static void transitionOnUsbMerrivoNeedsPowerSignal(QState *source, QAbstractAnimation *animation);
    static void transitionOnUsbMerrivoNeedsRebootSignal(QState *source, QAbstractAnimation *animation);
    static void transitionOnManyUsbMerrivosConnectedSignal(QState *source, QAbstractAnimation *animation);
    static void transitionOnMerrivoHasBadBCOVersionSignal(QState *source, QAbstractAnimation *animation);
    // Gives the low-battery state the idle state's outgoing transitions.
    static void transitionOutOfLowBatteryState(QState *source, QAbstractAnimation *animation);
    // The idle state's outgoing transitions, each with openAnimation, the moves that switch error dialogs
    // off with closeAnimation; the low-battery state gets them too, but for its own low-battery signal.
    static void addIdleTransitions(QState *source, QAbstractAnimation *openAnimation,
                                   QAbstractAnimation *closeAnimation, bool withLowBattery);
    // Back from network selection switches error dialogs off whichever page is open.
    static void switchDialogsOffOnBack(QAbstractAnimation *close);
};

#endif // SCREENBUILDER_H
