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
    // Makes the given build step throw, as an unexpected failure would.
    void setFailingStepForTesting(BuildStep step);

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

private:
    void readStyleSheets();
    void connectViewsToModels();
    void step(BuildStep step);

    ModelBuilder mModelBuilder;
    // Destroyed before the models.
    std::unique_ptr<IoBuilder> mIoBuilder;
    std::function<void(QWidget *)> mActivationWindowHandler;
    BuildStep mFailingStep = NO_STEP;
};

#endif // TILSOBUILDER_H
