#include "HostPrivilege.h"

#include "HostConfiguration.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <vector>

namespace OrvexCommon {

namespace {
// How often a wait for output looks at the stop request.
const int STOP_POLL_MS = 100;
// How long an ended runner has to go after SIGTERM before it is killed.
const int WITHDRAW_WAIT_MS = 3000;

// The processes let go of while their program still ran. They are never destroyed: QProcess's destructor
// would kill the program (in the middle of its work) and wait for it again, and one that runs as root it
// cannot even kill. This pointer keeps them reachable, so that a leak check does not count them.
QMutex s_releasedMutex;
std::vector<QProcess *> *s_released = nullptr;

void LetGo(std::unique_ptr<QProcess> process)
{
    QMutexLocker locker(&s_releasedMutex);
    if (s_released == nullptr) {
        s_released = new std::vector<QProcess *>();
    }
    s_released->push_back(process.release());
}
} // namespace

const QString HostPrivilege::ROOT_PATH = QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin");

HostPrivilege::HostPrivilege() = default;

HostPrivilege::~HostPrivilege()
{
    Finish();
}

void HostPrivilege::SetStopRequest(const QAtomicInt *stop)
{
    m_stop = stop;
}

bool HostPrivilege::StopRequested() const
{
    return m_stop != nullptr && m_stop->loadAcquire() != 0;
}

int HostPrivilege::Acquire()
{
    m_runner = HostConfiguration::PrivilegeRunner();
    if (!m_runner.isEmpty()) {
        return 0;
    }
    if (HostConfiguration::RunsAsRoot()) {
        m_direct = true;
        return 0;
    }
    // pkexec from its fixed place: a program found through PATH could be anyone's, asking for the
    // administrator's password.
    const QFileInfo pkexec(HostConfiguration::PkexecProgram());
    if (!pkexec.isAbsolute() || !pkexec.isFile() || !pkexec.isExecutable()) {
        return ENOENT;
    }
    m_runner = pkexec.filePath();
    return 0;
}

int HostPrivilege::Start(const QString &program, const QStringList &arguments)
{
    if (!m_direct && m_runner.isEmpty()) {
        return ENOENT;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->setInputChannelMode(QProcess::ForwardedInputChannel);
    if (m_direct) {
        // pkexec gives its program an environment of its own; run directly, root gets one too: the system's
        // PATH and the C locale, nothing of the caller's (POSIXLY_CORRECT, for one, changes how the
        // script's commands read their options).
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), ROOT_PATH);
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        m_process->setProcessEnvironment(environment);
        m_process->start(program, arguments, QIODevice::ReadOnly);
    } else {
        m_process->start(m_runner, QStringList{program} + arguments, QIODevice::ReadOnly);
    }
    if (!m_process->waitForStarted(-1)) {
        m_process.reset();
        return EXIT_NOT_AUTHORISED;
    }
    return 0;
}

bool HostPrivilege::ReadChunk(QByteArray *chunk, int bufferSize)
{
    if (!m_process) {
        return false;
    }
    const int maximum = qMax(1, bufferSize - 1);
    for (;;) {
        const int lineEnd = m_buffer.indexOf('\n');
        if (lineEnd >= 0 && lineEnd < maximum) {
            *chunk = m_buffer.left(lineEnd + 1);
            m_buffer.remove(0, lineEnd + 1);
            return true;
        }
        if (m_buffer.size() >= maximum) {
            *chunk = m_buffer.left(maximum);
            m_buffer.remove(0, maximum);
            return true;
        }
        if (m_ended) {
            if (m_buffer.isEmpty()) {
                return false;
            }
            *chunk = m_buffer;
            m_buffer.clear();
            return true;
        }
        m_ended = !WaitForOutput();
        const QByteArray data = m_process->readAllStandardOutput();
        m_readAnything = m_readAnything || !data.isEmpty();
        m_buffer += data;
    }
}

bool HostPrivilege::WaitForOutput()
{
    for (;;) {
        if (m_process->bytesAvailable() > 0 || m_process->waitForReadyRead(STOP_POLL_MS)) {
            return true;
        }
        // waitForReadyRead also gives up at once when the output has ended before the program: then only
        // the wait for its end notices that it has gone.
        if (m_process->state() == QProcess::NotRunning || m_process->waitForFinished(STOP_POLL_MS)) {
            return false;
        }
        if (m_process->bytesAvailable() > 0) {
            return true;
        }
        if (!StopRequested()) {
            continue;
        }
        if (!m_direct && !m_readAnything) {
            Withdraw();
            return false;
        }
        if (m_finishDeadline.isForever()) {
            m_finishDeadline.setRemainingTime(HostConfiguration::ScriptFinishWaitMs());
        }
        if (m_finishDeadline.hasExpired()) {
            return false;
        }
    }
}

void HostPrivilege::Withdraw()
{
    // The runner still runs with this user's rights (pkexec waits for the password): it may be ended, and
    // the request it made goes with it.
    m_withdrawn = true;
    m_process->terminate();
    if (!m_process->waitForFinished(WITHDRAW_WAIT_MS)) {
        m_process->kill();
        m_process->waitForFinished(WITHDRAW_WAIT_MS);
    }
}

int HostPrivilege::Finish()
{
    if (!m_process) {
        return -1;
    }
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeReadChannel(QProcess::StandardOutput);
        const bool bounded = StopRequested() && !m_finishDeadline.isForever();
        if (!m_process->waitForFinished(bounded ? int(m_finishDeadline.remainingTime()) : -1) && bounded &&
            m_process->state() != QProcess::NotRunning) {
            LetGo(std::move(m_process));
            return -1;
        }
    }
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

int HostPrivilege::RefusedWith()
{
    if (m_direct || m_readAnything || m_withdrawn) {
        return 0;
    }
    const int exitCode = Finish();
    return exitCode == EXIT_DISMISSED || exitCode == EXIT_NOT_AUTHORISED ? exitCode : 0;
}

} // namespace OrvexCommon
