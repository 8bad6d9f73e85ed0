// The traffic relay of the serial link to the test tools' log window while the window is hidden, as it is in
// every run: per iteration one heartbeat call sent and its reply received through the link's own logging.
// The log file is off, as without the test mode. The figure is "cpu_per_line": CPU time per relayed line.

#include "ILogger.h"
#include "LoggerFactory.h"
#include "PelkMessageEmitter.h"
#include "SerialPortAdapter.h"
#include "SpcSignalEmitter.h"
#include "SpcTilsoMode.h"
#include "TilsoMessagesWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QSharedPointer>
#include <QTimer>

namespace {

void BM_HiddenTrafficLog(benchmark::State &state)
{
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->TurnLoggingOff();
    TilsoMessagesWidget log(nullptr);
    const QMetaObject::Connection relay =
        QObject::connect(PelkMessageEmitter::emitter(), &PelkMessageEmitter::signalLogTilsoMessage, &log,
                         &TilsoMessagesWidget::addTilsoMessage);
    auto buffer = QSharedPointer<QByteArray>::create();
    QTimer responseTimer;
    SpcTilsoMode link(QSharedPointer<SerialPortAdapter>::create(QStringLiteral("/dev/null-bench")), buffer,
                      &responseTimer, QSharedPointer<SpcSignalEmitter>::create());
    const QByteArray call("<methodCall><name>GetStatus</name></methodCall>");
    const QByteArray reply("<methodResp><name>GetStatus</name><batt>ok</batt><updating>0</updating>"
                           "<wificonn>1</wificonn><bcready>1</bcready><ret>ok</ret></methodResp>\r\n");
    QByteArray line;
    for (auto _ : state) {
        link.logMessageFromTilso(call);
        link.appendToInputBuffer(reply);
        if (!link.nextMessage(line)) {
            state.SkipWithError("the reply was not cut out");
            break;
        }
    }
    QObject::disconnect(relay);
    state.counters["cpu_per_line"] =
        benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_HiddenTrafficLog);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
