// Parsing and decoding of the replies that the speaker sends most and longest: the network list (GetAPs,
// 40 networks) and the status heartbeat (GetStatus). The figure that matters is "cpu_per_byte": CPU
// nanoseconds per byte of line, against a byte time of 86.8 microseconds at 115 200 baud.

#include "MethodNames.h"
#include "TagNames.h"
#include "TilsoResponseMessage.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QList>
#include <QString>

namespace {

const char *const SECURITY_CODES[] = {"wpa2aes", "wpa2tkip", "wpaaes", "wpatkip", "wep", "none"};

// A GetAPs reply as the speaker sends it; with unescaped set, some names hold a raw "&" and need the repair.
QByteArray networkListReply(int networks, bool unescaped)
{
    QByteArray line("<methodResp><name>GetAPs</name>");
    for (int i = 0; i < networks; ++i) {
        const QByteArray name = (unescaped && i % 4 == 0) ? "Cafe & Bar " : "HomeNetwork-";
        line += "<ssid>" + name + QByteArray::number(i) + "</ssid>";
        line += "<q>" + QByteArray::number(20 + (i * 7) % 80) + "</q>";
        line += "<c>" + QByteArray::number(1 + i % 13) + "</c>";
        line += QByteArray("<s>") + SECURITY_CODES[i % 6] + "</s>";
        if (i % 5 == 0) {
            line += "<s>wpa2aes</s>";
        }
    }
    line += "<ret>ok</ret></methodResp>";
    return line;
}

void setLineCounters(benchmark::State &state, const QByteArray &line)
{
    const double bytes = line.size();
    state.SetBytesProcessed(int64_t(state.iterations()) * line.size());
    state.counters["line_bytes"] = bytes;
    // Rates are taken over CPU time; inverted, this is CPU seconds per byte (shown as e.g. "85n" = 85 ns).
    state.counters["cpu_per_byte"] = benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

void networkList(benchmark::State &state, bool unescaped)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QByteArray line = networkListReply(40, unescaped);
    TilsoResponseMessage response;
    for (auto _ : state) {
        response.setMessage(&line);
        QList<MerrivoAccessPointInfo> networks;
        const bool awaited = response.isMethodName(MethodNames::GET_SSID_LIST);
        const MerrivoResponseStatus status = response.getReturnCode();
        response.getValuesAsAccessPointInfo(networks);
        benchmark::DoNotOptimize(awaited);
        benchmark::DoNotOptimize(status);
        if (networks.size() != 40) {
            state.SkipWithError("the reply did not decode to 40 networks");
            break;
        }
    }
    qInstallMessageHandler(nullptr);
    setLineCounters(state, line);
}

void BM_GetAPs40(benchmark::State &state)
{
    networkList(state, false);
}

void BM_GetAPs40NeedingRepair(benchmark::State &state)
{
    networkList(state, true);
}

void BM_GetStatus(benchmark::State &state)
{
    const QByteArray line("<methodResp><name>GetStatus</name><batt>ok</batt><updating>0</updating>"
                          "<wificonn>1</wificonn><bcready>1</bcready><ret>ok</ret></methodResp>");
    TilsoResponseMessage response;
    for (auto _ : state) {
        response.setMessage(&line);
        QString battery;
        QString updating;
        QString wifiConnected;
        QString bridgecoReady;
        const bool awaited = response.isMethodName(MethodNames::GET_MERRIVO_STATUS);
        const MerrivoResponseStatus status = response.getReturnCode();
        const bool complete = response.getValueAsString(TagNames::BATTERY, battery) &&
                              response.getValueAsString(TagNames::UPDATING, updating) &&
                              response.getValueAsString(TagNames::WIFI_CONNECTED, wifiConnected) &&
                              response.getValueAsString(TagNames::BRIDGECO_READY, bridgecoReady);
        benchmark::DoNotOptimize(awaited);
        benchmark::DoNotOptimize(status);
        if (!complete) {
            state.SkipWithError("the status reply did not decode");
            break;
        }
    }
    setLineCounters(state, line);
}

} // namespace

BENCHMARK(BM_GetAPs40);
BENCHMARK(BM_GetAPs40NeedingRepair);
BENCHMARK(BM_GetStatus);

BENCHMARK_MAIN();
