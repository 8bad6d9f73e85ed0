// Plugs a simulated speaker into a mocked USB bus again and again and measures the time from its
// appearance to its proxy's ready(), through the application's own discovery wiring (IoBuilder).
//   umockdev-wrapper tilso-plug-time [plugs]
#include "MockedSpeakerBed.h"

#include "IoBuilder.h"
#include "MerrivoManager.h"
#include "SpeakerSimulator.h"
#include "TilsoSettings.h"
#include "UsbMerrivoStateMonitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <memory>

namespace {

// Runs the event loop in slices of at most 5 ms until done() holds or timeoutMs has passed, then
// asks done() once more, so a condition met during the last slice still counts; false means it
// timed out.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (!MockedSpeakerBed::inMockEnvironment()) {
        QTextStream(stderr) << "Run this under umockdev-wrapper.\n";
        return 2;
    }
    const int plugs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;

    MockedSpeakerBed bed;
    IoBuilder builder;
    UsbMerrivoStateMonitor monitor;
    builder.buildIoObjects();
    builder.connectUsbMerrivoStateMonitor(&monitor);
    MerrivoManager *manager = builder.getMerrivoManager();

    // One flag serves the whole run: each speaker the manager adds gets its proxy's ready() tied
    // to it, and each plug clears the flag before plugging.
    bool ready = false;
    QObject::connect(manager, &MerrivoManager::merrivoAdded, [&](MerrivoId id) {
        QObject::connect(manager->getMerrivo(id).data(), &MerrivoProxy::ready, [&ready]() { ready = true; });
    });
    builder.start();

    QList<double> times;
    // The simulators stay alive until main returns, even after their device node is removed.
    std::vector<std::unique_ptr<SpeakerSimulator>> speakers;
    for (int i = 0; i < plugs; ++i) {
        ready = false;
        QElapsedTimer clock;
        // Timing starts before the device node is added, so it covers everything from the node's
        // appearance to ready().
        clock.start();
        const QString node = bed.addSerialDevice(TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID,
                                                 QStringLiteral("Ilvo Speaker"));
        speakers.emplace_back(new SpeakerSimulator(bed.masterFd(node)));
        if (!waitUntil([&ready]() { return ready; }, 15000)) {
            QTextStream(stderr) << "plug " << i + 1 << ": the speaker never became ready\n";
            builder.destroyIoObjects();
            return 1;
        }
        // Converts nanoseconds to milliseconds and keeps the fraction: 123456789 ns gives
        // 123.456789, printed as 123.5.
        const double ms = clock.nsecsElapsed() / 1e6;
        times.append(ms);
        out << "plug " << i + 1 << ": " << QString::number(ms, 'f', 1) << " ms\n";
        out.flush();
        bed.removeSerialDevice(node);
        // Waits up to 10 s for the manager to drop every connection before the next plug; the
        // outcome is not checked.
        waitUntil([manager]() { return manager->getConnectionNames().isEmpty(); }, 10000);
    }
    builder.destroyIoObjects();

    std::sort(times.begin(), times.end());
    const int n = times.size();
    // An odd count takes the middle time and an even count averages the two middle ones: sorted
    // 10, 12, 14, 30 gives (12 + 14) / 2 = 13.
    const double median = n % 2 ? times.at(n / 2) : (times.at(n / 2 - 1) + times.at(n / 2)) / 2;
    out << "plug-to-ready over " << n << " plugs: median " << QString::number(median, 'f', 1) << " ms, min "
        << QString::number(times.first(), 'f', 1) << " ms, max " << QString::number(times.last(), 'f', 1)
        << " ms\n";
    return 0;
}
