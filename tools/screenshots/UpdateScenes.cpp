// The end of the road: the setup-complete screen with its update offer, the update run (checking,
// downloading, installing) with a failed first attempt and a successful second one, and the setup-complete
// screen without the offer; then another speaker set up whose speaker needs no update.
#include "ConfirmedConnectionNoUpdateWidget.h"
#include "ConfirmedConnectionWidget.h"
#include "MerrivoStatusModel.h"
#include "ModelBuilder.h"
#include "ModelTimings.h"
#include "ScreenBuilder.h"
#include "ScreenshotStage.h"
#include "UpdateProgressWidget.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// The next update poll comes due and the speaker reports this state of its update; a step that reached
// 100 % is held on show for its while.
void report(ScreenshotStage &stage, const char *status, int percent)
{
    stage.answers().setReplies(QStringLiteral("GetUpSts"),
                               {SpeakerAnswers::updateStatus(QLatin1String(status), percent)});
    UpdateProgressWidget *page = ScreenBuilder::getUpdateProgressWidget();
    ScreenshotStage::tick(page->updateStatusPoller().data(), ModelTimings::POLL_TIMER_NAME);
    stage.waitForSpeaker();
    ScreenshotStage::expire(page, "holdTimer");
    stage.waitForSpeaker();
}

// The speaker has joined the network: its next status heartbeat says so, and only then does it update.
bool checkForUpdates(ScreenshotStage &stage)
{
    stage.answers().setStatus(false, false, true);
    ScreenshotStage::tick(stage.models().getMerrivoStatusModel().data(), ModelTimings::HEARTBEAT_TIMER_NAME);
    ConfirmedConnectionWidget *screen = ScreenBuilder::getConfirmedConnectionWidget();
    ScreenshotStage::click(screen->findChild<QPushButton *>(QStringLiteral("CC_PushButton_Check")));
    return stage.waitForDialog("UpdateProgress");
}

bool updateRoad(ScreenshotStage &stage)
{
    bool ok = stage.save(QStringLiteral("setup-complete")) && checkForUpdates(stage);
    report(stage, "checking", 0);
    ok = ok && stage.save(QStringLiteral("update-checking"));
    report(stage, "loading", 42);
    ok = ok && stage.save(QStringLiteral("update-downloading"));
    report(stage, "no net", 0);
    ok = ok && stage.waitForDialog("UpdateUnsuccess") && stage.save(QStringLiteral("update-unsuccessful"));

    ScreenshotStage::click(stage.find<QPushButton>("UU_PushButton_TryAgain"));
    ok = ok && stage.waitForDialog("UpdateProgress");
    report(stage, "loading", 100);
    report(stage, "installing", 70);
    ok = ok && stage.save(QStringLiteral("update-installing"));
    report(stage, "updated", 100);
    ok = ok && stage.waitForDialog("UpdateSuccess") && stage.save(QStringLiteral("update-successful"));
    ScreenshotStage::click(stage.find<QPushButton>("US_PushButton_OK"));
    ok = ok && stage.waitForScreen("ConfirmedConnectionNoUpdate") &&
         stage.save(QStringLiteral("setup-complete-no-update"));
    return ok;
}

// "Manage another speaker": the same speaker joined again, and this time no update is found.
bool noUpdateNeeded(ScreenshotStage &stage)
{
    ConfirmedConnectionNoUpdateWidget *done = ScreenBuilder::getConfirmedConnectionNoUpdateWidget();
    ScreenshotStage::click(done->findChild<QPushButton *>(QStringLiteral("CN_PushButton_Manage")));
    bool ok = stage.waitForScreen("NetworkSetup");
    ScreenshotStage::type(stage.find<QLineEdit>("NS_LineEdit_Password"), QStringLiteral("correct horse"));
    stage.answers().setStatus(false, false, false);
    ScreenshotStage::click(stage.find<QPushButton>("NS_PushButton_3"));
    ok = ok && stage.waitForScreen("ConfirmedConnection") && checkForUpdates(stage);
    report(stage, "noupdate", 0);
    ok = ok && stage.waitForDialog("UpdateUnsuccess") && stage.save(QStringLiteral("update-not-needed"));
    ScreenshotStage::click(stage.find<QPushButton>("UN_PushButton_OK"));
    return ok && stage.waitForScreen("ConfirmedConnectionNoUpdate");
}

const ScreenshotScene updateScene(30, "setup complete and update", updateRoad);
const ScreenshotScene noUpdateScene(31, "no update needed", noUpdateNeeded);
} // namespace
