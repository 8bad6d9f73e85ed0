#pragma once

#include <QProcess>

class QTimer;

// Runs a program in a process group of its own and with a session bus of its own (dbus-run-session), so
// that nothing in it autolaunches a bus, and ends the whole group: stop() passes SIGTERM on to every
// process in it and kills what is left after the grace time. The program's environment is the process
// environment; its LD_PRELOAD is given to the program alone, not to the bus.
class ProgramSession : public QProcess
{
    Q_OBJECT
public:
    static constexpr int GRACE_MS = 2000;

    explicit ProgramSession(QObject *parent = nullptr);
    // Kills what is left of the group.
    ~ProgramSession() override;

    void startProgram(const QString &program, const QStringList &arguments);
    // SIGTERM to the group; SIGKILL to what is left after the grace time.
    void stop();

signals:
    // The program's exit code, once nothing of its group is left.
    void ended(int code);

protected:
    void setupChildProcess() override;

private:
    bool groupAlive() const;
    void signalGroup(int signal) const;
    void onFinished(int code);
    void endWhenGone();

    QTimer *mGraceTimer;
    QTimer *mGoneTimer;
    qint64 mGroup = 0;
    int mCode = 0;
    bool mFinished = false;
    bool mKilled = false;
    bool mEnded = false;
};
