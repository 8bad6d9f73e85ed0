#ifndef TILSOBUILDER_H
#define TILSOBUILDER_H

#include "IoBuilder.h"
#include "ModelBuilder.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// Builds and wires the whole application once the splash screen has faded in: style sheets, models,
// screens and state machines, the speaker link objects, the wiring between views and models, and the
// goodbye at shutdown; then starts port discovery. Tears it all down again after the event loop.
class TilsoBuilder : public QObject
{
    Q_OBJECT
public:
    // The build steps, in order; tests can make one of them fail.
    enum BuildStep
    {
        READ_STYLE_SHEETS,
        BUILD_MODELS,
        BUILD_SCREENS,
        SET_ACTIVATION_WINDOW,
        BUILD_IO_OBJECTS,
        CONNECT_VIEWS_TO_MODELS,
        HAND_OVER_REGISTRY,
        CONNECT_USB_STATE_MONITOR,
        BUILD_SHUTDOWN_SEQUENCE,
        START_IO,
        NO_STEP
    };

    // The speaker link objects come from ioBuilder when given (tests stand a scripted registry in), else from
    // a real IoBuilder.
    explicit TilsoBuilder(std::unique_ptr<IoBuilder> ioBuilder = nullptr);
    ~TilsoBuilder() override;

    // Called with the main window once it exists (the single-instance guard raises it); unset, the step is
    // skipped.
    void setActivationWindowHandler(std::function<void(QWidget *)> handler);
    // How a build step made to fail fails: it throws, as an unexpected failure would, or (the models and
    // the screens, whose builders catch their own failures) its builder reports failure without running.
    enum StepFailure
    {
        STEP_THROWS,
        STEP_REPORTS_FAILURE
    };
    // Makes the given build step fail.
    void setFailingStepForTesting(BuildStep step, StepFailure how = STEP_THROWS);

    ModelBuilder &modelBuilder() { return mModelBuilder; }
    IoBuilder &ioBuilder() { return *mIoBuilder; }

public slots:
    // Builds everything; on a failure ends the event loop with 1 and returns false.
    bool createTilso();
    // Fades the main window in on the first screen.
    void runTilso();
    // Destroys the screens, then the speaker link objects.
    bool destroyTilso();

signals:
    void sigTilsoInitialized();
    // The screen flow has ended and the goodbye to the speaker starts: the application ends once it is
    // done, whichever way the end came (the close box, a quit, the last screen, a termination signal).
    void sigShutdownStarted();

private:
    void readStyleSheets();
    void connectViewsToModels();
    void step(BuildStep step);
    // Runs a builder that reports its own failure; false when it failed (or the test seam says so).
    bool reportingStep(BuildStep step, const std::function<bool()> &build);
    bool buildFailed(const char *reason);

    ModelBuilder mModelBuilder;
    // Destroyed before the models.
    std::unique_ptr<IoBuilder> mIoBuilder;
    std::function<void(QWidget *)> mActivationWindowHandler;
    BuildStep mFailingStep = NO_STEP;
    StepFailure mStepFailure = STEP_THROWS;
};

#endif // TILSOBUILDER_H
