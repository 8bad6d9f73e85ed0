// CPU time of one port scan of the USB serial monitor, which runs every 5000 ms while the program is open:
// the full udev enumeration (each scan where the ports changed) against the scan that finds the same ports
// as before (every other scan). Run as it is for the computer's own /sys, and under umockdev-wrapper for a
// mocked bus with one speaker, a foreign USB serial adapter and a few virtual consoles and on-board ports.
#include "MockedSpeakerBed.h"
#include "SerialPortEnumerator.h"
#include "TilsoSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

void fullEnumeration(benchmark::State &state)
{
    QList<SerialPortInfo> ports;
    for (auto _ : state) {
        SerialPortEnumerator::scanUdevPorts(ports);
        benchmark::DoNotOptimize(ports);
    }
    state.counters["ports"] = ports.size();
}
BENCHMARK(fullEnumeration);

void unchangedScan(benchmark::State &state)
{
    SerialPortEnumerator enumerator;
    QStringList replaced;
    QList<SerialPortInfo> ports = enumerator.currentPorts(replaced);
    for (auto _ : state) {
        ports = enumerator.currentPorts(replaced);
        benchmark::DoNotOptimize(ports);
    }
    state.counters["ports"] = ports.size();
}
BENCHMARK(unchangedScan);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::unique_ptr<MockedSpeakerBed> bed;
    if (MockedSpeakerBed::inMockEnvironment()) {
        bed = std::make_unique<MockedSpeakerBed>();
        bed->addSerialDevice(TilsoSettings::MERRIVO_VID, TilsoSettings::MERRIVO_PID, "Ilvo Speaker", false);
        bed->addSerialDevice(0x1234, 0x5678, "Other Gadget", false, QStringLiteral("ttyUSB"));
        for (int i = 0; i < 8; ++i) {
            bed->addConsoleTty(QStringLiteral("tty%1").arg(i), i);
        }
        for (int i = 0; i < 4; ++i) {
            bed->addConsoleTty(QStringLiteral("ttyS%1").arg(i), 64 + i);
        }
    }
    benchmark::Initialize(&argc, argv);
    fprintf(stderr, "Ports of %s\n", bed ? "a mocked bus (umockdev)" : "this computer's /sys");
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
