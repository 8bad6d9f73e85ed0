/*
 * Builds the application in a fixed order inside createTilso. Style sheets are read into the
 * shared sheet strings, then the model builder and the static ScreenBuilder build models and
 * screens, and the IoBuilder makes the speaker link objects. Views are then wired to models, the
 * IoBuilder's MerrivoManager is handed to both builders, and I/O starts last. Each stage first
 * passes through step() or reportingStep(), the test seam set by setFailingStepForTesting, which
 * can make one chosen stage throw or report failure. Any failure ends in buildFailed, which makes
 * the event loop exit with 1, while success emits sigTilsoInitialized; runTilso and destroyTilso
 * later activate and tear down what was built.
 */
#include "TilsoBuilder.h"

#include "AboutScreenManager.h"
#include "AboutWidget.h"
#include "AdvancedConfigurationWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "ConnectionProgressWidget.h"
#include "DeviceNameModel.h"
#include "EchoModel.h"
#include "EchoWidget.h"
#include "IpAddressModel.h"
#include "MacAddressModel.h"
#include "MainWindow.h"
#include "ManualNetworkSetupWidget.h"
#include "MerrivoManager.h"
#include "MerrivoNoPower.h"
#include "MerrivoStatusModel.h"
#include "ModalDialog.h"
#include "NetSetupModel.h"
#include "NetworkSetupScreenManager.h"
#include "NetworkSetupWidget.h"
#include "ProductIdModel.h"
#include "ProtocolVersionModel.h"
#include "ProtocolVersionMonitor.h"
#include "ResourceFileNames.h"
#include "RssiModel.h"
#include "ScreenBuilder.h"
#include "SerialNumberModel.h"
#include "SoftwareVersionModel.h"
#include "SsidListModel.h"
#include "SsidModel.h"
#include "StyleSheets.h"
#include "UpdateProgressWidget.h"
#include "UpdateUnsuccessfulWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QStateMachine>

#include <stdexcept>

// A null ioBuilder is replaced by a default IoBuilder, so mIoBuilder is never null afterwards and
// every later method dereferences it without a check.
TilsoBuilder::TilsoBuilder(std::unique_ptr<IoBuilder> ioBuilder)
    : mIoBuilder(ioBuilder ? std::move(ioBuilder) : std::make_unique<IoBuilder>())
{
}

TilsoBuilder::~TilsoBuilder() = default;

void TilsoBuilder::setActivationWindowHandler(std::function<void(QWidget *)> handler)
{
    mActivationWindowHandler = std::move(handler);
}

void TilsoBuilder::setFailingStepForTesting(BuildStep step, StepFailure how)
{
    mFailingStep = step;
    mStepFailure = how;
}

void TilsoBuilder::step(BuildStep step)
{
    // Only the step picked by setFailingStepForTesting throws, and only in STEP_THROWS mode; with
    // the default NO_STEP no real step ever matches.
    if (step == mFailingStep && mStepFailure == STEP_THROWS) {
        throw std::runtime_error("build step failed on request");
    }
}

bool TilsoBuilder::reportingStep(BuildStep step, const std::function<bool()> &build)
{
    // step() runs first, so a STEP_THROWS failure throws before build runs; in
    // STEP_REPORTS_FAILURE mode the builder is skipped and false comes back instead.
    this->step(step);
    if (step == mFailingStep && mStepFailure == STEP_REPORTS_FAILURE) {
        return false;
    }
    return build();
}

bool TilsoBuilder::buildFailed(const char *reason)
{
    qCritical() << "TilsoBuilder::createTilso failed:" << reason;
    // The exit takes effect once control returns to the event loop, which then returns 1; the
    // false returned here becomes createTilso's result.
    QCoreApplication::exit(1);
    return false;
}

bool TilsoBuilder::createTilso()
{
    try {
        // The sheets are read before the models and screens are built.
        step(READ_STYLE_SHEETS);
        readStyleSheets();
        // Without all the models or all the screens nothing later can be wired: the build ends here.
        if (!reportingStep(BUILD_MODELS, [this] { return mModelBuilder.buildModels(); })) {
            return buildFailed("the models could not be built");
        }
        if (!reportingStep(BUILD_SCREENS, [] { return ScreenBuilder::buildScreens(); })) {
            return buildFailed("the screens could not be built");
        }
        // The handler gets the main window as soon as the screens exist, before any I/O object is
        // built.
        step(SET_ACTIVATION_WINDOW);
        if (mActivationWindowHandler) {
            mActivationWindowHandler(ScreenBuilder::getMainWindow());
        }
        step(BUILD_IO_OBJECTS);
        mIoBuilder->buildIoObjects();
        step(CONNECT_VIEWS_TO_MODELS);
        connectViewsToModels();
        // The registry reaches the builders only after connectViewsToModels, so any connections
        // they make from the manager come after the views' own; Qt calls the slots of one signal
        // in the order they were connected.
        step(HAND_OVER_REGISTRY);
        mModelBuilder.setMerrivoManager(mIoBuilder->getMerrivoManager());
        ScreenBuilder::setMerrivoManager(mIoBuilder->getMerrivoManager());
        step(CONNECT_USB_STATE_MONITOR);
        mIoBuilder->connectUsbMerrivoStateMonitor(ScreenBuilder::getUsbMerrivoStateMonitor());
        step(BUILD_SHUTDOWN_SEQUENCE);
        // sigShutdownStarted is relayed from the screen state machine's finished signal only when
        // buildShutdownSequence returns true; otherwise it is never emitted.
        if (ScreenBuilder::buildShutdownSequence(mModelBuilder.getByeModel())) {
            connect(ScreenBuilder::getScreenStateMachine(), &QStateMachine::finished, this,
                    &TilsoBuilder::sigShutdownStarted);
        }
        step(START_IO);
        // I/O starts only after everything that reacts to it has been wired.
        mIoBuilder->start();
    } catch (const std::exception &error) {
        return buildFailed(error.what());
    } catch (...) {
        return buildFailed("unexpected failure");
    }
    emit sigTilsoInitialized();
    return true;
}

void TilsoBuilder::runTilso()
{
    ScreenBuilder::activateScreens();
}

bool TilsoBuilder::destroyTilso()
{
    // The screens go first, then the I/O objects.
    ScreenBuilder::destroyScreens();
    mIoBuilder->destroyIoObjects();
    return true;
}

void TilsoBuilder::readStyleSheets()
{
    using namespace ResourceFileNames;
    using namespace StyleSheets;
    // Each entry binds a resource path to the StyleSheets string it fills by reference, so the
    // loop writes straight into those shared strings.
    const struct
    {
        const QString &path;
        QString &sheet;
    } sheets[] = {
        {TILSO_STYLESHEET_FILENAME, Tilso_StyleSheet},
        {INFOCUS_STYLESHEET_FILENAME, InFocus_Frame_StyleSheet},
        {NOFOCUS_STYLESHEET_FILENAME, NoFocus_Frame_StyleSheet},
        {FILLSCROLL_STYLESHEET_FILENAME, Fill_ScrollArea_StyleSheet},
        {CLEARSCROLL_STYLESHEET_FILENAME, Clear_ScrollArea_StyleSheet},
        {DARKEN_LINEDIT_STYLESHEET_FILENAME, Darken_LineEdit_StyleSheet},
        {LIGHTEN_LINEEDIT_STYLESHEET_FILENAME, Lighten_LineEdit_StyleSheet},
        {ENABLED_BUTTON_FRAME_STYLESHEET_FILENAME, Enabled_Button_Frame_StyleSheet},
        {DISABLED_BUTTON_FRAME_STYLESHEET_FILENAME, Disabled_Button_Frame_StyleSheet},
        {INFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME, InFocus_Button_Frame_StyleSheet},
        {NOFOCUS_BUTTON_FRAME_STYLESHEET_FILENAME, NoFocus_Button_Frame_StyleSheet},
        {INFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME, InFocus_Swoosh_Button_StyleSheet},
        {NOFOCUS_SWOOSH_BUTTON_STYLESHEET_FILENAME, NoFocus_Swoosh_Button_StyleSheet},
        {SET_DEFAULT_BUTTON_STYLESHEET_FILENAME, Set_Default_Button_StyleSheet},
        {CLEAR_DEFAULT_BUTTON_STYLESHEET_FILENAME, Clear_Default_Button_StyleSheet},
        {NS_COMBOBOX_FILENAME, NS_ComboBox},
    };
    for (const auto &entry : sheets) {
        QFile file(entry.path);
        // A file that cannot be opened is skipped without an error, and the remaining sheets are
        // still read.
        if (!file.open(QIODevice::ReadOnly)) {
            continue; // the sheet stays as it was
        }
        const QByteArray bytes = file.readAll();
        // The text is cut at the first NUL byte, if there is one: the bytes "a{}\0xyz" give the
        // sheet "a{}". Without a NUL the whole file is used, decoded as Latin-1.
        const int end = bytes.indexOf('\0');
        entry.sheet = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
    }
}

void TilsoBuilder::connectViewsToModels()
{
    // The getters return shared pointers, and their data() gives the raw object pointers that
    // connect needs.
    const ModelBuilder &models = mModelBuilder;
    // The manager may be null; the sigNewActiveMerrivo connections below are made only when it is
    // not.
    MerrivoManager *manager = mIoBuilder->getMerrivoManager();

    EchoWidget *echo = ScreenBuilder::getEchoWidget();
    echo->setEchoModel(models.getEchoModel());
    // Each echo the model emits is shown as text by the widget.
    connect(models.getEchoModel().data(), &EchoModel::echo, echo, &EchoWidget::echoText);

    ManualNetworkSetupWidget *manual = ScreenBuilder::getManualNetworkSetupWidget();
    manual->setDeviceNameModel(models.getDeviceNameModel());
    manual->setWifiProfileModel(models.getWifiProfileModel());

    // The screen manager is kept as a shared pointer, and its data() is the receiver for the
    // manager's signal below.
    const QSharedPointer<NetworkSetupScreenManager> networkSetup =
        ScreenBuilder::getNetworkSetupWidget()->getNetworkSetupScreenManager();
    networkSetup->setModels(models.getDeviceNameModel(), models.getSsidListModel(),
                            models.getWifiProfileModel());

    AdvancedConfigurationWidget *advanced = ScreenBuilder::getAdvancedConfigurationWidget();
    advanced->setWifiProfileModel(models.getWifiProfileModel());

    ConnectionProgressWidget *progress = ScreenBuilder::getConnectionProgressWidget();
    progress->setWifiProfileModel(models.getWifiProfileModel());
    progress->setConnectionStatusModel(models.getConnectionStatusModel());

    ConfirmedConnectionWidget *confirmed = ScreenBuilder::getConfirmedConnectionWidget();
    confirmed->setMerrivoStatusModel(models.getMerrivoStatusModel());
    confirmed->setSoftwareVersionModel(models.getSoftwareVersionModel());
    confirmed->setWifiProfileModel(models.getWifiProfileModel());
    // Asking for the next device on the confirmed screen makes NetSetupModel send the network
    // setup again.
    connect(confirmed, &ConfirmedConnectionWidget::sigNextDevice, models.getNetSetupModel().data(),
            &NetSetupModel::sendNetSetup);

    UpdateProgressWidget *update = ScreenBuilder::getUpdateProgressWidget();
    update->setUpdateDeviceModel(models.getUpdateDeviceModel());
    update->setMerrivoStatusModel(models.getMerrivoStatusModel());
    update->setDeviceNameModel(models.getDeviceNameModel());
    update->setSerialNumberModel(models.getSerialNumberModel());

    UpdateUnsuccessfulWidget *unsuccessful = ScreenBuilder::getUpdateUnsuccessfulWidget();
    unsuccessful->setUpdateDeviceModel(models.getUpdateDeviceModel());
    unsuccessful->setMerrivoStatusModel(models.getMerrivoStatusModel());

    // This raw pointer serves as sender or receiver for the battery, updating and dialog
    // connections that follow.
    MerrivoStatusModel *status = models.getMerrivoStatusModel().data();
    MerrivoNoPower *noPower = ScreenBuilder::getMerrivoNoPower();
    connect(status, &MerrivoStatusModel::sigMerrivoLowBattery, noPower, &MerrivoNoPower::merrivoLowBattery);
    connect(status, &MerrivoStatusModel::sigMerrivoOkBattery, noPower, &MerrivoNoPower::merrivoOkBattery);
    // These receivers of a new active speaker run before the models' own reactions (the models get the
    // registry later).
    if (manager) {
        connect(manager, &MerrivoManager::sigNewActiveMerrivo, manual,
                &ManualNetworkSetupWidget::activateWidget);
        connect(manager, &MerrivoManager::sigNewActiveMerrivo, advanced,
                &AdvancedConfigurationWidget::activateWidget);
        connect(manager, &MerrivoManager::sigNewActiveMerrivo, networkSetup.data(),
                &NetworkSetupScreenManager::newActiveMerrivo);
        // A name saved from one speaker is never given to another.
        connect(manager, &MerrivoManager::sigNewActiveMerrivo, update,
                &UpdateProgressWidget::newActiveMerrivo);
    }

    ScreenBuilder::getAboutWidget()->getAboutScreenManager()->setModels(
        models.getDeviceNameModel(), models.getProductIdModel(), models.getSerialNumberModel(),
        models.getMacAddressModel(), models.getSoftwareVersionModel(), models.getMerrivoStatusModel(),
        models.getSsidListModel(), models.getSsidModel(), models.getIpAddressModel(), models.getRssiModel());
    // The update screen follows every change of the speaker's updating status.
    connect(status, &MerrivoStatusModel::sigMerrivoUpdatingStatusChanged, update,
            &UpdateProgressWidget::updateStatusChange);

    ProtocolVersionMonitor *protocol = ScreenBuilder::getProtocolVersionMonitor();
    protocol->setProtocolVersionModel(models.getProtocolVersionModel());
    if (manager) {
        connect(manager, &MerrivoManager::sigNewActiveMerrivo, protocol,
                &ProtocolVersionMonitor::checkProtocolVersion);
    }
    // Each time the modal dialog closes, the status model refreshes the speaker's status.
    connect(ScreenBuilder::getDialogWindow(), &ModalDialog::dialogDeactivated, status,
            &MerrivoStatusModel::updateMerrivoStatus);
}
