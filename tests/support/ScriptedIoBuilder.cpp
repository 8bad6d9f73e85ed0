/*
 * Implements the IoBuilder hooks over a ScriptedSpeaker. The manager comes from the speaker.
 * Building, starting and destroying do nothing, because the speaker holds its own manager and
 * connections. Only the state monitor gets wiring, so that it follows speakers being added and
 * removed.
 */
#include "ScriptedIoBuilder.h"

#include "MerrivoManager.h"
#include "MerrivoProxy.h"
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
    // For each added speaker, its connection's state and reboot signals are hooked to the monitor
    // before the monitor announces the state, so later link changes are announced too. A proxy
    // without a connection is still announced once.
    QObject::connect(manager, &MerrivoManager::merrivoAdded, monitor, [manager, monitor](MerrivoId id) {
        const QSharedPointer<MerrivoProxy> proxy = manager->getMerrivo(id);
        if (const QSharedPointer<MerrivoConnection> connection =
                proxy ? proxy->getMerrivoConnection() : QSharedPointer<MerrivoConnection>()) {
            QObject::connect(connection.data(), &MerrivoConnection::connectionStateSet, monitor,
                             &UsbMerrivoStateMonitor::updateConnectionState);
            QObject::connect(connection.data(), &MerrivoConnection::merrivoNeedsReboot, monitor,
                             &UsbMerrivoStateMonitor::updateConnectionState);
        }
        monitor->updateConnectionState();
    });
    // A removed speaker is announced through the same update slot.
    QObject::connect(manager, &MerrivoManager::merrivoDeleted, monitor,
                     &UsbMerrivoStateMonitor::updateConnectionState);
}

void ScriptedIoBuilder::start() {}

void ScriptedIoBuilder::destroyIoObjects() {}
