#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The write end of the pipe of the living object; -1 when there is none.
volatile sig_atomic_t sWriteEnd = -1;
} // namespace

TerminationSignals::TerminationSignals(const QVector<int> &signalNumbers, QObject *parent)
    : QObject(parent), mSignals(signalNumbers), mPrevious(signalNumbers.size())
{
    if (sWriteEnd != -1 || ::pipe2(mPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        mPipe[0] = mPipe[1] = -1;
        return;
    }
    sWriteEnd = mPipe[1];
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < mSignals.size(); ++i) {
        ::sigaction(mSignals.at(i), &action, &mPrevious[i]);
    }
    mNotifier = new QSocketNotifier(mPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignals);
}

TerminationSignals::~TerminationSignals()
{
    if (mPipe[0] == -1) {
        return;
    }
    for (int i = 0; i < mSignals.size(); ++i) {
        ::sigaction(mSignals.at(i), &mPrevious.at(i), nullptr);
    }
    sWriteEnd = -1;
    delete mNotifier;
    ::close(mPipe[0]);
    ::close(mPipe[1]);
}

void TerminationSignals::handle(int signalNumber)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (sWriteEnd != -1) {
        // A full pipe already holds a request; nothing is lost.
        [[maybe_unused]] const ssize_t written = ::write(sWriteEnd, &byte, 1);
    }
    errno = savedErrno;
}

void TerminationSignals::readSignals()
{
    unsigned char bytes[16];
    ssize_t count;
    while ((count = ::read(mPipe[0], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            emit terminationRequested(bytes[i]);
        }
    }
}
