#ifndef TILSOINSTANCEGUARD_H
#define TILSOINSTANCEGUARD_H

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;
class QWidget;

// Keeps the application to one instance per user. The first process takes a lock file and listens on a
// local socket, both in the user's private temporary folder (no other user can reach them); a later
// start finds the lock held, wakes the first one through the socket and ends. A lock held by a live
// process counts as running even when that process does not answer yet (it may still be building).
class TilsoInstanceGuard : public QObject
{
    Q_OBJECT
public:
    // The application's id and the message a second start sends.
    static const QString TILSO_APPLICATION_ID;
    static const QString WAKE_UP_MESSAGE;
    static constexpr int WAKE_UP_TIMEOUT_MS = 5000;

    explicit TilsoInstanceGuard(const QString &id, QObject *parent = nullptr);
    ~TilsoInstanceGuard() override;

    // True when a live process of this user holds the id. Otherwise this process takes the id and starts
    // receiving messages, and this and every later call answer false.
    bool isRunning();
    // The start-up check: when another instance runs, sends it "Wake up!" (waiting at most 5000 ms for it
    // to take the message) and answers true: this process must end. Otherwise false: this process is the
    // instance.
    bool wakeUpRunningInstance();
    // Sends the text to the running instance; true when it took the message within the time-out. Blocks
    // for at most timeoutMs (a second start has no window to keep alive).
    bool sendMessage(const QString &text, int timeoutMs);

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
        Secondary
    };

    void listen();
    void acceptConnection();
    void readMessage(QLocalSocket *socket);

    QString mLockFilePath;
    QString mServerName;
    std::unique_ptr<QLockFile> mLock;
    QLocalServer *mServer = nullptr;
    QPointer<QWidget> mActivationWindow;
    Role mRole = Role::Undecided;
};

#endif // TILSOINSTANCEGUARD_H
