#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {
// A handler may run on any thread, also while the object that installed it is being destroyed.
std::atomic<int> sWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the write end");

// The pipe is made once and never closed: a handler that read the write end just before the object went
// may still write to it, and a closed descriptor's number could by then belong to another file or port.
// A later object takes over the same pipe.
struct Pipe
{
    int readEnd = -1;
    int writeEnd = -1;
};

const Pipe &processPipe()
{
    static const Pipe pipe = [] {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            return Pipe();
        }
        return Pipe{ends[0], ends[1]};
    }();
    return pipe;
}

// Reads everything the pipe holds, byte by byte.
void drain(int readEnd, const std::function<void(unsigned char)> &each)
{
    unsigned char bytes[16];
    ssize_t count;
    while ((count = ::read(readEnd, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            each(bytes[i]);
        }
    }
}

// A start under nohup inherits SIGHUP as ignored: the process is meant to outlive its terminal.
bool keptIgnored(int signalNumber)
{
    struct sigaction current = {};
    return signalNumber == SIGHUP && ::sigaction(signalNumber, nullptr, &current) == 0 &&
           !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN;
}
} // namespace

TerminationSignals::TerminationSignals(const QVector<int> &signalNumbers, QObject *parent) : QObject(parent)
{
    const Pipe &pipe = processPipe();
    if (sWriteEnd.load() != -1 || pipe.readEnd == -1) {
        return;
    }
    mReadEnd = pipe.readEnd;
    // What a signal wrote for an earlier object (after it had gone) is not a request to this one.
    drain(mReadEnd, [](unsigned char) {});
    sWriteEnd.store(pipe.writeEnd);

    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : signalNumbers) {
        if (keptIgnored(signalNumber)) {
            continue;
        }
        struct sigaction previous = {};
        if (::sigaction(signalNumber, &action, &previous) == 0) {
            mSignals.append(signalNumber);
            mPrevious.append(previous);
        }
    }
    mNotifier = new QSocketNotifier(mReadEnd, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
}

TerminationSignals::~TerminationSignals()
{
    if (mReadEnd == -1) {
        return;
    }
    for (int i = 0; i < mSignals.size(); ++i) {
        ::sigaction(mSignals.at(i), &mPrevious.at(i), nullptr);
    }
    // A handler already running may still write its byte: into the pipe, which stays open.
    sWriteEnd.store(-1);
    delete mNotifier;
}

void TerminationSignals::handle(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int writeEnd = sWriteEnd.load();
    if (writeEnd != -1) {
        // A full pipe already holds a request; nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

void TerminationSignals::readSignals()
{
    drain(mReadEnd, [this](unsigned char signalNumber) { emit terminationRequested(signalNumber); });
}
