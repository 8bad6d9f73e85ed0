/*
 * Builds the bench's members in their declaration order, which the initializer list depends on:
 * the mocked bus exists before the speaker is plugged into it, and the node exists before the
 * simulator is given the pseudo-terminal master behind it. The setup and the life cycle are then
 * built on the simulator and the builder. For the bench's lifetime the driver folder points at the
 * test drivers. Unplugging and plugging back replace the node and move the simulator to the new
 * master.
 */
#include "SpeakerRoadBench.h"

#include "CheckDriverInstalled.h"
#include "TilsoSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Plugs the speaker in before anything listens: the application finds it in its first scan.
QString plugSpeaker(MockedSpeakerBed &bed, bool notify = false)
{
    return bed.addSerialDevice(TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID,
                               QStringLiteral("Ilvo Speaker"), notify);
}

} // namespace

SpeakerRoadBench::SpeakerRoadBench(const QString &instanceId)
    : mNode(plugSpeaker(mBed)), mSpeaker(mBed.masterFd(mNode)), mSetup(mSpeaker), mLife(mBuilder, instanceId)
{
    // The road's programs do not live beside the shipped drivers.
    CheckDriverInstalled::setDriverFolderForTesting(QStringLiteral(TILSO_DRIVERS_DIR));
    // Checked after construction because each member can fail on its own; outside umockdev-wrapper
    // this is false even when everything else worked.
    mValid = MockedSpeakerBed::inMockEnvironment() && mTemp.isValid() && mInstallation.isValid() &&
             mBed.isValid() && mSpeaker.isValid();
}

SpeakerRoadBench::~SpeakerRoadBench()
{
    // Clears the driver folder set in the constructor, so code running after the bench is gone no
    // longer sees the test drivers.
    CheckDriverInstalled::setDriverFolderForTesting(QString());
}

QStringList SpeakerRoadBench::openGlDrivers()
{
    QStringList drivers;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("(/proc/self/maps cannot be read)")};
    }
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // Takes the text from the first slash on, the mapped file's path; lines with no slash are
        // dropped by the contains check below.
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        const QString name = QFileInfo(path).fileName();
        if (line.contains('/') &&
            (name.contains(QLatin1String("_dri.so")) || name.startsWith(QLatin1String("libGLX_")) ||
             name.startsWith(QLatin1String("libLLVM"))) &&
            !drivers.contains(name)) {
            // A library is mapped in several segments, so each name is kept only once.
            drivers.append(name);
        }
    }
    return drivers;
}

QString SpeakerRoadBench::installedBundlePlist() const
{
    // Takes the first bundle in the drivers folder; with none the name is empty.
    const QString bundle =
        QDir(QStringLiteral(TILSO_DRIVERS_DIR)).entryList({QStringLiteral("*.kext")}).value(0);
    return mInstallation.targetFolder() + QLatin1Char('/') + bundle + QStringLiteral("/Contents/Info.plist");
}

void SpeakerRoadBench::unplugSpeaker()
{
    mBed.removeSerialDevice(mNode);
}

void SpeakerRoadBench::plugSpeakerBack()
{
    // The application is already running and listening, so the "add" event is sent; the device
    // gets a new node, as a replugged device does.
    mNode = plugSpeaker(mBed, true);
    mSpeaker.moveTo(mBed.masterFd(mNode));
}

QByteArray SpeakerRoadBench::lastReceived() const
{
    const QList<QByteArray> messages = mSpeaker.receivedMessages();
    return messages.isEmpty() ? QByteArray() : messages.last();
}
