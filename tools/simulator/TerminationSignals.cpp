/*
 * Delivers SIGTERM, SIGINT and SIGHUP through the Qt event loop: the handler only writes the
 * signal's number as one byte into a non-blocking pipe, and a socket notifier on the read end
 * emits received() for each byte. The write end is file-wide so the static handler can reach it.
 */
#include "TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
const int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};
int writeEnd = -1;
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // While one instance holds the pipe, another gets none and stays invalid.
    if (writeEnd >= 0 || ::pipe2(mPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    writeEnd = mPipe[1];
    mNotifier = new QSocketNotifier(mPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : SIGNALS) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!mNotifier) {
        return;
    }
    for (int signal : SIGNALS) {
        ::signal(signal, SIG_DFL);
    }
    writeEnd = -1;
    ::close(mPipe[0]);
    ::close(mPipe[1]);
}

void TerminationSignals::handle(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const ssize_t written = ::write(writeEnd, &number, 1);
    (void)written;
    errno = savedErrno;
}

void TerminationSignals::onReadable()
{
    unsigned char number = 0;
    while (::read(mPipe[0], &number, 1) == 1) {
        emit received(number);
    }
}
