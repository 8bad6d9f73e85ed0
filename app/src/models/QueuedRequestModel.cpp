/*
 * Queued requests wait in mQueue until sendNextRequest offers the head to the active speaker.
 * processResultOfRequest then drops the head if no answer is expected, moves it into
 * mRequestInProcess, or leaves it for a later try. When an answer arrives, processMerrivoResponse
 * matches it to the request in process and applies the derived model's answerAction. Whenever the
 * in-process slot empties, the next head is sent. Secret arguments are masked in every diagnostic
 * and overwritten when dropped.
 */
#include "QueuedRequestModel.h"

#include "MerrivoProxy.h"

#include <QDebug>

namespace {
// Stands in for the argument of secret requests in diagnostics, so a key never reaches the log.
const char *const MASKED_ARGUMENT = "******";
}

QueuedRequestModel::QueuedRequestModel(const QueueTexts &texts, QObject *parent)
    : TilsoModel(parent), mTexts(texts)
{
}

QueuedRequestModel::~QueuedRequestModel()
{
    // In the destructor this virtual call runs this class's own resetSend, so queued secrets are
    // overwritten before the strings are freed.
    resetSend();
}

void QueuedRequestModel::resetSend()
{
    // Each request is dropped one by one rather than only cleared, so every secret argument is
    // overwritten first.
    for (QueuedRequest &request : mQueue) {
        dropRequest(request);
    }
    mQueue.clear();
    dropRequest(mRequestInProcess);
}

void QueuedRequestModel::tryAskingMerrivo()
{
    sendNextRequest();
}

// Only appends; nothing goes out until sendNextRequest or tryAskingMerrivo runs.
void QueuedRequestModel::queueRequest(int operation, const QString &argument, bool secret)
{
    QueuedRequest request;
    request.operation = operation;
    request.argument = argument;
    request.secret = secret;
    mQueue.append(request);
}

void QueuedRequestModel::sendNextRequest()
{
    // Stops while a request is in process, so at most one answer is awaited at a time. Stops on an
    // empty queue. Discards heads without an operation and looks again.
    for (;;) {
        if (mRequestInProcess.operation != NO_OPERATION) {
            if (mTexts.reportsRequestInProcess) {
                QString line = prefix("sendNextRequest") + QStringLiteral("Request in process");
                if (mTexts.showsData) {
                    line += QStringLiteral("! Data = ") + describe(mRequestInProcess);
                }
                qDebug().noquote() << line;
            }
            return;
        }
        if (mQueue.isEmpty()) {
            return;
        }
        if (mQueue.first().operation == NO_OPERATION) {
            qWarning().noquote() << prefix("sendNextRequest") + QStringLiteral("Null function pointer!");
            mQueue.removeFirst();
            continue;
        }
        break;
    }
    if (!haveMerrivoManager("tryAskingMerrivo")) {
        return;
    }
    // The head stays in the queue until processResultOfRequest has decided its fate.
    QSharedPointer<MerrivoProxy> proxy = getMerrivoManager()->getActiveMerrivo();
    const MerrivoRequestStatus result =
        proxy ? performRequest(*proxy, mQueue.first()) : REQUEST_NO_CONNECTION;
    processResultOfRequest(result);
}

void QueuedRequestModel::processResultOfRequest(MerrivoRequestStatus result)
{
    if (mQueue.isEmpty()) {
        qWarning().noquote() << QString::fromLatin1(mTexts.className) +
                                    QStringLiteral("::processRequest called, but there ") +
                                    (mTexts.showsData ? QStringLiteral("are no settings")
                                                      : QStringLiteral("is nothing")) +
                                    QStringLiteral(" to be sent!");
        return;
    }
    switch (result) {
    case REQUEST_SENT:
        // With no answer to wait for, the request is finished once written. Otherwise it moves
        // into the in-process slot, which blocks further sends until its answer arrives.
        if (completesWhenWritten(mQueue.first().operation)) {
            dropRequest(mQueue.first());
            mQueue.removeFirst();
        } else {
            mRequestInProcess = mQueue.takeFirst();
        }
        break;
    case REQUEST_SEND_FAILED:
    case REQUEST_BUSY:
        // The head goes out on the proxy's next ready().
        break;
    case REQUEST_NO_CONNECTION:
        // What "no speaker" clears is up to the derived model; the head is not touched here.
        noConnection();
        break;
    // An unknown status leaves the head queued.
    default: {
        QString line = prefix("processResultOfRequest") + QStringLiteral("Unrecognized status code.");
        if (mTexts.showsData) {
            line += QStringLiteral(" Request data = ") + describe(mQueue.first()) + QLatin1Char(',');
        }
        qWarning().noquote() << line << "status =" << static_cast<int>(result);
        break;
    }
    }
}

bool QueuedRequestModel::processMerrivoResponse(int operation, MerrivoResponseStatus status)
{
    // Returning false tells the caller to skip the answer's own effects, while the queue still
    // moves on.
    if (mRequestInProcess.operation == NO_OPERATION) {
        // A late answer to a request that was dropped: nothing is looked at.
        sendNextRequest();
        return false;
    }
    const int code = static_cast<int>(status);
    // An answer for another operation ends the request in process without a retry, and the next
    // one is sent.
    if (operation != mRequestInProcess.operation) {
        QString line = QStringLiteral("Merrivo callback does not match request function!");
        if (mTexts.showsData) {
            line += QStringLiteral(" Data = ") + describe(mRequestInProcess) + QLatin1Char(',');
        } else {
            line += QLatin1Char(' ');
        }
        qWarning().noquote() << line << "status =" << code;
        dropRequest(mRequestInProcess);
        sendNextRequest();
        return false;
    }

    const QString data =
        mTexts.showsData ? QStringLiteral(" Request data = ") + describe(mRequestInProcess) + QLatin1Char(',')
                         : QString();
    bool sequenceStopped = false;
    // For example, with A in process and [B] queued, a retry answer gives queue [A, B] and an
    // empty slot, so the sendNextRequest below sends A again at once.
    switch (answerAction(operation, status)) {
    case ANSWER_ENDS_REQUEST:
        dropRequest(mRequestInProcess);
        break;
    case ANSWER_RETRIES_WITH_WARNING:
        qWarning().noquote() << prefix("processMerrivoResponse") +
                                    QStringLiteral("Retrying failed request.") + data
                             << "status =" << code;
        Q_FALLTHROUGH();
    case ANSWER_RETRIES:
        mQueue.prepend(mRequestInProcess);
        mRequestInProcess = QueuedRequest();
        break;
    case ANSWER_DROPS_WITH_WARNING:
        qWarning().noquote() << prefix("processMerrivoResponse") + QStringLiteral("Not retrying.") + data
                             << "status =" << code;
        dropRequest(mRequestInProcess);
        break;
    case ANSWER_DROPS_WITH_DEBUG:
        qDebug().noquote() << prefix("processMerrivoResponse") + QStringLiteral("Unrecognized status code.") +
                                  data
                           << "status =" << code;
        dropRequest(mRequestInProcess);
        break;
    case ANSWER_ENDS_SEQUENCE:
        qWarning().noquote() << prefix("processMerrivoResponse") +
                                    QStringLiteral("Request refused, sending stopped.") + data
                             << "status =" << code;
        // Clears both the queue and the request in process; the hook below runs instead of a next
        // send, since nothing is left.
        resetSend();
        sequenceStopped = true;
        break;
    }
    if (sequenceStopped) {
        sequenceEnded(operation, status);
    } else {
        sendNextRequest();
    }
    // True for every action, retries and drops included: the answer did belong to the request.
    return true;
}

bool QueuedRequestModel::isQueueEmpty() const
{
    return mQueue.isEmpty();
}

bool QueuedRequestModel::hasPendingRequest() const
{
    return !mQueue.isEmpty() || mRequestInProcess.operation != NO_OPERATION;
}

bool QueuedRequestModel::isPending(int operation) const
{
    // Both the request in process and every queued request count.
    if (mRequestInProcess.operation == operation) {
        return true;
    }
    for (const QueuedRequest &request : mQueue) {
        if (request.operation == operation) {
            return true;
        }
    }
    return false;
}

bool QueuedRequestModel::completesWhenWritten(int) const
{
    // By default every operation waits for its answer.
    return false;
}

void QueuedRequestModel::sequenceEnded(int, MerrivoResponseStatus) {}

void QueuedRequestModel::overwrite(QString &secret)
{
    // Overwrites the characters in place where this string is their only holder.
    secret.fill(QLatin1Char('x'));
    secret.clear();
}

void QueuedRequestModel::dropRequest(QueuedRequest &request)
{
    if (request.secret) {
        overwrite(request.argument);
    }
    // A default request has NO_OPERATION, which is what marks the in-process slot as empty.
    request = QueuedRequest();
}

QString QueuedRequestModel::describe(const QueuedRequest &request) const
{
    // A secret request shows as "******" in quotes, and any other request shows its argument in
    // quotes.
    return QLatin1Char('"') + (request.secret ? QString::fromLatin1(MASKED_ARGUMENT) : request.argument) +
           QLatin1Char('"');
}

QString QueuedRequestModel::prefix(const char *function) const
{
    // For example, className "Foo" and function "sendNextRequest" give "Foo::sendNextRequest. ".
    return QString::fromLatin1(mTexts.className) + QStringLiteral("::") + QString::fromLatin1(function) +
           QStringLiteral(". ");
}
