/*
 * Sends one NetSetup request on demand through the single-request machinery. An ok answer only
 * ends the request, a refused answer goes to the retry rule, and a missing speaker drops just the
 * request.
 */
#include "NetSetupModel.h"

#include "MerrivoProxy.h"

NetSetupModel::NetSetupModel(QObject *parent) : SingleRequestModel(parent) {}

void NetSetupModel::sendNetSetup()
{
    // While a NetSetup is already wanted or in flight this does nothing, so repeated clicks never
    // stack requests.
    sendRequestToMerrivo();
}

void NetSetupModel::netSetupResponse(MerrivoResponseStatus status)
{
    if (!acceptResponse()) {
        return;
    }
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, "netSetupResponse");
    }
}

MerrivoRequestStatus NetSetupModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.sendNetSetupRequest(this);
}

void NetSetupModel::noConnection()
{
    resetSend();
}
