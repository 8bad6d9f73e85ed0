#ifndef SPEAKERROADBENCH_H
#define SPEAKERROADBENCH_H

#include "MockedSpeakerBed.h"
#include "ScopedTempPath.h"
#include "SimulatedSpeakerSetup.h"
#include "SpeakerSimulator.h"
#include "TemporaryDriverInstallation.h"
#include "TilsoBuilder.h"
#include "TilsoLifeCycle.h"

#include <QString>
#include <QStringList>

// Everything the whole application needs around it for a walk down its road, in one process under
// umockdev-wrapper: a private temporary folder, the driver installation into temporary folders, one speaker
// on a mocked USB bus (plugged in before the start, so the first scan finds it) played by the simulator
// with the speaker's side of the setup, and the real builder with the life cycle that main runs.
class SpeakerRoadBench
{
public:
    // instanceId: the single-instance id of this life (one of its own per program).
    explicit SpeakerRoadBench(const QString &instanceId);
    ~SpeakerRoadBench();

    // Whether everything could be set up; false outside umockdev-wrapper.
    bool isValid() const { return mValid; }
    SpeakerSimulator &speaker() { return mSpeaker; }
    SimulatedSpeakerSetup &setup() { return mSetup; }
    const TemporaryDriverInstallation &installation() const { return mInstallation; }
    // The bundle that ships in the drivers folder, as installed into the temporary target folder.
    QString installedBundlePlist() const;

    // The life of the application, as main runs it; returns its exit code.
    int run() { return mLife.run(); }
    // The OpenGL drivers this process has loaded (a DRI driver, a GLX vendor library, the LLVM they compile
    // with): none, as in the program itself, whose widgets draw without OpenGL. Qt's GUI library links the
    // OpenGL dispatch libraries alone.
    static QStringList openGlDrivers();
    // The last message the speaker received.
    QByteArray lastReceived() const;
    // The speaker's USB device goes off the bus, and comes back as a new device (as after a restart); the
    // simulator goes on speaking on the new device's port.
    void unplugSpeaker();
    void plugSpeakerBack();

private:
    Q_DISABLE_COPY(SpeakerRoadBench)

    ScopedTempPath mTemp;
    TemporaryDriverInstallation mInstallation;
    MockedSpeakerBed mBed;
    QString mNode;
    SpeakerSimulator mSpeaker;
    SimulatedSpeakerSetup mSetup;
    TilsoBuilder mBuilder;
    TilsoLifeCycle mLife;
    bool mValid = false;
};

#endif // SPEAKERROADBENCH_H
