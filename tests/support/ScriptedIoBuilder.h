#ifndef SCRIPTEDIOBUILDER_H
#define SCRIPTEDIOBUILDER_H

#include "IoBuilder.h"

class ScriptedSpeaker;

// Stands a scripted speaker's registry in for the real speaker link objects, so that the application
// builder's real build runs with a speaker the test drives. Port discovery is not started.
class ScriptedIoBuilder : public IoBuilder
{
public:
    explicit ScriptedIoBuilder(ScriptedSpeaker &speaker);

    void buildIoObjects() override;
    MerrivoManager *getMerrivoManager() override;
    void connectUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor) override;
    void start() override;
    void destroyIoObjects() override;

private:
    ScriptedSpeaker &mSpeaker;
};

#endif // SCRIPTEDIOBUILDER_H
