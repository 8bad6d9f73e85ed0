/*
 * Runs a program under dbus-run-session as the leader of a new process group and reports ended
 * only after the leader has finished and its group is gone or has been killed. When the process
 * starts, its pid is recorded as the group id. onFinished stores the exit code, sends SIGTERM to
 * any leftovers and polls the group every 50 ms; the grace timer sends SIGKILL after GRACE_MS.
 * endWhenGone emits ended at most once.
 */
#include "ProgramSession.h"

#include <QTimer>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {
const QString PRELOAD = QStringLiteral("LD_PRELOAD");
}

ProgramSession::ProgramSession(QObject *parent)
    : QProcess(parent), mGraceTimer(new QTimer(this)), mGoneTimer(new QTimer(this))
{
    mGraceTimer->setObjectName(QStringLiteral("graceTimer"));
    mGraceTimer->setSingleShot(true);
    mGraceTimer->setInterval(GRACE_MS);
    connect(mGraceTimer, &QTimer::timeout, this, [this] {
        // After SIGKILL, mKilled lets endWhenGone end without waiting for the group to vanish,
        // once the leader has finished.
        signalGroup(SIGKILL);
        mKilled = true;
        endWhenGone();
    });
    mGoneTimer->setObjectName(QStringLiteral("groupGoneTimer"));
    mGoneTimer->setInterval(50);
    connect(mGoneTimer, &QTimer::timeout, this, &ProgramSession::endWhenGone);
    connect(this, &QProcess::started, this, [this] { mGroup = processId(); });
    connect(this, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int code, QProcess::ExitStatus) { onFinished(code); });
}

ProgramSession::~ProgramSession()
{
    signalGroup(SIGKILL);
}

void ProgramSession::startProgram(const QString &program, const QStringList &arguments)
{
    QProcessEnvironment environment = processEnvironment();
    if (environment.isEmpty()) {
        environment = QProcessEnvironment::systemEnvironment();
    }
    // "--" ends dbus-run-session's own options; LD_PRELOAD moves onto an env command so that only
    // the program gets it.
    QStringList command{QStringLiteral("--")};
    if (environment.contains(PRELOAD)) {
        command << QStringLiteral("env") << PRELOAD + QLatin1Char('=') + environment.value(PRELOAD);
        environment.remove(PRELOAD);
    }
    setProcessEnvironment(environment);
    start(QStringLiteral("dbus-run-session"), command << program << arguments);
}

void ProgramSession::stop()
{
    signalGroup(SIGTERM);
    // Repeated stops resend SIGTERM without restarting the countdown, and none is started after
    // the kill.
    if (!mGraceTimer->isActive() && !mKilled) {
        mGraceTimer->start();
    }
}

void ProgramSession::setupChildProcess()
{
    ::setpgid(0, 0);
}

bool ProgramSession::groupAlive() const
{
    // Signal 0 only probes; a negative pid addresses the group; EPERM means a member exists.
    // Before start, mGroup is 0, so false.
    return mGroup > 0 && (::kill(-pid_t(mGroup), 0) == 0 || errno == EPERM);
}

void ProgramSession::signalGroup(int signal) const
{
    if (groupAlive()) {
        ::kill(-pid_t(mGroup), signal);
    }
}

void ProgramSession::onFinished(int code)
{
    mFinished = true;
    mCode = code;
    // What the program left behind goes with it.
    if (groupAlive()) {
        stop();
        mGoneTimer->start();
    }
    endWhenGone();
}

void ProgramSession::endWhenGone()
{
    // Waits until the leader has finished and its group is gone or killed; mEnded keeps ended from
    // being emitted twice.
    if (mEnded || !mFinished || (groupAlive() && !mKilled)) {
        return;
    }
    mEnded = true;
    mGraceTimer->stop();
    mGoneTimer->stop();
    emit ended(mCode);
}
