#ifndef HOSTPRIVILEGE_H
#define HOSTPRIVILEGE_H

#include <QAtomicInt>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace OrvexCommon {

// Runs a program with administrator rights and reads its standard output. The program runs directly
// when this process is root (with a fixed PATH of the system's folders: the caller's PATH must not choose
// what root runs), otherwise through pkexec (HostConfiguration::PkexecProgram, a fixed path), which asks
// for an administrator's password; a configured runner (HostConfiguration::PrivilegeRunner) takes pkexec's
// place. Arguments always go as a list, never through a shell. Blocking: meant for a worker thread.
//
// A stop request (another thread sets the flag given to SetStopRequest) ends the wait: while the program
// has printed nothing yet, the runner is still asking for the password, so it is ended and the request
// withdrawn; once the program runs with the rights it is left to finish, and waited for at most
// HostConfiguration::ScriptFinishWaitMs more. A program still running then is let go of, never killed: it
// finishes on its own.
class HostPrivilege
{
public:
    // pkexec's exit codes when the request was dismissed or not authorised.
    static const int EXIT_DISMISSED = 126;
    static const int EXIT_NOT_AUTHORISED = 127;
    static const QString ROOT_PATH;

    HostPrivilege();
    ~HostPrivilege();

    // The flag that asks for a stop (non-zero); it must outlive this object.
    void SetStopRequest(const QAtomicInt *stop);
    // Chooses how to obtain the rights; 0 on success, otherwise an error number (2: no way to obtain them).
    int Acquire();
    // Starts the program; 0 on success, otherwise a non-zero status.
    int Start(const QString &program, const QStringList &arguments);
    // The next piece of output as fgets would give it with a buffer of bufferSize bytes: up to and
    // including a line end, at most bufferSize - 1 bytes. False once the output has ended (or a stop ended
    // the wait).
    bool ReadChunk(QByteArray *chunk, int bufferSize);
    // Waits for the program to end (after a stop, until the end of the wait); its exit code, or -1 when it
    // crashed, never ran or was let go of still running.
    int Finish();
    // The runner's exit code when it printed nothing and reported that the rights were refused; else 0.
    int RefusedWith();
    // Whether a stop ended the password request before the program ran.
    bool Withdrawn() const { return m_withdrawn; }

private:
    Q_DISABLE_COPY(HostPrivilege)

    bool StopRequested() const;
    // Waits for more output; false once none will come.
    bool WaitForOutput();
    void Withdraw();

    QString m_runner;
    bool m_direct = false;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_buffer;
    bool m_ended = false;
    bool m_readAnything = false;
    bool m_withdrawn = false;
    const QAtomicInt *m_stop = nullptr;
    QDeadlineTimer m_finishDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
};

} // namespace OrvexCommon

#endif // HOSTPRIVILEGE_H
