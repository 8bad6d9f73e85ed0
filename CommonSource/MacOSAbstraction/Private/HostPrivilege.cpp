#include "HostPrivilege.h"

#include "HostConfiguration.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>

namespace OrvexCommon {

HostPrivilege::HostPrivilege() = default;

HostPrivilege::~HostPrivilege()
{
    Finish();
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
        if (!m_process->waitForReadyRead(-1)) {
            // No more output will come: the program has ended or its output is gone.
            if (m_process->state() != QProcess::NotRunning) {
                m_process->waitForFinished(-1);
            }
            m_ended = true;
        }
        const QByteArray data = m_process->readAllStandardOutput();
        m_readAnything = m_readAnything || !data.isEmpty();
        m_buffer += data;
    }
}

int HostPrivilege::Finish()
{
    if (!m_process) {
        return -1;
    }
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeReadChannel(QProcess::StandardOutput);
        m_process->waitForFinished(-1);
    }
    return m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
}

int HostPrivilege::RefusedWith()
{
    if (m_direct || m_readAnything) {
        return 0;
    }
    const int exitCode = Finish();
    return exitCode == EXIT_DISMISSED || exitCode == EXIT_NOT_AUTHORISED ? exitCode : 0;
}

} // namespace OrvexCommon
