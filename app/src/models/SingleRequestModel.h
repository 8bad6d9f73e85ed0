#ifndef SINGLEREQUESTMODEL_H
#define SINGLEREQUESTMODEL_H

#include "TilsoModel.h"

class MerrivoProxy;

// A model with one request to the speaker at a time: the request state (idle, wanted, in flight), the
// rules for the proxy's request statuses, resend on ready() and the retry rule for answers that are not ok.
// A derived model names its request, its precondition, what "no speaker" resets, and what an ok answer does.
class SingleRequestModel : public TilsoModel
{
    Q_OBJECT

public:
    enum RequestState
    {
        REQUEST_IDLE = 0,
        REQUEST_WANTED = 1,
        REQUEST_IN_FLIGHT = 2
    };

    explicit SingleRequestModel(QObject *parent = nullptr);

    // Drops the request.
    void resetAll() override;
    virtual void resetSend();

    // An idle request becomes wanted and is tried at once; while one is wanted or outstanding, nothing.
    virtual void sendRequestToMerrivo();

public slots:
    void tryAskingMerrivo() override;

protected:
    // Whatever wants the datum: an idle request becomes wanted, then the wanted request is tried.
    void askMerrivo();

    // The request operation of the model on the given proxy, with the model as handler.
    virtual MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) = 0;
    // Tested before every send; a model whose datum has preconditions says here whether it may ask now.
    virtual bool mayAskMerrivo();
    // Runs when the proxy has no connection (no speaker): as a rule the whole model is reset.
    virtual void noConnection();

    // Called first by every response callback of the model: false when no request is in flight (a late
    // answer, or one to a request the model has dropped); otherwise the request becomes idle.
    bool acceptResponse();

    // Retry rule for an answer that was not ok: sent again at once on a time-out or an unusable reply,
    // otherwise given up with a warning.
    virtual void handleNotOkResponse(MerrivoResponseStatus status, const char *name);

    RequestState getRequestState() const;

private:
    RequestState mRequestState = REQUEST_IDLE;
};

#endif // SINGLEREQUESTMODEL_H
