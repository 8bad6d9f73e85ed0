#include "TilsoLifeCycle.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "PlatformObjects.h"
#include "SplashScreen.h"
#include "StartupCommandLine.h"
#include "StartupLogging.h"
#include "StartupMessageBoxes.h"
#include "TemporaryFileCollection.h"
#include "TilsoBuilder.h"
#include "TilsoInstanceGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStyleFactory>

#include <memory>

const QString TilsoLifeCycle::FADE_STARTED_LINE =
    QStringLiteral("Main window fade-in started, monotonic ms: ");

TilsoLifeCycle::TilsoLifeCycle(TilsoBuilder &builder, const QString &instanceId)
    : mBuilder(builder), mInstanceId(instanceId)
{
}

TilsoLifeCycle::TilsoLifeCycle(TilsoBuilder &builder)
    : TilsoLifeCycle(builder, TilsoInstanceGuard::TILSO_APPLICATION_ID)
{
}

void TilsoLifeCycle::setApplicationAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
}

int TilsoLifeCycle::run()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    TilsoInstanceGuard instance(mInstanceId);
    if (instance.wakeUpRunningInstance()) {
        return 0; // the running instance raises its window
    }
    instance.initialize(true);

    mBuilder.setActivationWindowHandler(
        [&instance](QWidget *window) { instance.setActivationWindow(window); });
    SplashScreen splash;
    QObject::connect(&splash, &SplashScreen::sigInitalizeTilso, &mBuilder, &TilsoBuilder::createTilso);
    QObject::connect(&mBuilder, &TilsoBuilder::sigTilsoInitialized, &splash, &SplashScreen::tilsoReady);
    QObject::connect(&splash, &SplashScreen::sigSplashFadeStarted, &mBuilder, &TilsoBuilder::runTilso);
    QObject::connect(&splash, &SplashScreen::sigSplashFadeStarted, &splash, [] {
        // Dropped unless the test mode logs.
        QElapsedTimer now;
        now.start();
        OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(
            FADE_STARTED_LINE + QString::number(now.msecsSinceReference()));
    });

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
    mBuilder.destroyTilso();
    OrvexCommon::TemporaryFileCollection::Instance()->CleanFiles();
    platformObjects.reset();
    return buildFailed ? 1 : 0;
}
