/*
 * Polls the speaker's Wi-Fi connection status through the queued-request base.
 * getWifiConnectionStatus queues one GET_CONNECTION_STATUS_REQUEST and tries to send it.
 * answerAction decides, for each response status, whether the request ends, is retried or is
 * dropped. The response handler maps the returned text to a ConnectionStatus value.
 * mStatusRequestOutstanding keeps a second poll from queueing a duplicate until the request has
 * left the queue.
 */
#include "ConnectionStatusModel.h"

#include "MerrivoProxy.h"
#include "ValuesNames.h"

#include <QDebug>

namespace {
const QueuedRequestModel::QueueTexts CONNECTION_STATUS_TEXTS = {"ConnectionStatusModel", true, false};

// Holds a reference to the text, not a copy; each table is built and used within one response.
struct StatusText
{
    const QString &text;
    ConnectionStatusModel::ConnectionStatus status;
};
} // namespace

ConnectionStatusModel::ConnectionStatusModel(QObject *parent)
    : QueuedRequestModel(CONNECTION_STATUS_TEXTS, parent)
{
}

void ConnectionStatusModel::getWifiConnectionStatus()
{
    if (mStatusRequestOutstanding) {
        qWarning() << "getWifiConnectionStatus"
                   << " called before have sent previous connection status. Ignoring request.";
        return;
    }
    mStatusRequestOutstanding = true;
    queueRequest(GET_CONNECTION_STATUS_REQUEST);
    sendNextRequest();
}

// Clears the queue and the outstanding flag together, so a poll after a reset is not refused.
void ConnectionStatusModel::reset()
{
    resetSend();
    mStatusRequestOutstanding = false;
}

MerrivoRequestStatus ConnectionStatusModel::performRequest(MerrivoProxy &proxy, QueuedRequest &)
{
    return proxy.getWifiConnectionStatusRequest(this);
}

// Bad and timed-out answers are sent again. An unknown method or bad argument is also retried,
// with a warning. Any other status drops the request.
QueuedRequestModel::AnswerAction ConnectionStatusModel::answerAction(int, MerrivoResponseStatus status) const
{
    switch (status) {
    case RESPONSE_OK:
        return ANSWER_ENDS_REQUEST;
    case RESPONSE_BAD:
    case RESPONSE_TIMEOUT:
        return ANSWER_RETRIES;
    case RESPONSE_UNKNOWN_METHOD:
    case RESPONSE_BAD_ARGUMENT:
        return ANSWER_RETRIES_WITH_WARNING;
    default:
        return ANSWER_DROPS_WITH_DEBUG;
    }
}

void ConnectionStatusModel::noConnection()
{
    // The request stays queued and goes out when a speaker's proxy is next ready.
    qWarning() << "ConnectionStatusModel::processResultOfRequest. Unrecognized status code. status ="
               << static_cast<int>(REQUEST_NO_CONNECTION);
}

void ConnectionStatusModel::getWifiConnectionStatusResponse(MerrivoResponseStatus status,
                                                            QString &connectionStatus)
{
    const bool mine = processMerrivoResponse(GET_CONNECTION_STATUS_REQUEST, status);
    if (mine && status == RESPONSE_OK) {
        const StatusText table[] = {
            {ValuesNames::RECONNECTING, RECONNECTING},   {ValuesNames::CONNECTING, CONNECTING},
            {ValuesNames::CONNECTED, CONNECTED},         {ValuesNames::CANCELING, CANCELING},
            {ValuesNames::DISCONNECTING, DISCONNECTING}, {ValuesNames::DISCONNECTED, DISCONNECTED}};
        bool known = false;
        for (const StatusText &entry : table) {
            // The comparison is exact and case-sensitive; a text matching no entry emits nothing
            // and is only logged.
            if (connectionStatus == entry.text) {
                known = true;
                emit sigConnectionStatus(entry.status);
                break;
            }
        }
        if (!known) {
            qDebug().noquote() << "ConnectionStatusModel::"
                               << "getWifiConnectionStatusResponse"
                               << " called with UNKNOWN connection status (" << '"' + connectionStatus + '"'
                               << ")";
        }
    }
    // Whenever the request has ended without being sent again, the next poll may ask anew.
    if (!hasPendingRequest()) {
        mStatusRequestOutstanding = false;
    }
}
