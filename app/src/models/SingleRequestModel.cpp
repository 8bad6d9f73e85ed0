/*
 * Keeps one request per model moving from idle to wanted (askMerrivo) and then to in flight (a
 * REQUEST_SENT in tryAskingMerrivo). acceptResponse returns it to idle. A refused send falls back
 * to wanted for a later tryAskingMerrivo, and no connection returns it to idle before noConnection
 * runs.
 */
#include "SingleRequestModel.h"

#include "MerrivoProxy.h"

SingleRequestModel::SingleRequestModel(QObject *parent) : TilsoModel(parent) {}

void SingleRequestModel::resetAll()
{
    resetSend();
}

void SingleRequestModel::resetSend()
{
    mRequestState = REQUEST_IDLE;
}

void SingleRequestModel::sendRequestToMerrivo()
{
    if (mRequestState == REQUEST_IDLE) {
        askMerrivo();
    }
}

void SingleRequestModel::askMerrivo()
{
    // A wanted or in-flight request keeps its state, and the guard on wanted in tryAskingMerrivo
    // stops an in-flight one from being sent twice.
    if (mRequestState == REQUEST_IDLE) {
        mRequestState = REQUEST_WANTED;
    }
    tryAskingMerrivo();
}

void SingleRequestModel::tryAskingMerrivo()
{
    if (!haveMerrivoManager("tryAskingMerrivo")) {
        return;
    }
    if (!mayAskMerrivo()) {
        return;
    }
    if (mRequestState != REQUEST_WANTED) {
        return;
    }
    mRequestState = REQUEST_IN_FLIGHT;
    QSharedPointer<MerrivoProxy> proxy = getMerrivoManager()->getActiveMerrivo();
    const MerrivoRequestStatus result = proxy ? sendRequest(*proxy) : REQUEST_NO_CONNECTION;
    switch (result) {
    case REQUEST_SENT:
        break;
    case REQUEST_NO_CONNECTION:
        // Idle first, so that the reset run by noConnection starts from an idle request.
        mRequestState = REQUEST_IDLE;
        noConnection();
        break;
    default:
        // Refused (write failed or another request is outstanding): goes out on a later ready().
        mRequestState = REQUEST_WANTED;
        break;
    }
}

bool SingleRequestModel::mayAskMerrivo()
{
    return true;
}

void SingleRequestModel::noConnection()
{
    resetAll();
}

bool SingleRequestModel::acceptResponse()
{
    if (mRequestState != REQUEST_IN_FLIGHT) {
        return false;
    }
    // The request becomes idle before the callback's own work, so a retry from handleNotOkResponse
    // can go out at once.
    mRequestState = REQUEST_IDLE;
    return true;
}

void SingleRequestModel::handleNotOkResponse(MerrivoResponseStatus status, const char *name)
{
    if (logNotOkResponse(status, name)) {
        // The accepted answer left the request idle, so this resend goes through immediately.
        sendRequestToMerrivo();
    }
}

SingleRequestModel::RequestState SingleRequestModel::getRequestState() const
{
    return mRequestState;
}
