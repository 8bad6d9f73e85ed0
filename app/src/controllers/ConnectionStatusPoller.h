#ifndef CONNECTIONSTATUSPOLLER_H
#define CONNECTIONSTATUSPOLLER_H

#include "ConnectionStatusModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Follows the speaker while it joins a network: asks its connection status at once and then every poll
// interval, turns each change into one transition signal, stops at connected or disconnected, and gives
// up when neither came within the fail-safe time (restarted by cancelling and disconnecting reports).
class ConnectionStatusPoller : public QObject
{
    Q_OBJECT

public:
    // No status reported since polling started.
    static constexpr int NO_STATUS = 6;

    explicit ConnectionStatusPoller(QObject *parent = nullptr);
    ~ConnectionStatusPoller() override;

    virtual void setConnectionStatusModel(QSharedPointer<ConnectionStatusModel> model);

public slots:
    virtual void startPolling();
    virtual void stopPolling();
    virtual void pollConnectionStatus();
    void connectionStatus(ConnectionStatusModel::ConnectionStatus status);
    void failSafeTimeout();

signals:
    void sigTransitionToReconnecting();
    void sigTransitionToConnecting();
    void sigTransitionToConnected();
    void sigTransitionToCanceling();
    void sigTransitionToDisconnected();
    void sigFailSafeTimerExpired();

private:
    QSharedPointer<ConnectionStatusModel> mConnectionStatusModel;
    QTimer *mPollTimer;
    QTimer *mFailSafeTimer;
    int mLastStatus = NO_STATUS;
};

#endif // CONNECTIONSTATUSPOLLER_H
