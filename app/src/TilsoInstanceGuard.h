#ifndef TILSOINSTANCEGUARD_H
#define TILSOINSTANCEGUARD_H

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QTextStream;
class QWidget;

// Keeps the application to one instance per user. The first process takes a lock file and listens on a
// local socket, both in the user's private temporary folder (no other user can reach them); a later
// start finds the lock held, wakes the first one through the socket and ends. A lock held by a live
// process counts as running even when that process does not answer yet (it may still be building). An
// instance that is ending stops answering first and lets the lock go only after its clean-up, so that a
// start in between waits for the lock and then runs as the instance. Another user can take the shared
// temporary folder's name from this user and give it back, so that an instance may run from the cache folder
// while a later start would use the shared one: a start from either also looks at the other's lock.
class TilsoInstanceGuard : public QObject
{
    Q_OBJECT
public:
    // The application's id and the message a second start sends.
    static const QString TILSO_APPLICATION_ID;
    static const QString WAKE_UP_MESSAGE;
    static constexpr int WAKE_UP_TIMEOUT_MS = 5000;
    // How long a start that got no answer waits for the holder of the lock to let it go.
    static constexpr int LOCK_RELEASE_WAIT_MS = 4000;
    // The lines a second start prints.
    static const QString WOKE_RUNNING_LINE;
    static const QString SILENT_RUNNING_LINE;
    static const QString UNREACHABLE_RUNNING_LINE;

    enum class StartCheck
    {
        // This process is the instance.
        Instance,
        // Another instance runs and was brought to the front: this process ends.
        WokeRunningInstance,
        // Another process holds the lock but did not answer (or has no socket to answer on, its folder's
        // path being too long for one) and kept the lock: this process ends.
        RunningInstanceSilent,
        // No private folder (or no lock in it) can be had: this process must not run unguarded.
        Unsafe
    };

    // output receives the line a second start prints (standard output when null).
    explicit TilsoInstanceGuard(const QString &id, QObject *parent = nullptr, QTextStream *output = nullptr);
    ~TilsoInstanceGuard() override;

    // True when a live process of this user holds the id. Otherwise this process takes the id (when it can,
    // see problem()) and starts receiving messages, and this and every later call answer false.
    bool isRunning();
    // The start-up check: when another instance runs, sends it "Wake up!" (waiting at most 5000 ms for it
    // to take the message), prints what happened and answers that this process must end. An instance that
    // did not answer is given a few seconds to let the lock go (it may be ending); then this process is the
    // instance after all.
    StartCheck wakeUpRunningInstance();
    // Why this process cannot be the instance safely (which folder, and why); empty otherwise.
    QString problem() const { return mProblem; }
    // Sends the text to the running instance; true when it took the message within the time-out. Blocks
    // for at most timeoutMs (a second start has no window to keep alive).
    bool sendMessage(const QString &text, int timeoutMs);
    // The instance's end: no more messages are taken, while the lock stays held until the guard is
    // destroyed.
    void stopListening();

    // With true, every message received from now on activates the activation window.
    void initialize(bool activateOnMessage);
    void setActivationWindow(QWidget *window);
    QWidget *activationWindow() const;

    QString lockFilePath() const { return mLockFilePath; }
    QString serverName() const { return mServerName; }

public slots:
    // Restores, raises and activates the activation window; nothing before one is set.
    void activateWindow();

signals:
    void messageReceived(const QString &message);

private:
    enum class Role
    {
        Undecided,
        Instance,
        Secondary,
        Unguarded
    };

    // Takes this start's lock, waiting at most timeoutMs for its holder to let it go; then, while holding it,
    // looks at the lock in the alternate folder (see TemporaryFolder::AlternateFolder), where an instance of
    // this user may run. True when this process holds its lock and no other instance runs. Otherwise mLock is
    // the lock that could not be had (its error tells why; null when a folder is in its place), and
    // mLockFilePath and mServerName are the running instance's.
    bool takeLock(int timeoutMs);
    // The lock at path, taken when it can be within timeoutMs (see QLockFile::isLocked); whatever is at the
    // path and is neither a file nor a folder (a pipe, a link) is removed first. Null when no lock can be
    // made there at all (a folder is in its place).
    static std::unique_ptr<QLockFile> lockAt(const QString &path, int timeoutMs);
    void becomeInstance();
    // Whether the socket's path fits a local socket's address; when not, the instance is guarded by its
    // lock alone and cannot be woken.
    bool socketPathFits() const;
    void listen();
    void acceptConnection();
    void readMessage(QLocalSocket *socket);
    void print(const QString &line);

    // This start's own lock and socket, in the private folder; those of the alternate folder (empty without
    // one).
    QString mOwnLockFilePath;
    QString mOwnServerName;
    QString mAlternateLockFilePath;
    QString mAlternateServerName;
    // The instance's lock and socket: this start's own, or those of an instance running from the alternate
    // folder.
    QString mLockFilePath;
    QString mServerName;
    QString mProblem;
    std::unique_ptr<QLockFile> mLock;
    QLocalServer *mServer = nullptr;
    QPointer<QWidget> mActivationWindow;
    QTextStream *mOutput;
    Role mRole = Role::Undecided;
};

#endif // TILSOINSTANCEGUARD_H
