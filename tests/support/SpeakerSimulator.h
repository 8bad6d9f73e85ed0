#ifndef SPEAKERSIMULATOR_H
#define SPEAKERSIMULATOR_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QTemporaryDir;

// A speaker on the master side of a pseudo-terminal. The application opens slavePath() like a real port.
// It answers the GetMode probe and every method from a reply table in method-call mode, plays the console
// ("?", "vr 16", "usbs x", "mfg 15,", "rrr"), the power errors, silence, and the faults the tests ask for.
// Every message received (cut at "\r") is recorded with the time it arrived.
class SpeakerSimulator : public QObject
{
    Q_OBJECT
public:
    enum Mode
    {
        MethodCallMode,
        ConsoleMode,
        PowerErrorMode, // every line is answered with the power error
        SilentMode      // nothing is answered
    };

    struct Received
    {
        QByteArray message;
        qint64 atMs;
    };

    // Creates a pseudo-terminal of its own (raw mode; the slave stays open for the simulator's life).
    explicit SpeakerSimulator(QObject *parent = nullptr);
    // Speaks on an existing master (not owned; e.g. a mocked device node's).
    explicit SpeakerSimulator(int masterFd, QObject *parent = nullptr);
    ~SpeakerSimulator() override;

    bool isValid() const { return mMaster >= 0; }
    QString slavePath() const { return mSlavePath; }
    // A device node of the simulator's own for the slave (a symbolic link in a private folder), made on the
    // first call. hangUp() removes it, so the port's name is gone for good: a pseudo-terminal's number is
    // soon given to another one, possibly another process's.
    QString nodePath();

    void setMode(Mode mode) { mMode = mode; }
    Mode mode() const { return mMode; }
    // "ERR:1" or "ERR:2".
    void setPowerError(const QByteArray &error) { mPowerError = error; }

    // Reply line (without "\r\n") to a method in method-call mode; the default is an "ok" reply naming it.
    void setReply(const QString &method, const QByteArray &line);
    // No reply at all to this method.
    void setDrop(const QString &method, bool drop = true);
    // Replies to this method only after the given time.
    void setDelay(const QString &method, int milliseconds);
    void resetReplies();

    // Console replies to "vr 16", used in order; the last one repeats.
    void setVersionReplies(const QList<QByteArray> &replies) { mVersionReplies = replies; }
    // An optional line sent after "usbs x" (none by default).
    void setSwitchReply(const QByteArray &line, bool send = true);
    // An optional non-empty line sent after "mfg 15,<address>" before its empty line.
    void setUpdateAddressReply(const QByteArray &line) { mUpdateAddressReply = line; }
    // After "rrr": silent for the given time, then back in console mode (0: no reboot).
    void setRebootSilenceMs(int milliseconds) { mRebootSilenceMs = milliseconds; }

    QList<Received> received() const { return mReceived; }
    QList<QByteArray> receivedMessages() const;
    int countReceived(const QByteArray &message) const;
    QByteArray lastUpdateAddress() const { return mUpdateAddress; }
    void clearReceived() { mReceived.clear(); }
    qint64 elapsedMs() const { return mClock.elapsed(); }

    // Raw output helpers.
    void sendRaw(const QByteArray &bytes);
    void sendChunks(const QList<QByteArray> &chunks, int gapMs);
    // n bytes without a line end, then an optional tail.
    void flood(int count, const QByteArray &tail = QByteArray());
    // count random bytes, printable and not, without a line end (the same bytes for the same seed).
    void sendGarbage(int count, quint32 seed = 1);
    // Closes the master (and removes nodePath()): the application's port sees the line go away.
    void hangUp();
    // The speaker came back on another link (a replugged device gets a new node): from now on it speaks on
    // that master (not owned), with its replies, mode and what it received so far.
    void moveTo(int masterFd);
    // Stops reading and fills the line towards the simulator, so that the application's next write fails
    // (its port reports an error) while the pseudo-terminal stays present. Needs the simulator's own pty.
    bool blockApplicationWrites();
    // Drops what the line holds (the filler, and any part of a write that failed) and reads again.
    void unblockApplicationWrites();

    static QByteArray okReply(const QString &method, const QByteArray &values = QByteArray());
    static const QByteArray GET_MODE_REPLY;

signals:
    void messageReceived(const QByteArray &message);

private:
    void setUp(int masterFd, bool owned);
    void onReadable();
    void onWritable();
    // Writes filler into the line from the simulator's slave end until it takes no more; whether it took any.
    bool fillLine();
    void handleMessage(const QByteArray &message);
    void answerMethodCall(const QByteArray &message);
    void answerConsole(const QByteArray &message);
    void sendLine(const QByteArray &line);

    int mMaster = -1;
    int mSlave = -1;
    bool mOwnsMaster = false;
    QString mSlavePath;
    std::unique_ptr<QTemporaryDir> mNodeFolder;
    QSocketNotifier *mReadNotifier = nullptr;
    QSocketNotifier *mWriteNotifier = nullptr;
    // Keeps the line full while the application's writes are blocked.
    QSocketNotifier *mFillNotifier = nullptr;
    QByteArray mInput;
    QByteArray mOutput;
    QElapsedTimer mClock;
    QList<Received> mReceived;

    Mode mMode = MethodCallMode;
    QByteArray mPowerError = "ERR:1";
    QHash<QString, QByteArray> mReplies;
    QHash<QString, int> mDelays;
    QList<QString> mDropped;
    QList<QByteArray> mVersionReplies;
    QByteArray mSwitchReply;
    bool mSendSwitchReply = false;
    QByteArray mUpdateAddressReply;
    QByteArray mUpdateAddress;
    int mRebootSilenceMs = 0;
    qint64 mFillerBytes = 0;
};

#endif // SPEAKERSIMULATOR_H
