#include "ScriptedIoBuilder.h"

#include "MerrivoManager.h"
#include "ScriptedSpeaker.h"
#include "UsbMerrivoStateMonitor.h"

ScriptedIoBuilder::ScriptedIoBuilder(ScriptedSpeaker &speaker) : mSpeaker(speaker) {}

void ScriptedIoBuilder::buildIoObjects() {}

MerrivoManager *ScriptedIoBuilder::getMerrivoManager()
{
    return mSpeaker.manager();
}

void ScriptedIoBuilder::connectUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor)
{
    // As the real builder and connection manager do: every change of the registry or of a link's state
    // makes the monitor announce the state again.
    MerrivoManager *manager = mSpeaker.manager();
    monitor->setMerrivoManager(manager);
    QObject::connect(manager, &MerrivoManager::merrivoAdded, monitor, [this, monitor] {
        if (MerrivoConnection *connection = mSpeaker.connection()) {
            QObject::connect(connection, &MerrivoConnection::connectionStateSet, monitor,
                             &UsbMerrivoStateMonitor::updateConnectionState);
            QObject::connect(connection, &MerrivoConnection::merrivoNeedsReboot, monitor,
                             &UsbMerrivoStateMonitor::updateConnectionState);
        }
        monitor->updateConnectionState();
    });
    QObject::connect(manager, &MerrivoManager::merrivoDeleted, monitor,
                     &UsbMerrivoStateMonitor::updateConnectionState);
}

void ScriptedIoBuilder::start() {}

void ScriptedIoBuilder::destroyIoObjects() {}
