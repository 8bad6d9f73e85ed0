// Measurements of the application for tools/app-bench.sh, each printed as "name value" lines:
//   tilso-app-bench startup PROGRAM BARE_WINDOW [RUNS]
//       the real program in test mode, RUNS times: milliseconds from the start of its process to its main
//       window's fade-in (its log's time stamp), its peak resident memory once it shows the language screen,
//       and the same memory figure of a bare widgets window of its main window's size, raster-only as the
//       program is and with Qt's defaults; medians.
//   tilso-app-bench road           (under umockdev-wrapper) the whole main road in real time, in milliseconds
//   tilso-app-bench idle SECONDS [steady-caret]
//       (under umockdev-wrapper) the CPU time used on the network list over that time, with the speaker's
//       heartbeat and the list's poll running; with steady-caret the focused field's caret does not blink,
//       which tells its repaints' share apart from that of the polls
// Every run needs an X display; the road and the idle load run the real build in process (the driver
// installs into temporary folders) with the simulated speaker on a mocked USB bus.
#include "MainRoad.h"
#include "MainWindow.h"
#include "ScreenBuilder.h"
#include "SpeakerRoadBench.h"
#include "TilsoLifeCycle.h"
#include "X11Windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs) {
            return false;
        }
        pause(10);
    }
    return true;
}

qint64 monotonicMs()
{
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

// The process's peak resident memory so far, in kB.
qint64 peakResidentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    static const QRegularExpression peak(QStringLiteral("^VmHWM:\\s*(\\d+) kB"),
                                         QRegularExpression::MultilineOption);
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

qint64 cpuMs()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

QString join(const QList<qint64> &values)
{
    QStringList texts;
    for (qint64 value : values) {
        texts << QString::number(value);
    }
    return texts.join(QLatin1Char(' '));
}

// The monotonic time stamp of the main window's fade-in in the test-mode log under home, -1 until written.
qint64 fadeStartedStamp(const QString &home)
{
    const QDir folder(home + QStringLiteral("/Desktop/tilsolog"));
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile log(folder.filePath(name));
        if (!log.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromLocal8Bit(log.readAll());
        const int at = text.indexOf(TilsoLifeCycle::FADE_STARTED_LINE);
        if (at >= 0) {
            bool ok = false;
            const qint64 stamp = text.mid(at + TilsoLifeCycle::FADE_STARTED_LINE.size())
                                     .section(QLatin1Char('\n'), 0, 0)
                                     .toLongLong(&ok);
            return ok ? stamp : -1;
        }
    }
    return -1;
}

// A program in a home of its own, watched through its windows: waits until its first window that is not a
// splash has been shown alone for a second, reads its peak memory, then closes that window.
struct WatchedRun
{
    qint64 peakKb = -1;
    QSize windowSize;
    int exitCode = -1;
};

WatchedRun watch(QProcess &program, const X11Windows &windows)
{
    WatchedRun run;
    X11Windows::TopLevel window;
    QElapsedTimer alone;
    const qint64 pid = program.processId();
    const bool shown = waitFor(
        [&] {
            bool splash = false;
            for (const X11Windows::TopLevel &top : windows.topLevels(pid)) {
                splash |= top.viewable && top.splash;
                if (top.viewable && !top.splash && (window.id == 0 || window.id == top.id)) {
                    window = top;
                }
            }
            if (window.id != 0 && !splash && !alone.isValid()) {
                alone.start();
            }
            return alone.isValid() && alone.elapsed() > 1000;
        },
        30000);
    if (!shown) {
        program.kill();
        program.waitForFinished(5000);
        return run;
    }
    run.peakKb = peakResidentKb(pid);
    run.windowSize = window.geometry.size();
    windows.requestClose(window.id);
    if (program.waitForFinished(20000) && program.exitStatus() == QProcess::NormalExit) {
        run.exitCode = program.exitCode();
    }
    return run;
}

QProcessEnvironment homeEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("TMPDIR"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home); // a QTemporaryDir: mode 0700
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

int startup(const QString &program, const QString &bareWindow, int runs)
{
    X11Windows windows;
    if (!windows.isValid()) {
        QTextStream(stderr) << "No X display.\n";
        return 1;
    }
    QList<qint64> startups;
    QList<qint64> peaks;
    QList<qint64> barePeaks;
    QList<qint64> defaultBarePeaks;
    QSize size;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        QProcess application;
        application.setProcessEnvironment(homeEnvironment(home.path()));
        application.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 started = monotonicMs();
        application.start(program, {QStringLiteral("-pelk")});
        qint64 stamp = -1;
        waitFor([&] { return (stamp = fadeStartedStamp(home.path())) >= 0; }, 30000);
        const WatchedRun run = watch(application, windows);
        if (stamp < 0 || run.exitCode != 0) {
            QTextStream(stderr) << "The program did not start and end as expected.\n";
            return 1;
        }
        startups << stamp - started;
        peaks << run.peakKb;
        size = run.windowSize;

        for (const bool qtDefaults : {false, true}) {
            QProcess bare;
            bare.setProcessEnvironment(homeEnvironment(home.path()));
            QStringList arguments{QString::number(size.width()), QString::number(size.height())};
            if (qtDefaults) {
                arguments << QStringLiteral("default");
            }
            bare.start(bareWindow, arguments);
            const WatchedRun bareRun = watch(bare, windows);
            if (bareRun.exitCode != 0) {
                QTextStream(stderr) << "The bare window did not start and end as expected.\n";
                return 1;
            }
            (qtDefaults ? defaultBarePeaks : barePeaks) << bareRun.peakKb;
        }
    }
    out() << "startup_ms " << median(startups) << "\nstartup_runs_ms " << join(startups) << "\npeak_kb "
          << median(peaks) << "\nbare_peak_kb " << median(barePeaks) << "\nbare_qt_defaults_peak_kb "
          << median(defaultBarePeaks) << "\nwindow " << size.width() << 'x' << size.height() << '\n';
    return 0;
}

bool toNetworkList(MainRoad &road)
{
    return road.splash() && road.languageScreen() && road.chooseLanguage(QStringLiteral("English")) &&
           road.acceptLicence() && road.installDriver() && road.networkList();
}

int roadOrIdle(int idleSeconds)
{
    SpeakerRoadBench bench(QStringLiteral("tilso-app-bench"));
    if (!bench.isValid()) {
        QTextStream(stderr) << "Needs umockdev-wrapper.\n";
        return 1;
    }
    MainRoad road(QStringLiteral("app-bench"));
    road.setFiresPollTimers(false);
    qint64 idleCpu = -1;
    qint64 idleWall = -1;
    // When the speaker reported that it had joined, on its own clock.
    qint64 joinedAt = -1;
    QObject::connect(&bench.setup(), &SimulatedSpeakerSetup::joinEnded, &road, [&](bool joined) {
        if (joined) {
            joinedAt = bench.speaker().elapsedMs();
        }
    });
    if (idleSeconds > 0) {
        road.start([&](MainRoad &r) {
            if (!toNetworkList(r)) {
                return false;
            }
            // Back in the application's own event loop while the time runs.
            const qint64 cpu = cpuMs();
            const qint64 wall = monotonicMs();
            QTimer::singleShot(idleSeconds * 1000, &r, [&, cpu, wall] {
                idleCpu = cpuMs() - cpu;
                idleWall = monotonicMs() - wall;
                ScreenBuilder::getMainWindow()->close();
            });
            return true;
        });
    } else {
        road.start([](MainRoad &r) {
            return toNetworkList(r) && r.enterPassword(SimulatedSpeakerSetup::HOME_PASSPHRASE) &&
                   r.connectToNetwork() && r.joinSucceeds() && r.updateSoftware() && r.finish();
        });
    }
    QElapsedTimer clock;
    clock.start();
    const int code = bench.run();
    const qint64 elapsed = clock.elapsed();
    if (code != 0 || !road.failure().isEmpty()) {
        QTextStream(stderr) << "The road failed: " << road.failure() << '\n';
        return 1;
    }
    if (idleSeconds > 0) {
        out() << "idle_cpu_ms " << idleCpu << "\nidle_wall_ms " << idleWall << '\n';
    } else {
        QStringList steps;
        for (const auto &step : road.timeline()) {
            steps << QStringLiteral("%1=%2")
                         .arg(step.first)
                         .arg(step.second)
                         .replace(QLatin1Char(' '), QLatin1Char('_'));
        }
        // The update starts once the heartbeat has reported the speaker on the network: the wait for the
        // first heartbeat after the join depends on where the heartbeat stood.
        qint64 heartbeatWait = -1;
        for (const SpeakerSimulator::Received &message : bench.speaker().received()) {
            if (joinedAt >= 0 && message.atMs > joinedAt &&
                message.message.contains("<name>GetStatus</name>")) {
                heartbeatWait = message.atMs - joinedAt;
                break;
            }
        }
        out() << "road_ms " << elapsed << "\nheartbeat_wait_ms " << heartbeatWait << "\nroad_steps_ms "
              << steps.join(QLatin1Char(' ')) << '\n';
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's own main does.
    TilsoLifeCycle::setApplicationAttributes();
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = arguments.value(1);
    if (command == QLatin1String("startup") && arguments.size() >= 4) {
        return startup(arguments.at(2), arguments.at(3), arguments.value(4, QStringLiteral("3")).toInt());
    }
    if (command == QLatin1String("road")) {
        return roadOrIdle(0);
    }
    if (command == QLatin1String("idle") && arguments.size() >= 3) {
        if (arguments.value(3) == QLatin1String("steady-caret")) {
            QApplication::setCursorFlashTime(0);
        }
        return roadOrIdle(qMax(1, arguments.at(2).toInt()));
    }
    QTextStream(stderr)
        << "usage: tilso-app-bench startup PROGRAM BARE_WINDOW [RUNS] | road | idle SECONDS [steady-caret]\n";
    return 2;
}
