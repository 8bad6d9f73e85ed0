// The connection and driver pages: connection progress (connecting, cancelling), unable to connect,
// the administrator screen, and the driver flow's installing, restart and failed pages.
#include "AdminNeededWidget.h"
#include "ConnectionProgressWidget.h"
#include "ConnectionStatusModel.h"
#include "ConnectionTimedOutWidget.h"
#include "DriverInstallationFailedWidget.h"
#include "DriverInstalledNeedRebootWidget.h"
#include "InstallingDriverWidget.h"
#include "ModalDialog.h"
#include "ScreenshotStage.h"
#include "ScriptedSpeaker.h"
#include "WifiProfileModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include <memory>

namespace {
// A page built before the catalogue was installed, as the application builds it, then told of the
// language as the application's pages are.
template <typename Page> std::unique_ptr<Page> translatedPage(Page *page)
{
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page, &change);
    return std::unique_ptr<Page>(page);
}

bool dialogPicture(ScreenshotStage &stage, QWidget *page, const QString &name)
{
    stage.openDialogPage(page);
    const bool ok = stage.save(name);
    stage.closeDialog();
    return ok;
}

const ScreenshotScene driverPageScenes(20, "connection and driver pages", [](ScreenshotStage &stage) {
    bool ok = true;

    // Connection progress over a speaker that is joining the network and never answers.
    ScriptedSpeaker speaker;
    QSharedPointer<WifiProfileModel> profiles(new WifiProfileModel);
    QSharedPointer<ConnectionStatusModel> status(new ConnectionStatusModel);
    profiles->setMerrivoManager(speaker.manager());
    status->setMerrivoManager(speaker.manager());
    speaker.plugIn();
    speaker.enterMethodMode();
    auto progress = translatedPage(new ConnectionProgressWidget);
    progress->setWifiProfileModel(profiles);
    progress->setConnectionStatusModel(status);
    progress->activate();
    stage.openDialogPage(progress.get());
    ok &= stage.save(QStringLiteral("connection-progress"));
    progress->findChild<QPushButton *>(QStringLiteral("CP_PushButton_Cancel"))->click();
    ScreenshotStage::settle();
    ok &= stage.save(QStringLiteral("connection-cancelling"));
    stage.closeDialog();
    progress->stateExited();

    auto timedOut = translatedPage(new ConnectionTimedOutWidget);
    ok &= dialogPicture(stage, timedOut.get(), QStringLiteral("connection-timed-out"));

    auto installing = translatedPage(new InstallingDriverWidget);
    installing->activateProgressBar();
    ok &= dialogPicture(stage, installing.get(), QStringLiteral("driver-installing"));
    installing->deactivateProgressBar();
    auto restart = translatedPage(new DriverInstalledNeedRebootWidget);
    ok &= dialogPicture(stage, restart.get(), QStringLiteral("driver-restart"));
    auto failed = translatedPage(new DriverInstallationFailedWidget);
    ok &= dialogPicture(stage, failed.get(), QStringLiteral("driver-failed"));

    // The whole-window screen, with no dialog left over it.
    stage.dialog()->dismissDialog();
    auto admin = translatedPage(new AdminNeededWidget(nullptr));
    stage.showWholeWindowScreen(admin.get());
    admin->stateEntered();
    ScreenshotStage::settle();
    ok &= stage.save(QStringLiteral("administrator"));
    stage.showSetupArea();
    return ok;
});
} // namespace
