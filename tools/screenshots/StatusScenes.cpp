// The pages around the road: the system information from the Help menu, every device error page as the
// speaker's link reports its trouble, the busy page while the speaker's networks are read, the not-ready
// page, and the protocol version and bad firmware image pages, which only the test blackboard opens.
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "FakeMerrivoConnection.h"
#include "MerrivoNotReadyWidget.h"
#include "ModalDialog.h"
#include "ScreenBuilder.h"
#include "ScreenshotStage.h"
#include "TilsoUiBusyWidget.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

namespace {
bool systemInformation(ScreenshotStage &stage)
{
    stage.openMenu(1);
    bool ok = stage.save(QStringLiteral("menu-help"));
    QTest::keyClick(stage.mainWindow()->menuBar()->actions().at(1)->menu(), Qt::Key_Escape);
    stage.chooseFromMenu(1, 0);
    ok = ok && stage.waitForDialog("About") && stage.save(QStringLiteral("system-information"));
    QScrollBar *bar = stage.find<QScrollArea>("AB_ScrollArea")->verticalScrollBar();
    bar->setValue(bar->maximum());
    ScreenshotStage::settle();
    ok = ok && stage.save(QStringLiteral("system-information-networks"));
    ScreenshotStage::click(stage.find<QPushButton>("AB_PushButton_Close"));
    return ok && stage.waitForDialog("DialogsDisabled");
}

// The speaker's link state changes as the link reports it.
void setLinkState(ScreenshotStage &stage, MerrivoConnection::MerrivoConnectionState state)
{
    qobject_cast<FakeMerrivoConnection *>(stage.speaker().connection())->setState(state);
}

// Back on the network selection screen, where error dialogs are on, the speaker runs into trouble.
bool deviceErrors(ScreenshotStage &stage)
{
    ConfirmedConnectionNoUpdateWidget *done = ScreenBuilder::getConfirmedConnectionNoUpdateWidget();
    ScreenshotStage::click(done->findChild<QPushButton *>(QStringLiteral("CN_PushButton_Manage")));
    bool ok = stage.waitForScreen("NetworkSetup") && stage.waitForDialog("NoDialog");

    stage.speaker().unplug();
    ok = ok && stage.waitForDialog("NoUSB") && stage.save(QStringLiteral("error-no-usb"));
    stage.answers().plugIn();
    ok = ok && stage.waitForDialog("NoDialog");

    // A second speaker plugged in beside the first.
    QSharedPointer<FakeMerrivoConnection> second(new FakeMerrivoConnection(QStringLiteral("/dev/ttySecond")));
    stage.speaker().manager()->connectionAdded(second);
    ok = ok && stage.waitForDialog("ManyUsbConnections") && stage.save(QStringLiteral("error-many-usb"));
    stage.speaker().manager()->connectionDeleted(second->getConnectionName());
    ok = ok && stage.waitForDialog("NoDialog");

    setLinkState(stage, MerrivoConnection::NO_POWER);
    ok = ok && stage.waitForDialog("NoPower") && stage.save(QStringLiteral("error-no-power"));
    setLinkState(stage, MerrivoConnection::TILSO_MODE);
    ok = ok && stage.waitForDialog("NoDialog");

    // The link probes and hears nothing within its time.
    MerrivoConnection *link = stage.speaker().connection();
    setLinkState(stage, MerrivoConnection::ENTRY);
    link->merrivoNeedsRebootTimeout();
    ok = ok && stage.waitForDialog("MerrivoNeedsReboot") && stage.save(QStringLiteral("error-needs-restart"));
    link->stopMerrivoNeedsRebootTimer();
    setLinkState(stage, MerrivoConnection::TILSO_MODE);
    return ok && stage.waitForDialog("NoDialog");
}

// A new speaker is slow to tell its networks: the busy page waits for them. Over it, the not-ready page,
// which no state of the dialog machine opens: it is put on the dialog's page stack for its picture.
bool waitingPages(ScreenshotStage &stage)
{
    const QString networks = QStringLiteral("GetAPs");
    stage.speaker().unplug();
    bool ok = stage.waitForDialog("NoUSB");
    stage.answers().holdBack(networks, true);
    stage.answers().plugIn();
    ok = ok && stage.waitForDialog("TilsoUiBusyState") && stage.save(QStringLiteral("busy"));

    auto *notReady = stage.find<MerrivoNotReadyWidget>("MerrivoNotReadyWidget");
    stage.dialog()->stack()->setCurrentWidget(notReady);
    notReady->activate();
    ScreenshotStage::settle();
    ok = ok && stage.save(QStringLiteral("not-ready"));
    notReady->deactivate();

    // The speaker answers when the link asks again, and the busy page's minimum time passes.
    stage.answers().holdBack(networks, false);
    stage.speaker().timeOut();
    ScreenshotStage::expire(stage.find<TilsoUiBusyWidget>("TilsoUiBusyWidget"), "minimumDisplayTimer");
    return ok && stage.waitForDialog("NoDialog");
}

bool blackboardPages(ScreenshotStage &stage)
{
    stage.force(QStringLiteral("ProtocolVersionErrorDialog"));
    bool ok =
        stage.waitForDialog("TilsoProtocolVersion") && stage.save(QStringLiteral("error-protocol-version"));
    stage.force(QStringLiteral("BadBCOVersionDiscoveredDialog"));
    ok = ok && stage.waitForDialog("BadBCOVersionDiscovered") && stage.save(QStringLiteral("bad-firmware"));
    if (ok) {
        ok = stage.saveScreen(QStringLiteral("screen"));
    }
    return ok;
}

const ScreenshotScene systemInformationScene(40, "system information", systemInformation);
const ScreenshotScene deviceErrorScene(41, "device errors", deviceErrors);
const ScreenshotScene waitingScene(42, "busy and not ready", waitingPages);
const ScreenshotScene blackboardScene(43, "protocol version and bad firmware", blackboardPages);
} // namespace
