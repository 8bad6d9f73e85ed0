#ifndef QUEUEDREQUESTMODEL_H
#define QUEUEDREQUESTMODEL_H

#include "TilsoModel.h"

#include <QList>
#include <QString>

class MerrivoProxy;

// A model that runs a sequence of its own requests: a queue of operations, each with an argument text,
// sent one at a time to the active speaker, with at most one request in process (accepted by the proxy,
// its answer awaited). A refused send stays at the head for the next ready(); an answer that is not ok
// is retried, dropped or ends the whole sequence as the derived model decides.
class QueuedRequestModel : public TilsoModel
{
    Q_OBJECT

public:
    // The texts of the model's diagnostics. With showsData the diagnostics show the request's argument,
    // masked for secret requests.
    struct QueueTexts
    {
        const char *className;
        bool reportsRequestInProcess;
        bool showsData;
    };

    explicit QueuedRequestModel(const QueueTexts &texts, QObject *parent = nullptr);
    ~QueuedRequestModel() override;

    // Empties the queue and forgets the request in process.
    virtual void resetSend();

public slots:
    void tryAskingMerrivo() override;

protected:
    static constexpr int NO_OPERATION = -1;

    struct QueuedRequest
    {
        int operation = NO_OPERATION;
        QString argument;
        bool secret = false; // the argument is a key: masked in diagnostics, overwritten when dropped
    };

    // What an answer does to the request in process.
    enum AnswerAction
    {
        ANSWER_ENDS_REQUEST, // ok, or given up without a line
        ANSWER_RETRIES,      // put back at the head and sent again at once
        ANSWER_RETRIES_WITH_WARNING,
        ANSWER_DROPS_WITH_WARNING, // given up; the sequence goes on
        ANSWER_DROPS_WITH_DEBUG,
        ANSWER_ENDS_SEQUENCE // given up together with everything still queued
    };

    void queueRequest(int operation, const QString &argument = QString(), bool secret = false);
    void sendNextRequest();
    void processResultOfRequest(MerrivoRequestStatus result);
    // Applies the answer to the request in process. True when the answer belongs to it; only then may
    // the answer's own effects run.
    bool processMerrivoResponse(int operation, MerrivoResponseStatus status);

    bool isQueueEmpty() const;
    // A request is queued or in process.
    bool hasPendingRequest() const;
    bool isPending(int operation) const;

    // Calls the proxy operation of the request, with the model as handler.
    virtual MerrivoRequestStatus performRequest(MerrivoProxy &proxy, QueuedRequest &request) = 0;
    virtual AnswerAction answerAction(int operation, MerrivoResponseStatus status) const = 0;
    // Request status 2: the proxy has no connection.
    virtual void noConnection() = 0;
    // A request that is done once written (no answer follows).
    virtual bool completesWhenWritten(int operation) const;
    // Runs after an answer ended the whole sequence.
    virtual void sequenceEnded(int operation, MerrivoResponseStatus status);

    static void overwrite(QString &secret);

private:
    void dropRequest(QueuedRequest &request);
    QString describe(const QueuedRequest &request) const;
    QString prefix(const char *function) const;

    QueueTexts mTexts;
    QList<QueuedRequest> mQueue;
    QueuedRequest mRequestInProcess;
};

#endif // QUEUEDREQUESTMODEL_H
