// The program's life: one instance per user, the splash screen while everything is built, the event loop,
// and the tear-down after the goodbye to the speaker.
#include "PlatformObjects.h"
#include "SplashScreen.h"
#include "StartupCommandLine.h"
#include "StartupLogging.h"
#include "StartupMessageBoxes.h"
#include "TemporaryFileCollection.h"
#include "TilsoBuilder.h"
#include "TilsoInstanceGuard.h"

#include <QApplication>
#include <QStyleFactory>

#include <memory>

int main(int argc, char **argv)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication application(argc, argv);

    TilsoInstanceGuard instance(TilsoInstanceGuard::TILSO_APPLICATION_ID);
    if (instance.wakeUpRunningInstance()) {
        return 0; // the running instance raises its window
    }
    instance.initialize(true);

    TilsoBuilder builder;
    builder.setActivationWindowHandler(
        [&instance](QWidget *window) { instance.setActivationWindow(window); });
    SplashScreen splash;
    QObject::connect(&splash, &SplashScreen::sigInitalizeTilso, &builder, &TilsoBuilder::createTilso);
    QObject::connect(&builder, &TilsoBuilder::sigTilsoInitialized, &splash, &SplashScreen::tilsoReady);
    QObject::connect(&splash, &SplashScreen::sigSplashFadeStarted, &builder, &TilsoBuilder::runTilso);

    StartupCommandLine::processCommandLineArguments(QCoreApplication::arguments());
    const StartupLogging::Outcome logging = StartupLogging::setupLogging();
    StartupLogging::logVersionLine();
    auto platformObjects = std::make_unique<PlatformObjects>();
    // The warning's own event loop must not run the build: the splash fades in (and asks for the build) only
    // after it.
    if (logging == StartupLogging::Outcome::DesktopFolderMissing) {
        StartupMessageBoxes::showLogFolderWarning();
    }
    splash.fadeIn();

    const bool buildFailed = QApplication::exec() == 1;
    if (buildFailed) {
        splash.close();
        StartupMessageBoxes::showStartupError();
    }
    builder.destroyTilso();
    OrvexCommon::TemporaryFileCollection::Instance()->CleanFiles();
    platformObjects.reset();
    return buildFailed ? 1 : 0;
}
