// The update, status and error pages of the dialog window over the shaded setup area: the update in its
// three phases and its three results, the system information (top and scrolled to the networks), the
// device error pages, the bad firmware image page and the two waiting pages.
#include "AboutScreenBench.h"
#include "AboutWidget.h"
#include "MacSystemInfoReaderFactory.h"
#include "ManyUsbConnections.h"
#include "MerrivoNeedsReboot.h"
#include "MerrivoNoPower.h"
#include "MerrivoNotReadyWidget.h"
#include "MerrivoWithBadBCOVersionDiscovered.h"
#include "NoUsbConnection.h"
#include "PlugInMerrivo.h"
#include "ScreenshotStage.h"
#include "SwooshWidget.h"
#include "TilsoGlobals.h"
#include "TilsoProtocolVersionWidget.h"
#include "TilsoUiBusyWidget.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"
#include "UpdateNotNeededWidget.h"
#include "UpdateProgressWidget.h"
#include "UpdateSuccessfulWidget.h"
#include "UpdateUnsuccessfulWidget.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <memory>
#include <vector>

namespace {
// Opens the page as the dialog page, saves its picture and closes the dialog again, so each page
// starts from a closed dialog; the dialog is closed even when the save fails, and the result is
// only the save's.
bool shoot(ScreenshotStage &stage, QWidget *page, const QString &name)
{
    stage.openDialogPage(page);
    const bool ok = stage.save(name);
    stage.closeDialog();
    return ok;
}

// The update page driven through its own poller by the update model's reports.
bool shootUpdate(ScreenshotStage &stage)
{
    QSharedPointer<UpdateDeviceModel> update(new UpdateDeviceModel);
    QSharedPointer<UpdateDeviceController> controller(new UpdateDeviceController);
    std::unique_ptr<UpdateProgressWidget> page;
    // The page is made inside the stage's build call and owned by the unique_ptr, so it is deleted
    // when this function returns.
    stage.buildWithoutCatalogue([&] { page.reset(new UpdateProgressWidget(nullptr)); });
    page->setUpdateDeviceController(controller);
    page->setUpdateDeviceModel(update);
    // The controller and model are handed over before polling starts, and each status is emitted
    // before its picture, so every picture shows the status just emitted.
    page->startPolling();
    emit update->sigUpdateStatus(UpdateDeviceModel::CHECKING, 0);
    bool ok = shoot(stage, page.get(), QStringLiteral("update-checking"));
    emit update->sigUpdateStatus(UpdateDeviceModel::LOADING, 42);
    ok &= shoot(stage, page.get(), QStringLiteral("update-downloading"));
    emit update->sigUpdateStatus(UpdateDeviceModel::INSTALLING, 70);
    // The installing report waits on the page's timer named holdTimer: stopping it and invoking
    // its timeout now runs its handler at once, and it cannot fire again later.
    QTimer *hold = page->findChild<QTimer *>(QStringLiteral("holdTimer"));
    hold->stop();
    QMetaObject::invokeMethod(hold, "timeout");
    ok &= shoot(stage, page.get(), QStringLiteral("update-installing"));
    // The pictures are joined with &=, so every one is still taken after a failure, and the result
    // is false if any save failed.
    return ok;
}

// The system information of a speaker joined to a network, with the computer's own facts.
bool shootSystemInformation(ScreenshotStage &stage)
{
    OrvexCommon::MacSystemInfoReaderFactory platform;
    AboutScreenBench bench;
    // A global build version for the page to show; it is set back to "----" at the end so later
    // scenes see the old text.
    TilsoGlobals::bcoBuildVer = QStringLiteral("7A2F");
    // Replies keyed by request name, each wrapped in val tags; the same hash goes to
    // connectSpeaker and to answerAll.
    const QHash<QString, QString> answers{{"GetDevName", "<val>Living room</val>"},
                                          {"GetProdId", "<val>TI-200</val>"},
                                          {"GetSerNum", "<val>0451-2266-0913</val>"},
                                          {"GetMacAddr", "<val>00:1B:44:11:3A:B7</val>"},
                                          {"GetSwVer", "<val>2.4.1.380</val>"},
                                          {"GetIPAddr", "<val>192.168.1.57</val>"},
                                          {"GetRSSI", "<val>-48</val>"}};
    // Four access points, each with a name, strength and channel; the ampersand in the third name
    // is written as an entity inside the markup.
    bench.connectSpeaker(true,
                         ScriptedSpeaker::accessPoint("Home", 82, "6") +
                             ScriptedSpeaker::accessPoint("Garden office", 61, "11") +
                             ScriptedSpeaker::accessPoint("Cafe &amp; guests", 35, "1") +
                             ScriptedSpeaker::accessPoint("Neighbour 5G", 20, "36"),
                         answers);
    std::unique_ptr<AboutWidget> page;
    stage.buildWithoutCatalogue([&] { page.reset(new AboutWidget(nullptr)); });
    page->setAboutScreenManager(bench.manager);
    page->setActive();
    // The page is active and open as the dialog before the answers are given, and settle lets it
    // draw them before the first picture.
    stage.openDialogPage(page.get());
    bench.answerAll(answers);
    ScreenshotStage::settle();
    bool ok = stage.save(QStringLiteral("system-information"));
    // The scroll area is found by its object name; moving its vertical bar to the maximum shows
    // the bottom of the page for the networks picture.
    QScrollBar *scroll = page->findChild<QScrollArea *>(QStringLiteral("AB_ScrollArea"))->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    ScreenshotStage::settle();
    ok &= stage.save(QStringLiteral("system-information-networks"));
    // Closed in the reverse order of opening: the dialog first, then the page's active state.
    stage.closeDialog();
    page->clearActive();
    TilsoGlobals::bcoBuildVer = QStringLiteral("----");
    return ok;
}

const ScreenshotScene statusPageScene(50, "status pages", [](ScreenshotStage &stage) {
    stage.swoosh()->setTitle(QStringLiteral("00041"));
    bool ok = shootUpdate(stage);
    ok &= shootSystemInformation(stage);

    // The pages that need nothing but themselves, with the names of their pictures.
    std::vector<std::pair<std::unique_ptr<QWidget>, QString>> pages;
    // All plain pages are made in one build call; the vector owns each page and deletes it when
    // the scene returns.
    stage.buildWithoutCatalogue([&] {
        pages.emplace_back(new UpdateSuccessfulWidget(nullptr), QStringLiteral("update-successful"));
        pages.emplace_back(new UpdateNotNeededWidget(nullptr), QStringLiteral("update-not-needed"));
        pages.emplace_back(new UpdateUnsuccessfulWidget(nullptr), QStringLiteral("update-unsuccessful"));
        pages.emplace_back(new NoUsbConnection(nullptr), QStringLiteral("error-no-usb"));
        pages.emplace_back(new PlugInMerrivo(nullptr), QStringLiteral("error-plug-in"));
        pages.emplace_back(new ManyUsbConnections(nullptr), QStringLiteral("error-many-usb"));
        pages.emplace_back(new MerrivoNoPower(nullptr), QStringLiteral("error-no-power"));
        pages.emplace_back(new MerrivoNeedsReboot(nullptr), QStringLiteral("error-needs-restart"));
        pages.emplace_back(new TilsoProtocolVersionWidget(nullptr), QStringLiteral("error-protocol-version"));
        pages.emplace_back(new MerrivoWithBadBCOVersionDiscovered(nullptr), QStringLiteral("bad-firmware"));
        pages.emplace_back(new TilsoUiBusyWidget(nullptr), QStringLiteral("busy"));
        pages.emplace_back(new MerrivoNotReadyWidget(nullptr), QStringLiteral("not-ready"));
    });
    for (const auto &page : pages) {
        // A waiting page runs its animation while its state is active.
        auto *waiting = qobject_cast<ProgressMessagePage *>(page.first.get());
        if (waiting) {
            waiting->activate();
        }
        ok &= shoot(stage, page.first.get(), page.second);
        if (waiting) {
            waiting->deactivate();
        }
    }
    return ok;
});
} // namespace
