/*
 * Builds the I/O layer in two steps. createObjects allocates the speaker registry, the connection
 * manager and the USB serial monitor, and gives the monitor the USB vendor/product pairs it
 * watches. connectObjects then hands the registry to the connection manager and the connection
 * manager to the monitor. A state monitor can be wired in afterwards, and start runs the port
 * monitor, so buildIoObjects has to come before both. The three objects are held by raw pointers
 * and freed by destroyIoObjects, which the destructor also calls.
 */
#include "IoBuilder.h"

#include "ConnectionManager.h"
#include "MerrivoManager.h"
#include "TilsoGlobals.h"
#include "TilsoSettings.h"
#include "UsbMerrivoStateMonitor.h"
#include "UsbSerialMonitor.h"

IoBuilder::IoBuilder() = default;

IoBuilder::~IoBuilder()
{
    destroyIoObjects();
}

void IoBuilder::buildIoObjects()
{
    createObjects();
    connectObjects();
}

void IoBuilder::createObjects()
{
    // Any member already set means buildIoObjects ran twice without destroyIoObjects in between,
    // and the program stops here.
    if (mMerrivoManager || mConnectionManager || mUsbSerialMonitor) {
        qFatal("Members should be null and they aren't!");
    }
    mMerrivoManager = new MerrivoManager();
    mConnectionManager = new ConnectionManager();
    mUsbSerialMonitor = new UsbSerialMonitor();
    mUsbSerialMonitor->setObjectName(QStringLiteral("usbSerialMonitor"));

    QList<QPair<int, int>> ids;
    // When TilsoGlobals::pelkMode is set, the monitor watches two more adapter pairs besides the
    // speaker's own. Without it, only the speaker's pair is watched.
    if (TilsoGlobals::pelkMode) {
        ids.append(qMakePair(0x067B, 0x2303)); // Prolific PL2303 serial adapter
        ids.append(qMakePair(0x06CD, 0x0121)); // Keyspan serial adapter
    }
    ids.append(qMakePair(int(TilsoSettings::MERRIVO_VID), int(TilsoSettings::MERRIVO_PID)));
    mUsbSerialMonitor->setVendorProductIds(ids);
}

void IoBuilder::connectObjects()
{
    // connectObjects needs createObjects to have run first.
    if (!mMerrivoManager || !mConnectionManager || !mUsbSerialMonitor) {
        qFatal("Member pointers are null!");
    }
    mConnectionManager->setMerrivoManager(mMerrivoManager);
    mUsbSerialMonitor->setConnectionManager(mConnectionManager);
}

MerrivoManager *IoBuilder::getMerrivoManager()
{
    return mMerrivoManager;
}

void IoBuilder::connectUsbMerrivoStateMonitor(UsbMerrivoStateMonitor *monitor)
{
    if (!monitor) {
        qFatal("IoBuilder::connectUsbMerrivoStateMonitor called with null usbMerrivoStateMonitor!");
    }
    if (!mConnectionManager || !mMerrivoManager) {
        qFatal("IoBuilder::connectUsbMerrivoStateMonitor: mConnectionManager or mMerrivoManager is null!");
    }
    // The monitor is given both the connection manager and the registry. The two signal
    // connections make it recompute its state each time a speaker is added or removed.
    mConnectionManager->setUsbMerrivoStateMonitor(monitor);
    monitor->setMerrivoManager(mMerrivoManager);
    QObject::connect(mMerrivoManager, &MerrivoManager::merrivoAdded, monitor,
                     &UsbMerrivoStateMonitor::updateConnectionState);
    QObject::connect(mMerrivoManager, &MerrivoManager::merrivoDeleted, monitor,
                     &UsbMerrivoStateMonitor::updateConnectionState);
}

void IoBuilder::start()
{
    mUsbSerialMonitor->start();
}

void IoBuilder::destroyIoObjects()
{
    delete mMerrivoManager;
    // The pointers are reset after each delete, so a second call (such as the destructor after an
    // explicit destroy) deletes nothing twice, and createObjects's null check passes again.
    mMerrivoManager = nullptr;
    delete mConnectionManager;
    mConnectionManager = nullptr;
    delete mUsbSerialMonitor;
    mUsbSerialMonitor = nullptr;
}
