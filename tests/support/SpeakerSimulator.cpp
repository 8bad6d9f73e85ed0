/*
 * Simulates the speaker at the far end of a pseudo-terminal. Bytes read from the master are split
 * into messages at carriage returns; each message is recorded with its arrival time, announced
 * through messageReceived, and answered according to the mode: console commands, method calls, a
 * power error line or silence. Replies pass through an output buffer that is written without
 * blocking and resumed by a write notifier when the terminal is full. Tests can set, delay or drop
 * replies per method, send raw, chunked or random bytes, move to another master, hang up, or fill
 * the line so that the application's writes stall.
 */
#include "SpeakerSimulator.h"

#include "TestWaits.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

const QByteArray SpeakerSimulator::GET_MODE_REPLY(
    "<methodResp><name>GetMode</name><val>tilso</val><ret>ok</ret></methodResp>");

namespace {

// Raw mode turns off echo and line editing, so bytes pass through unchanged; if the settings
// cannot be read they are left alone.
void makeRaw(int fd)
{
    termios settings;
    if (tcgetattr(fd, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(fd, TCSANOW, &settings);
    }
}

} // namespace

SpeakerSimulator::SpeakerSimulator(QObject *parent) : QObject(parent)
{
    // On any failure the constructor returns before setUp(), so no notifiers are created.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) {
            ::close(master);
        }
        return;
    }
    mSlavePath = QString::fromLocal8Bit(ptsname(master));
    // Keep the slave open (raw, so nothing is echoed) for the simulator's life: the master then never sees
    // a hang-up when the application closes and reopens its port.
    mSlave = ::open(ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (mSlave >= 0) {
        makeRaw(mSlave);
    }
    setUp(master, true);
}

// A master handed in is never closed by the simulator.
SpeakerSimulator::SpeakerSimulator(int masterFd, QObject *parent) : QObject(parent)
{
    setUp(masterFd, false);
}

SpeakerSimulator::~SpeakerSimulator()
{
    // The notifiers are deleted before the descriptors they watch are closed.
    delete mReadNotifier;
    delete mWriteNotifier;
    delete mFillNotifier;
    if (mOwnsMaster && mMaster >= 0) {
        ::close(mMaster);
    }
    if (mSlave >= 0) {
        ::close(mSlave);
    }
}

void SpeakerSimulator::setUp(int masterFd, bool owned)
{
    mMaster = masterFd;
    mOwnsMaster = owned;
    mClock.start();
    // This is the default answer to "vr 16"; since setUp() resets it, moveTo() saves and restores
    // the list.
    mVersionReplies = {"BCO image I2013091012345678"};
    if (mMaster < 0) {
        return;
    }
    // Non-blocking is forced on a handed-in descriptor too, so the read and write loops stop at
    // EAGAIN instead of blocking.
    fcntl(mMaster, F_SETFL, fcntl(mMaster, F_GETFL) | O_NONBLOCK);
    makeRaw(mMaster);
    mReadNotifier = new QSocketNotifier(mMaster, QSocketNotifier::Read, this);
    connect(mReadNotifier, &QSocketNotifier::activated, this, &SpeakerSimulator::onReadable);
    mWriteNotifier = new QSocketNotifier(mMaster, QSocketNotifier::Write, this);
    // The write notifier stays disabled until output is waiting; on a writable terminal it would
    // otherwise fire continuously.
    mWriteNotifier->setEnabled(false);
    connect(mWriteNotifier, &QSocketNotifier::activated, this, &SpeakerSimulator::onWritable);
}

void SpeakerSimulator::setReply(const QString &method, const QByteArray &line)
{
    mReplies.insert(method, line);
}

void SpeakerSimulator::setDrop(const QString &method, bool drop)
{
    // Removing first keeps a method listed at most once and lets drop=false clear it.
    mDropped.removeAll(method);
    if (drop) {
        mDropped.append(method);
    }
}

void SpeakerSimulator::setDelay(const QString &method, int milliseconds)
{
    mDelays.insert(method, milliseconds);
}

void SpeakerSimulator::resetReplies()
{
    mReplies.clear();
    mDelays.clear();
    mDropped.clear();
}

void SpeakerSimulator::setSwitchReply(const QByteArray &line, bool send)
{
    mSwitchReply = line;
    mSendSwitchReply = send;
}

QString SpeakerSimulator::nodePath()
{
    // Created on first use: a temporary folder holding a link named ttySpeaker to the slave, which
    // hangUp() can remove to make the node disappear.
    if (!mNodeFolder) {
        mNodeFolder.reset(new QTemporaryDir);
        QFile::link(mSlavePath, mNodeFolder->filePath(QStringLiteral("ttySpeaker")));
    }
    return mNodeFolder->filePath(QStringLiteral("ttySpeaker"));
}

QList<QByteArray> SpeakerSimulator::receivedMessages() const
{
    QList<QByteArray> messages;
    for (const Received &r : mReceived) {
        messages.append(r.message);
    }
    return messages;
}

int SpeakerSimulator::countReceived(const QByteArray &message) const
{
    int count = 0;
    for (const Received &r : mReceived) {
        count += r.message == message ? 1 : 0;
    }
    return count;
}

QByteArray SpeakerSimulator::okReply(const QString &method, const QByteArray &values)
{
    // The values go between name and return code unchanged, so callers escape them;
    // okReply("GetSwVer", "<val>1</val>") gives
    // "<methodResp><name>GetSwVer</name><val>1</val><ret>ok</ret></methodResp>".
    return "<methodResp><name>" + method.toUtf8() + "</name>" + values + "<ret>ok</ret></methodResp>";
}

void SpeakerSimulator::sendRaw(const QByteArray &bytes)
{
    if (mMaster < 0) {
        return;
    }
    // Whatever the terminal does not take now stays in mOutput for the write notifier.
    mOutput.append(bytes);
    onWritable();
}

void SpeakerSimulator::sendChunks(const QList<QByteArray> &chunks, int gapMs)
{
    QPointer<SpeakerSimulator> self(this);
    // Chunk i leaves after i × gapMs; three chunks with a 10 ms gap go out at 0, 10 and 20 ms.
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray chunk = chunks.at(i);
        QTimer::singleShot(i * gapMs, this, [self, chunk]() {
            if (self) {
                self->sendRaw(chunk);
            }
        });
    }
}

void SpeakerSimulator::flood(int count, const QByteArray &tail)
{
    // No carriage return appears before the tail, so the application sees one long unterminated
    // run.
    QByteArray bytes(count, 'x');
    sendRaw(bytes + tail);
}

void SpeakerSimulator::sendGarbage(int count, quint32 seed)
{
    // The same seed gives the same bytes; newlines are skipped, but carriage returns can occur.
    QRandomGenerator random(seed);
    QByteArray bytes;
    while (bytes.size() < count) {
        const char c = char(random.bounded(256));
        if (c != '\n') {
            bytes.append(c);
        }
    }
    sendRaw(bytes);
}

void SpeakerSimulator::moveTo(int masterFd)
{
    delete mReadNotifier;
    mReadNotifier = nullptr;
    delete mWriteNotifier;
    mWriteNotifier = nullptr;
    if (mOwnsMaster && mMaster >= 0) {
        ::close(mMaster);
    }
    // Buffered bytes belonged to the old line, while the remaining version replies and the clock
    // carry over, so arrival times stay on one timeline.
    mInput.clear();
    mOutput.clear();
    const QList<QByteArray> versions = mVersionReplies;
    const QElapsedTimer clock = mClock;
    setUp(masterFd, false);
    mVersionReplies = versions;
    mClock = clock;
}

void SpeakerSimulator::hangUp()
{
    if (mNodeFolder) {
        QFile::remove(mNodeFolder->filePath(QStringLiteral("ttySpeaker")));
    }
    delete mReadNotifier;
    mReadNotifier = nullptr;
    delete mWriteNotifier;
    mWriteNotifier = nullptr;
    if (mMaster >= 0 && mOwnsMaster) {
        ::close(mMaster);
    }
    // With mMaster at -1, sendRaw() and onWritable() write nothing afterwards.
    mMaster = -1;
    delete mFillNotifier;
    mFillNotifier = nullptr;
    if (mSlave >= 0) {
        ::close(mSlave);
        mSlave = -1;
    }
}

bool SpeakerSimulator::blockApplicationWrites()
{
    // Blocking needs the held-open slave and a live read notifier; without them it returns false.
    if (mSlave < 0 || !mReadNotifier) {
        return false;
    }
    // Reading stops so that the line's buffers fill up.
    mReadNotifier->setEnabled(false);
    // The simulator's own slave end writes into the same line as the application's. The kernel moves data
    // between its buffers in the background, so filling stops only after two rounds that took nothing.
    for (int idleRounds = 0; idleRounds < 2;) {
        idleRounds = fillLine() ? 0 : idleRounds + 1;
        ::usleep(2000);
    }
    // A loaded machine may move data later still: the room it opens is filled as soon as it shows, so the
    // application's writes find none.
    if (!mFillNotifier) {
        mFillNotifier = new QSocketNotifier(mSlave, QSocketNotifier::Write, this);
        connect(mFillNotifier, &QSocketNotifier::activated, this, &SpeakerSimulator::fillLine);
    }
    mFillNotifier->setEnabled(true);
    return true;
}

bool SpeakerSimulator::fillLine()
{
    const QByteArray filler(4096, '\r');
    bool took = false;
    // When a write takes nothing, the size halves (4096, 2048, …, 1, then 0), so even a few free
    // bytes get filled; EINTR retries the same size.
    for (int size = filler.size(); size > 0;) {
        const ssize_t written = ::write(mSlave, filler.constData(), size_t(size));
        if (written > 0) {
            mFillerBytes += written;
            took = true;
        } else if (!(written < 0 && errno == EINTR)) {
            size /= 2;
        }
    }
    return took;
}

void SpeakerSimulator::unblockApplicationWrites()
{
    if (mMaster < 0 || !mReadNotifier) {
        return;
    }
    // Refilling stops first; otherwise the room freed by draining would be filled again at once.
    if (mFillNotifier) {
        mFillNotifier->setEnabled(false);
    }
    char buffer[4096];
    qint64 drained = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        // Read directly and discarded, so neither the filler nor any application bytes stuck
        // behind it reach onReadable(). The loop stops once at least mFillerBytes were drained or
        // EVENT_MS has passed, waiting up to 20 ms between empty reads.
        const ssize_t count = ::read(mMaster, buffer, sizeof buffer);
        if (count > 0) {
            drained += count;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // The filler may still be on its way through the kernel's buffers.
        if (drained >= mFillerBytes || clock.elapsed() > TestWaits::EVENT_MS) {
            break;
        }
        pollfd readable{mMaster, POLLIN, 0};
        ::poll(&readable, 1, 20);
    }
    mFillerBytes = 0;
    // Any partial message read before blocking is dropped.
    mInput.clear();
    mReadNotifier->setEnabled(true);
}

void SpeakerSimulator::onWritable()
{
    // Writes until the buffer is empty or the terminal refuses, retrying on EINTR.
    while (!mOutput.isEmpty() && mMaster >= 0) {
        const ssize_t written = ::write(mMaster, mOutput.constData(), size_t(mOutput.size()));
        if (written > 0) {
            mOutput.remove(0, int(written));
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (mWriteNotifier) {
        mWriteNotifier->setEnabled(!mOutput.isEmpty());
    }
}

void SpeakerSimulator::onReadable()
{
    char buffer[4096];
    for (;;) {
        // Drains everything available; the loop ends on EAGAIN, EIO or a zero-length read.
        const ssize_t count = ::read(mMaster, buffer, sizeof buffer);
        if (count > 0) {
            mInput.append(buffer, int(count));
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && errno == EIO && mReadNotifier) {
            // Nobody has the slave open (a mocked node before the application opens it): look again later
            // instead of spinning on the error.
            mReadNotifier->setEnabled(false);
            QPointer<SpeakerSimulator> self(this);
            QTimer::singleShot(20, this, [self]() {
                if (self && self->mReadNotifier) {
                    self->mReadNotifier->setEnabled(true);
                }
            });
        }
        break;
    }
    int end;
    // The carriage return is removed with its message, and an unterminated tail waits in mInput:
    // "vr 16\rusbs" gives "vr 16" and leaves "usbs".
    while ((end = mInput.indexOf('\r')) >= 0) {
        const QByteArray message = mInput.left(end);
        mInput.remove(0, end + 1);
        mReceived.append({message, mClock.elapsed()});
        // The update address is recorded in every mode, silence included.
        if (message.startsWith("mfg 15,")) {
            mUpdateAddress = message.mid(7);
        }
        // Emitted before handling, so a listener can set the reply used for this very message.
        emit messageReceived(message);
        handleMessage(message);
    }
}

void SpeakerSimulator::sendLine(const QByteArray &line)
{
    sendRaw(line + "\r\n");
}

void SpeakerSimulator::handleMessage(const QByteArray &message)
{
    // A reboot takes effect in any mode but silent, and only when a silence is configured.
    // Messages arriving during the silence are recorded but get no answer, and a repeated "rrr"
    // does not restart the timer.
    if (message == "rrr" && mRebootSilenceMs > 0 && mMode != SilentMode) {
        // Reboot: silent for a while, then the console of a freshly started speaker.
        mMode = SilentMode;
        QPointer<SpeakerSimulator> self(this);
        QTimer::singleShot(mRebootSilenceMs, this, [self]() {
            if (self) {
                self->mMode = ConsoleMode;
            }
        });
        return;
    }
    switch (mMode) {
    case MethodCallMode:
        answerMethodCall(message);
        break;
    case ConsoleMode:
        answerConsole(message);
        break;
    case PowerErrorMode:
        sendLine(mPowerError);
        break;
    case SilentMode:
        break;
    }
}

void SpeakerSimulator::answerMethodCall(const QByteArray &message)
{
    static const QRegularExpression name(QStringLiteral("^<methodCall><name>([^<]*)</name>"));
    const QRegularExpressionMatch match = name.match(QString::fromUtf8(message));
    if (!match.hasMatch()) {
        return; // "rrr", "usbs x" and other console text get no answer in this mode
    }
    const QString method = match.captured(1);
    if (mDropped.contains(method)) {
        return;
    }
    QByteArray reply;
    if (method == QLatin1String("GetMode")) {
        reply = mReplies.value(method, GET_MODE_REPLY);
    } else {
        reply = mReplies.value(method, okReply(method));
    }
    // A positive delay schedules the reply, so a later undelayed call can be answered before an
    // earlier delayed one.
    const int delay = mDelays.value(method, 0);
    if (delay <= 0) {
        sendLine(reply);
        return;
    }
    QPointer<SpeakerSimulator> self(this);
    QTimer::singleShot(delay, this, [self, reply]() {
        if (self) {
            self->sendLine(reply);
        }
    });
}

void SpeakerSimulator::answerConsole(const QByteArray &message)
{
    if (message == "vr 16") {
        // Replies are taken one per request until one is left, which then repeats: with [A, B] the
        // answers are A, B, B. An empty list sends a bare line.
        const QByteArray reply =
            mVersionReplies.size() > 1 ? mVersionReplies.takeFirst() : mVersionReplies.value(0);
        sendLine(reply);
    } else if (message == "usbs x") {
        // The mode switches even when no switch reply is sent.
        mMode = MethodCallMode;
        if (mSendSwitchReply) {
            sendLine(mSwitchReply);
        }
    } else if (message.startsWith("mfg 15,")) {
        if (!mUpdateAddressReply.isEmpty()) {
            sendLine(mUpdateAddressReply);
        }
        // A bare "\r\n" always follows.
        sendLine(QByteArray());
    } else if (message == "rrr") {
        // Recorded; without a reboot set up the console stays as it is.
    } else {
        // Any other console command is answered with "?".
        sendLine("?");
    }
}
