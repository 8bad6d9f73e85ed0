#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop (the handler only writes
// the signal's number into a pipe). One at a time; the default handlers come back when it goes.
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool isValid() const { return mNotifier != nullptr; }

signals:
    void received(int signal);

private:
    static void handle(int signal);
    void onReadable();

    int mPipe[2] = {-1, -1};
    QSocketNotifier *mNotifier = nullptr;
};
