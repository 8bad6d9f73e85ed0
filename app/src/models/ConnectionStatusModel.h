#ifndef CONNECTIONSTATUSMODEL_H
#define CONNECTIONSTATUSMODEL_H

#include "QueuedRequestModel.h"

// Asks the speaker for its Wi-Fi connection status (GetWifiSts) and reports the answer as a value. At
// most one request is queued or outstanding at a time.
class ConnectionStatusModel : public QueuedRequestModel
{
    Q_OBJECT

public:
    enum ConnectionStatus
    {
        RECONNECTING = 0,
        CONNECTING = 1,
        CONNECTED = 2,
        CANCELING = 3,
        DISCONNECTING = 4,
        DISCONNECTED = 5
    };
    Q_ENUM(ConnectionStatus)

    explicit ConnectionStatusModel(QObject *parent = nullptr);

    void getWifiConnectionStatus();
    virtual void reset();

    void getWifiConnectionStatusResponse(MerrivoResponseStatus status, QString &connectionStatus) override;

signals:
    void sigConnectionStatus(ConnectionStatusModel::ConnectionStatus connectionStatus);

protected:
    enum Operation
    {
        GET_CONNECTION_STATUS_REQUEST
    };

    MerrivoRequestStatus performRequest(MerrivoProxy &proxy, QueuedRequest &request) override;
    AnswerAction answerAction(int operation, MerrivoResponseStatus status) const override;
    void noConnection() override;

private:
    bool mStatusRequestOutstanding = false;
};

#endif // CONNECTIONSTATUSMODEL_H
