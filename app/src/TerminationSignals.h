#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <QObject>
#include <QVector>

#include <csignal>

class QSocketNotifier;

// Turns termination signals (by default SIGTERM, SIGINT and SIGHUP: a logout, a kill, Ctrl+C or a closed
// terminal) into a Qt signal on the thread that made this object, so that the program ends through its own
// tear-down instead of at once. The signal handler only writes the signal's number into a pipe (all it may
// do); the pipe's notifier emits in the event loop. SIGHUP inherited as ignored (a start under nohup) stays
// ignored. While this object lives the other signals do not end the process; afterwards the previous
// handlers are back. One object at a time.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(const QVector<int> &signalNumbers = {SIGTERM, SIGINT, SIGHUP},
                                QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when the pipe or the handlers could not be set up (the signals then end the process as before).
    bool isValid() const { return mNotifier != nullptr; }

signals:
    void terminationRequested(int signalNumber);

private:
    static void handle(int signalNumber);
    void readSignals();

    int mReadEnd = -1;
    QSocketNotifier *mNotifier = nullptr;
    // The signals this object handles, with the handlers they had before.
    QVector<int> mSignals;
    QVector<struct sigaction> mPrevious;
};

#endif // TERMINATIONSIGNALS_H
