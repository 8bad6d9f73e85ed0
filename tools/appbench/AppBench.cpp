// Measurements of the application for tools/app-bench.sh, each printed as "name value" lines. Every command
// needs an X display without a window manager (a virtual one); the programs run in processes of their own
// with a private home, temporary and runtime folder, and are watched from outside through the X server.
//   tilso-app-bench startup RUNS BARE_WINDOW PROGRAM...
//       each program without arguments, RUNS times (the programs in turn): milliseconds from the start of
//       its process to the first frame of its main window on the screen (see FirstFrameWatch), and its peak
//       resident memory once the language screen has settled (and what is resident then); the same peak of a
//       bare window with one label of the main window's size; medians.
//   tilso-app-bench idle SECONDS SIMULATOR DRIVERS_INSTALLED BARE_WINDOW PROGRAM...
//       each program under the speaker simulator (--setup) with its driver bundle seen as installed
//       (DRIVERS_INSTALLED PROGRAM_DIR/drivers PROGRAM), taken by Return on the language and the licence
//       screens to the network list, then left alone for SECONDS: the CPU time of the program's own process
//       over that time; then the same for a bare window holding one focused line edit
//   tilso-app-bench road
//       (under umockdev-wrapper) the whole main road in real time in process, from the start of the life
//       to the click on Finish, and the fixed waits on its path, taken from the application's constants
#include "BuiltApplication.h"
#include "FirstFrameWatch.h"
#include "MainRoad.h"
#include "MainWindow.h"
#include "ModelTimings.h"
#include "ProgramEnvironment.h"
#include "ScreenBuilder.h"
#include "SpeakerRoadBench.h"
#include "SplashScreen.h"
#include "TilsoLifeCycle.h"
#include "UpdateProgressWidget.h"
#include "X11Windows.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <unistd.h>

// Xlib's macros clash with Qt's names: its key symbols come after every Qt header.
#include <X11/keysym.h>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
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

qint64 monotonicMs()
{
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

// A line of /proc/PID/status, in kB.
qint64 statusKb(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

// The CPU time (user and system) the process has used, in ms; -1 when it is gone.
qint64 processCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray text = stat.readAll();
    // The fields after the command's name in parentheses: state is the 3rd field, utime the 14th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        return -1;
    }
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return ticks * 1000 / ::sysconf(_SC_CLK_TCK);
}

// Reads the display's events until the condition holds; false after timeoutMs.
bool watchUntil(FirstFrameWatch &watch, const std::function<bool()> &condition, int timeoutMs)
{
    const qint64 until = monotonicMs() + timeoutMs;
    while (!condition()) {
        if (monotonicMs() > until) {
            return false;
        }
        watch.readEvents(20);
    }
    return true;
}

// Until the main window has shown and then not changed beyond small areas (a caret) for quietMs.
bool settled(FirstFrameWatch &watch, int quietMs, int timeoutMs)
{
    return watchUntil(
        watch,
        [&] { return watch.firstFrameMs() >= 0 && monotonicMs() - watch.lastLargeDrawMs() >= quietMs; },
        timeoutMs);
}

void end(QProcess &process, const X11Windows &windows, unsigned long window)
{
    if (window != 0) {
        windows.requestClose(window);
    }
    if (!process.waitForFinished(window != 0 ? 10000 : 0)) {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
}

struct ShownRun
{
    qint64 firstFrameMs = -1;
    qint64 peakKb = -1;
    qint64 residentKb = -1;
    QSize size;
};

// Starts the program in a home of its own and waits for its main window to show and settle.
ShownRun showAndSettle(const QString &program, const QStringList &arguments, FirstFrameWatch &watch,
                       const X11Windows &windows)
{
    ShownRun run;
    QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(ProgramEnvironment::withPrivateFolder(home.path()));
    process.setStandardOutputFile(QProcess::nullDevice());
    const qint64 started = monotonicMs();
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        return run;
    }
    watch.watch(process.processId());
    if (settled(watch, 1000, 60000)) {
        run.firstFrameMs = watch.firstFrameMs() - started;
        run.peakKb = statusKb(process.processId(), "VmHWM");
        run.residentKb = statusKb(process.processId(), "VmRSS");
        run.size = watch.mainGeometry().size();
    }
    end(process, windows, watch.mainWindow());
    return run;
}

int startup(int runs, const QString &bareWindow, const QStringList &programs)
{
    FirstFrameWatch watch;
    X11Windows windows;
    if (!watch.isValid() || !windows.isValid()) {
        err() << "No X display.\n";
        return 1;
    }
    QVector<QList<qint64>> startups(programs.size());
    QVector<QList<qint64>> peaks(programs.size());
    QVector<QList<qint64>> residents(programs.size());
    QList<qint64> barePeaks;
    QSize size;
    for (int i = 0; i < runs; ++i) {
        for (int p = 0; p < programs.size(); ++p) {
            const ShownRun run = showAndSettle(programs.at(p), {}, watch, windows);
            if (run.firstFrameMs < 0) {
                err() << "The main window of " << programs.at(p) << " did not show.\n";
                return 1;
            }
            startups[p] << run.firstFrameMs;
            peaks[p] << run.peakKb;
            residents[p] << run.residentKb;
            size = run.size;
        }
        const ShownRun bare = showAndSettle(
            bareWindow,
            {QStringLiteral("label"), QString::number(size.width()), QString::number(size.height())}, watch,
            windows);
        if (bare.peakKb < 0) {
            err() << "The bare window did not show.\n";
            return 1;
        }
        barePeaks << bare.peakKb;
    }
    out() << "compositing " << (watch.compositing() ? 1 : 0) << "\nwindow " << size.width() << 'x'
          << size.height() << "\nbare_peak_kb " << median(barePeaks) << '\n';
    for (int p = 0; p < programs.size(); ++p) {
        out() << "program " << programs.at(p) << "\nstartup_ms " << median(startups.at(p))
              << "\nstartup_runs_ms " << join(startups.at(p)) << "\npeak_kb " << median(peaks.at(p))
              << "\npeak_runs_kb " << join(peaks.at(p)) << "\nresident_kb " << median(residents.at(p))
              << '\n';
    }
    return 0;
}

struct IdleRun
{
    qint64 cpuMs = -1;
    qint64 wallMs = -1;
    int draws = 0;
    // From the start of the measurement to the last drawing of the main window (-1: none).
    qint64 lastDrawMs = -1;
};

// The CPU time of the watched process while nothing is done for that many seconds.
IdleRun leaveAlone(FirstFrameWatch &watch, int seconds)
{
    IdleRun run;
    const qint64 pid = watch.pid();
    const int drawsBefore = watch.drawCount();
    const qint64 cpu = processCpuMs(pid);
    const qint64 wall = monotonicMs();
    qint64 lastDraw = -1;
    int draws = drawsBefore;
    while (monotonicMs() - wall < seconds * 1000) {
        watch.readEvents(100);
        if (watch.drawCount() != draws) {
            draws = watch.drawCount();
            lastDraw = monotonicMs() - wall;
        }
    }
    const qint64 cpuAfter = processCpuMs(pid);
    run.wallMs = monotonicMs() - wall;
    run.cpuMs = cpu >= 0 && cpuAfter >= 0 ? cpuAfter - cpu : -1;
    run.draws = watch.drawCount() - drawsBefore;
    run.lastDrawMs = lastDraw;
    return run;
}

int countIn(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(text)) : 0;
}

// The program under the simulator, taken to the network list and left alone there.
IdleRun idleOnNetworkList(const QString &program, const QString &simulator, const QString &driversInstalled,
                          int seconds, FirstFrameWatch &watch, const X11Windows &windows)
{
    QTemporaryDir home;
    const QString log = home.filePath(QStringLiteral("simulator.log"));
    QProcess session;
    QProcessEnvironment environment = ProgramEnvironment::withPrivateFolder(home.path());
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en_US"));
    session.setProcessEnvironment(environment);
    session.setStandardOutputFile(log);
    session.setProcessChannelMode(QProcess::MergedChannels);
    const QString drivers = QFileInfo(program).absolutePath() + QStringLiteral("/drivers");
    watch.watch(-1);
    session.start(simulator, {QStringLiteral("--setup"), QStringLiteral("--verbose"), QStringLiteral("--"),
                              driversInstalled, drivers, program});
    IdleRun run;
    const auto fail = [&](const char *why) {
        err() << program << ": " << why << '\n';
        end(session, windows, 0);
        return run;
    };
    if (!session.waitForStarted() || !settled(watch, 1000, 60000)) {
        return fail("the language screen did not show");
    }
    // There is no window manager to give the new window the focus (and with it a blinking caret).
    windows.focus(watch.mainWindow());
    // Return takes the language screen's OK, then the licence's Agree (each has the focus).
    for (const char *screen : {"the licence did not show", "the network list did not show"}) {
        const qint64 pressed = monotonicMs();
        const int networkLists = countIn(log, "<name>GetAPs</name>");
        if (!windows.pressKey(XK_Return) ||
            !watchUntil(
                watch, [&] { return watch.lastLargeDrawMs() > pressed; }, 30000)) {
            return fail(screen);
        }
        const bool last = qstrcmp(screen, "the network list did not show") == 0;
        // The network list shows once the speaker was asked for its networks and the screen stays still.
        if (last && !watchUntil(
                        watch, [&] { return countIn(log, "<name>GetAPs</name>") > networkLists; }, 30000)) {
            return fail(screen);
        }
        if (!settled(watch, last ? 3000 : 1000, 30000)) {
            return fail(screen);
        }
    }
    run = leaveAlone(watch, seconds);
    end(session, windows, 0);
    return run;
}

void printIdle(const QString &prefix, const IdleRun &run)
{
    out() << prefix << "idle_cpu_ms " << run.cpuMs << '\n'
          << prefix << "idle_wall_ms " << run.wallMs << '\n'
          << prefix << "idle_draws " << run.draws << '\n'
          << prefix << "idle_last_draw_ms " << run.lastDrawMs << '\n';
}

int idle(int seconds, const QString &simulator, const QString &driversInstalled, const QString &bareWindow,
         const QStringList &programs)
{
    FirstFrameWatch watch;
    X11Windows windows;
    if (!watch.isValid() || !windows.isValid()) {
        err() << "No X display.\n";
        return 1;
    }
    QSize size;
    for (const QString &program : programs) {
        const IdleRun run = idleOnNetworkList(program, simulator, driversInstalled, seconds, watch, windows);
        if (run.cpuMs < 0) {
            return 1;
        }
        size = watch.mainGeometry().size();
        out() << "program " << program << '\n';
        printIdle(QString(), run);
    }
    QTemporaryDir home;
    QProcess bare;
    bare.setProcessEnvironment(ProgramEnvironment::withPrivateFolder(home.path()));
    bare.start(bareWindow,
               {QStringLiteral("line-edit"), QString::number(size.width()), QString::number(size.height())});
    watch.watch(bare.waitForStarted() ? bare.processId() : 0);
    if (!settled(watch, 1000, 30000)) {
        err() << "The bare window did not show.\n";
        return 1;
    }
    const IdleRun run = leaveAlone(watch, seconds);
    end(bare, windows, watch.mainWindow());
    printIdle(QStringLiteral("bare_"), run);
    return run.cpuMs < 0 ? 1 : 0;
}

bool toNetworkList(MainRoad &road)
{
    return road.splash() && road.languageScreen() && road.chooseLanguage(QStringLiteral("English")) &&
           road.acceptLicence() && road.installDriver() && road.networkList();
}

// The messages of that method the speaker received after the first one of another (the first when empty).
int callsAfter(SpeakerRoadBench &bench, const QByteArray &method, const QByteArray &after)
{
    bool counting = after.isEmpty();
    int calls = 0;
    for (const SpeakerSimulator::Received &message : bench.speaker().received()) {
        counting |= message.message.contains("<name>" + after + "</name>");
        calls += counting && message.message.contains("<name>" + method + "</name>") ? 1 : 0;
    }
    return calls;
}

int road()
{
    SpeakerRoadBench bench(QStringLiteral("tilso-app-bench"));
    if (!bench.isValid()) {
        err() << "Needs umockdev-wrapper.\n";
        return 1;
    }
    MainRoad road(QStringLiteral("app-bench"));
    road.setFiresPollTimers(false);
    QElapsedTimer clock;
    qint64 finished = -1;
    // When the speaker reported that it had joined, on its own clock.
    qint64 joinedAt = -1;
    QObject::connect(&bench.setup(), &SimulatedSpeakerSetup::joinEnded, &road, [&](bool joined) {
        if (joined) {
            joinedAt = bench.speaker().elapsedMs();
        }
    });
    const auto duration = [](const QAbstractAnimation *animation) {
        return animation ? qint64(animation->duration()) : -1;
    };
    qint64 mainFade = -1;
    qint64 openFade = -1;
    qint64 closeFade = -1;
    road.start([&](MainRoad &r) {
        if (!(toNetworkList(r) && r.enterPassword(SimulatedSpeakerSetup::HOME_PASSPHRASE) &&
              r.connectToNetwork() && r.joinSucceeds() && r.updateSoftware() && r.finish())) {
            return false;
        }
        finished = clock.elapsed();
        // The fades' lengths, while the windows that own them are still there.
        mainFade = duration(ScreenBuilder::getMainWindow()->findChild<QPropertyAnimation *>(
            QStringLiteral("showMainWindowAnimation")));
        openFade = duration(BuiltApplication::openFade());
        closeFade = duration(BuiltApplication::closeFade());
        return true;
    });
    clock.start();
    const int code = bench.run();
    if (code != 0 || !road.failure().isEmpty() || finished < 0) {
        err() << "The road failed: " << road.failure() << '\n';
        return 1;
    }
    if (mainFade < 0 || openFade < 0 || closeFade < 0) {
        err() << "The fades on the road were not found (the main window's showMainWindowAnimation, the "
                 "dialog's "
                 "fade groups).\n";
        return 1;
    }
    // The update starts once the heartbeat has reported the speaker on the network: the wait for the first
    // status report after the join depends on where the heartbeat stood.
    qint64 heartbeatWait = -1;
    for (const SpeakerSimulator::Received &message : bench.speaker().received()) {
        if (joinedAt >= 0 && message.atMs > joinedAt && message.message.contains("<name>GetStatus</name>")) {
            heartbeatWait = message.atMs - joinedAt;
            break;
        }
    }
    // The connection page polls once at its start, then every interval until the join; the update page
    // polls only after each interval.
    const int connectionPolls = callsAfter(bench, "GetWifiSts", "NetCfgFin") - 1;
    const int updatePolls = callsAfter(bench, "GetUpSts", "DoWifiUp");
    // The waits on the road's critical path, in its order. Waits that run while a longer one runs are not
    // counted again: the connection page's opening fade (inside its first poll interval), the driver page's
    // opening fade (cut short by the end of the installation: no settle time), the download's 100 % hold
    // (inside the fourth update poll). Between the join and the update the connection page's closing fade and
    // the update page's opening fade run while the heartbeat's report of the speaker on the network is
    // awaited: the longer of the two counts.
    const QList<QPair<QString, qint64>> waits = {
        {QStringLiteral("splash fade-in"), SplashScreen::FADE_MS},
        {QStringLiteral("splash minimum display"), SplashScreen::MINIMUM_DISPLAY_MS},
        {QStringLiteral("main window fade-in"), mainFade},
        {QStringLiteral("driver page closing fade"), closeFade},
        {QStringLiteral("connection polls until the join"),
         connectionPolls * ModelTimings::CONNECTION_STATUS_POLL_INTERVAL_MS},
        {QStringLiteral("the heartbeat's report after the join, or the fades meanwhile"),
         qMax(heartbeatWait, closeFade + openFade)},
        {QStringLiteral("update polls until updated"),
         updatePolls * ModelTimings::UPDATE_STATUS_POLL_INTERVAL_MS},
        {QStringLiteral("installation's 100 % hold"), UpdateProgressWidget::HOLD_MS},
        {QStringLiteral("successful page opening fade"), openFade},
        {QStringLiteral("successful page closing fade"), closeFade},
    };
    qint64 fixed = 0;
    for (const auto &wait : waits) {
        out() << "wait_ms " << wait.second << ' ' << wait.first << '\n';
        fixed += wait.second;
    }
    QStringList steps;
    for (const auto &step : road.timeline()) {
        steps << QStringLiteral("%1=%2")
                     .arg(step.first)
                     .arg(step.second)
                     .replace(QLatin1Char(' '), QLatin1Char('_'));
    }
    out() << "connection_polls " << connectionPolls << "\nupdate_polls " << updatePolls
          << "\nheartbeat_wait_ms " << heartbeatWait << "\nroad_ms " << finished << "\nroad_fixed_ms "
          << fixed << "\nroad_ratio " << QString::number(double(finished) / fixed, 'f', 4)
          << "\nroad_steps_ms " << steps.join(QLatin1Char(' ')) << '\n';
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
    if (command == QLatin1String("startup") && arguments.size() >= 5) {
        return startup(qMax(1, arguments.at(2).toInt()), arguments.at(3), arguments.mid(4));
    }
    if (command == QLatin1String("idle") && arguments.size() >= 7) {
        return idle(qMax(1, arguments.at(2).toInt()), arguments.at(3), arguments.at(4), arguments.at(5),
                    arguments.mid(6));
    }
    if (command == QLatin1String("road")) {
        return road();
    }
    err() << "usage: tilso-app-bench startup RUNS BARE_WINDOW PROGRAM... | idle SECONDS SIMULATOR "
             "DRIVERS_INSTALLED BARE_WINDOW PROGRAM... | road\n";
    return 2;
}
