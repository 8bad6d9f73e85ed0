#include "TilsoInstanceGuard.h"

#include "TemporaryFolder.h"

#include <QDataStream>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTextStream>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

const QString TilsoInstanceGuard::TILSO_APPLICATION_ID = QStringLiteral("OrvexTilsoUiApp");
const QString TilsoInstanceGuard::WAKE_UP_MESSAGE = QStringLiteral("Wake up!");
const QString TilsoInstanceGuard::WOKE_RUNNING_LINE =
    QStringLiteral("Tilso is already running for this user and was brought to the front.");
const QString TilsoInstanceGuard::SILENT_RUNNING_LINE =
    QStringLiteral("Tilso is already running for this user: a process holds its lock but did not answer.");
const QString TilsoInstanceGuard::UNREACHABLE_RUNNING_LINE = QStringLiteral(
    "Tilso is already running for this user, but it cannot be brought to the front: the path of "
    "its private folder is too long for a local socket.");

namespace {
// A message is its UTF-8 length as a 32-bit big-endian number, then its UTF-8 bytes; the instance
// answers with one byte once it has taken the whole message.
const int LENGTH_SIZE = 4;
const quint32 MAXIMUM_MESSAGE_SIZE = 4096;
const char ACKNOWLEDGEMENT = '\x06';
// A lock that names no holder is taken over only once it is older than this.
const qint64 UNWRITTEN_LOCK_AGE_MS = 2000;

qint64 modificationMs(const struct stat &info)
{
    return qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}
} // namespace

TilsoInstanceGuard::TilsoInstanceGuard(const QString &id, QObject *parent, QTextStream *output)
    : QObject(parent), mOutput(output)
{
    const QString folder = OrvexCommon::TemporaryFolder::Path();
    if (folder.isEmpty()) {
        mProblem = OrvexCommon::TemporaryFolder::Problem();
        return;
    }
    mOwnLockFilePath = folder + id + QStringLiteral(".lock");
    mOwnServerName = folder + id + QStringLiteral(".socket");
    mLockFilePath = mOwnLockFilePath;
    mServerName = mOwnServerName;
    const QString alternate = OrvexCommon::TemporaryFolder::AlternateFolder(folder);
    if (!alternate.isEmpty()) {
        mAlternateLockFilePath = alternate + id + QStringLiteral(".lock");
        mAlternateServerName = alternate + id + QStringLiteral(".socket");
    }
}

TilsoInstanceGuard::~TilsoInstanceGuard()
{
    // The socket goes before the lock, so that a process that finds the lock free also finds no server.
    stopListening();
    mLock.reset();
}

bool TilsoInstanceGuard::isRunning()
{
    if (mRole != Role::Undecided) {
        return mRole == Role::Secondary;
    }
    if (mLockFilePath.isEmpty()) {
        mRole = Role::Unguarded;
        return false;
    }
    if (takeLock(0)) {
        becomeInstance();
        return false;
    }
    if (mLock && mLock->error() == QLockFile::LockFailedError) {
        mLock.reset();
        mRole = Role::Secondary;
        return true;
    }
    mProblem = QStringLiteral("The lock file %1 cannot be created.").arg(mLockFilePath);
    mLock.reset();
    mRole = Role::Unguarded;
    return false;
}

TilsoInstanceGuard::StartCheck TilsoInstanceGuard::wakeUpRunningInstance()
{
    if (!isRunning()) {
        return mRole == Role::Instance ? StartCheck::Instance : StartCheck::Unsafe;
    }
    // An instance that is still building takes the message once its event loop runs.
    const bool reachable = socketPathFits();
    if (reachable && sendMessage(WAKE_UP_MESSAGE, WAKE_UP_TIMEOUT_MS)) {
        print(WOKE_RUNNING_LINE);
        return StartCheck::WokeRunningInstance;
    }
    // An instance that is ending no longer answers but holds the lock until its clean-up is done.
    if (takeLock(LOCK_RELEASE_WAIT_MS)) {
        becomeInstance();
        return StartCheck::Instance;
    }
    mLock.reset();
    print(reachable ? SILENT_RUNNING_LINE : UNREACHABLE_RUNNING_LINE);
    return StartCheck::RunningInstanceSilent;
}

bool TilsoInstanceGuard::takeLock(int timeoutMs)
{
    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    mLockFilePath = mOwnLockFilePath;
    mServerName = mOwnServerName;
    mLock = lockAt(mLockFilePath, timeoutMs);
    if (!mLock || !mLock->isLocked() || mAlternateLockFilePath.isEmpty()) {
        return mLock && mLock->isLocked();
    }
    // The other folder's lock is looked at only while this one is held: of two starts at once, one in each
    // folder, at most one runs (at worst both end).
    std::unique_ptr<QLockFile> alternate = lockAt(mAlternateLockFilePath, remaining(deadline));
    if (!alternate || alternate->isLocked() || alternate->error() != QLockFile::LockFailedError) {
        // Taken just to look, it goes again at once.
        return true;
    }
    // An instance of this user runs from the other folder: that one is to be woken.
    mLock = std::move(alternate);
    mLockFilePath = mAlternateLockFilePath;
    mServerName = mAlternateServerName;
    return false;
}

std::unique_ptr<QLockFile> TilsoInstanceGuard::lockAt(const QString &path, int timeoutMs)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::lstat(native.constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // A folder cannot become a lock: no lock can be had here.
        if (S_ISDIR(info.st_mode)) {
            return nullptr;
        }
        // A pipe would block the reading of the lock for good, and a link may lead anywhere (it is
        // removed, never followed): neither is a lock.
        ::unlink(native.constData());
    }
    auto lock = std::make_unique<QLockFile>(path);
    // Held for the whole run: only a lock whose process has gone counts as stale, never an old one.
    lock->setStaleLockTime(0);
    if (lock->tryLock(timeoutMs)) {
        return lock;
    }
    // A lock that names no holder can never turn stale by itself: the power went between its creation and
    // its first write. A young one is being written right now (its maker creates it, then locks and writes
    // it), so only an old one is taken over; QLockFile removes it only while no live process holds it.
    qint64 pid = 0;
    QString host;
    QString application;
    if (lock->error() == QLockFile::LockFailedError && !lock->getLockInfo(&pid, &host, &application) &&
        ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        qAbs(QDateTime::currentMSecsSinceEpoch() - modificationMs(info)) > UNWRITTEN_LOCK_AGE_MS &&
        lock->removeStaleLockFile()) {
        lock->tryLock(0);
    }
    return lock;
}

void TilsoInstanceGuard::becomeInstance()
{
    mRole = Role::Instance;
    listen();
}

void TilsoInstanceGuard::print(const QString &line)
{
    if (mOutput) {
        *mOutput << line << Qt::endl;
        return;
    }
    QTextStream(stdout) << line << Qt::endl;
}

void TilsoInstanceGuard::stopListening()
{
    // Closing the server removes its socket: a later start fails to connect at once.
    delete mServer;
    mServer = nullptr;
}

bool TilsoInstanceGuard::sendMessage(const QString &text, int timeoutMs)
{
    // The instance itself cannot answer its own message while it waits for the answer.
    if (mRole == Role::Instance || mServerName.isEmpty()) {
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (quint32(bytes.size()) > MAXIMUM_MESSAGE_SIZE) {
        return false;
    }
    QByteArray frame;
    QDataStream(&frame, QIODevice::WriteOnly) << quint32(bytes.size());
    frame += bytes;

    const QDeadlineTimer deadline(qMax(0, timeoutMs));
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    if (!socket.waitForConnected(remaining(deadline))) {
        return false;
    }
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining(deadline))) {
            return false;
        }
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remaining(deadline))) {
            return false;
        }
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == ACKNOWLEDGEMENT;
}

void TilsoInstanceGuard::initialize(bool activateOnMessage)
{
    if (activateOnMessage) {
        connect(this, &TilsoInstanceGuard::messageReceived, this, &TilsoInstanceGuard::activateWindow,
                Qt::UniqueConnection);
    }
}

void TilsoInstanceGuard::setActivationWindow(QWidget *window)
{
    mActivationWindow = window;
}

QWidget *TilsoInstanceGuard::activationWindow() const
{
    return mActivationWindow;
}

void TilsoInstanceGuard::activateWindow()
{
    if (mActivationWindow.isNull()) {
        return;
    }
    // A window manager may still refuse to hand over the focus.
    mActivationWindow->setWindowState(mActivationWindow->windowState() & ~Qt::WindowMinimized);
    mActivationWindow->raise();
    mActivationWindow->activateWindow();
}

bool TilsoInstanceGuard::socketPathFits() const
{
    return OrvexCommon::TemporaryFolder::FitsSocketAddress(mServerName);
}

void TilsoInstanceGuard::listen()
{
    if (!socketPathFits()) {
        qWarning().noquote()
            << "TilsoInstanceGuard::listen - the path" << mServerName << "passes the"
            << OrvexCommon::TemporaryFolder::SOCKET_PATH_LIMIT
            << "bytes of a local socket: a second start cannot bring this instance to the front";
        return;
    }
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(mServer, &QLocalServer::newConnection, this, &TilsoInstanceGuard::acceptConnection);
    // Holding the lock, any socket left there belongs to an instance that has gone.
    QLocalServer::removeServer(mServerName);
    if (!mServer->listen(mServerName)) {
        qWarning().noquote() << "TilsoInstanceGuard::listen - cannot listen on" << mServerName << ":"
                             << mServer->errorString();
    }
}

void TilsoInstanceGuard::acceptConnection()
{
    while (QLocalSocket *socket = mServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() { readMessage(socket); });
        // A sender that gave up waiting may have gone already, its message still readable.
        readMessage(socket);
    }
}

void TilsoInstanceGuard::readMessage(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < LENGTH_SIZE) {
        return;
    }
    quint32 size = 0;
    QDataStream(socket->peek(LENGTH_SIZE)) >> size;
    if (size > MAXIMUM_MESSAGE_SIZE) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socket->bytesAvailable() < LENGTH_SIZE + qint64(size)) {
        return;
    }
    socket->skip(LENGTH_SIZE);
    const QString message = QString::fromUtf8(socket->read(size));
    socket->putChar(ACKNOWLEDGEMENT);
    socket->flush();
    socket->disconnectFromServer();
    emit messageReceived(message);
}
