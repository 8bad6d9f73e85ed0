#include "TilsoLifeCycle.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "PlatformObjects.h"
#include "SplashScreen.h"
#include "StartupCommandLine.h"
#include "StartupLogging.h"
#include "StartupMessageBoxes.h"
#include "TemporaryFileCollection.h"
#include "TerminationSignals.h"
#include "TilsoBuilder.h"
#include "TilsoInstanceGuard.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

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
    // Declared first, so that the lock is let go last: only after the clean-up of the shared files.
    TilsoInstanceGuard instance(mInstanceId);
    switch (instance.wakeUpRunningInstance()) {
    case TilsoInstanceGuard::StartCheck::Instance:
        break;
    case TilsoInstanceGuard::StartCheck::Unsafe:
        return refuseUnsafeStart(instance.problem());
    default:
        return 0; // the running instance raises its window
    }
    instance.initialize(true);

    // A logout or a kill ends the program as its close box does: the goodbye to the speaker, then the
    // tear-down. Without a main window yet (the splash) the start-up ends with the same tear-down.
    TerminationSignals termination;
    bool terminated = false;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &instance, [&] {
        terminated = true;
        if (QWidget *window = instance.activationWindow()) {
            window->close();
        } else {
            QCoreApplication::quit();
        }
    });

    mBuilder.setActivationWindowHandler(
        [&instance](QWidget *window) { instance.setActivationWindow(window); });
    // Once the goodbye starts the exit is decided: a start from then on must not be told that this
    // instance was brought to the front.
    QObject::connect(&mBuilder, &TilsoBuilder::sigShutdownStarted, &instance,
                     &TilsoInstanceGuard::stopListening);
    // Closed once it has faded out, the splash frees its window, backing store and picture; whatever start-up
    // ends before that (a failed build, a termination signal) deletes it in the tear-down.
    QPointer<SplashScreen> splash = new SplashScreen;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(splash, &SplashScreen::sigInitalizeTilso, &mBuilder, &TilsoBuilder::createTilso);
    QObject::connect(&mBuilder, &TilsoBuilder::sigTilsoInitialized, splash, &SplashScreen::tilsoReady);
    QObject::connect(splash, &SplashScreen::sigSplashFadeStarted, &mBuilder, &TilsoBuilder::runTilso);
    QObject::connect(splash, &SplashScreen::sigSplashFadeStarted, splash, [] {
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
    splash->fadeIn();

    // A request that came while the log folder warning was open ended only that box's loop.
    const bool buildFailed = !terminated && QApplication::exec() == 1;
    // A start from now on gets no answer and waits until the lock is let go.
    instance.stopListening();
    // Before the error box: the splash refuses to close before its fade-out, so it goes here.
    delete splash;
    if (buildFailed) {
        StartupMessageBoxes::showStartupError();
    }
    mBuilder.destroyTilso();
    OrvexCommon::TemporaryFileCollection::Instance()->CleanFiles();
    platformObjects.reset();
    return buildFailed ? 1 : 0;
}

int TilsoLifeCycle::refuseUnsafeStart(const QString &problem)
{
    // Logged where the test mode logs; a normal run has no log without its private folder.
    StartupCommandLine::processCommandLineArguments(QCoreApplication::arguments());
    StartupLogging::setupLogging();
    const QString line = QStringLiteral("No private folder for the lock and the temporary files: ") + problem;
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogError(line);
    qCritical().noquote() << line;
    StartupMessageBoxes::showUnsafeFolderError(problem);
    return 1;
}
