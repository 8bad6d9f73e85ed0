// The road's start: the language chosen on the language screen, the licence accepted, and the driver
// installed into the stage's folder while its installing page shows over the shaded window; then the
// driver flow's other two pages, which only the test blackboard opens.
#include "ScreenshotStage.h"
#include "SelectLanguage.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {
// The stage's language clicked in the list, as the user picks it: the screen then shows its texts. A
// locale the screen does not list is never found.
bool pickLanguage(ScreenshotStage &stage)
{
    auto *screen = stage.mainWindow()->findChild<SelectLanguage *>();
    auto *list = screen->findChild<QListWidget *>(QStringLiteral("SL_ListWidget_Language"));
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        list->scrollToItem(item);
        ScreenshotStage::settle(50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).center());
        if (screen->getWebCode() == SelectLanguage::webCodeOf(stage.language())) {
            ScreenshotStage::settle();
            return true;
        }
    }
    return false;
}

const ScreenshotScene welcomeScene(10, "language, licence and driver", [](ScreenshotStage &stage) {
    bool ok = pickLanguage(stage) && stage.save(QStringLiteral("language"));
    ScreenshotStage::click(stage.find<QPushButton>("SL_PushButton_1"));
    ok = ok && stage.waitForScreen("EULA") && stage.save(QStringLiteral("licence"));
    // Agreeing runs the driver check, which installs the driver.
    ScreenshotStage::click(stage.find<QPushButton>("EU_PushButton_Agree"));
    ok =
        ok && stage.waitForDialog("InstallingDriverState") && stage.save(QStringLiteral("driver-installing"));
    stage.releaseDriverInstallation();
    // No speaker was ever plugged in.
    ok = ok && stage.waitForDialog("PlugInMerrivo") && stage.save(QStringLiteral("plug-in"));
    if (!ok) {
        return false;
    }

    // The driver flow's pages that the road never shows, opened by the blackboard. With the driver installed
    // the flow's check would end the flow before the page's own signal comes; while the check finds no
    // bundle it opens the failed page instead, installing nothing, and the forced page takes its place.
    stage.hideDriverBundles(true);
    const struct
    {
        const char *entry;
        const char *state;
        const char *picture;
    } driverPages[] = {
        {"DriverInstalledNeedRebootDialog", "DriverInstalledNeedRebootState", "driver-restart"},
        {"DriverInstallationFailedDialog", "DriverInstallationFailedState", "driver-failed"},
    };
    for (const auto &page : driverPages) {
        stage.force(QLatin1String(page.entry));
        ok = ok && stage.waitForDialog(page.state) && stage.save(QLatin1String(page.picture));
    }
    stage.hideDriverBundles(false);
    stage.force(QStringLiteral("NoDialog"));
    return ok && stage.waitForDialog("PlugInMerrivo");
});
} // namespace
