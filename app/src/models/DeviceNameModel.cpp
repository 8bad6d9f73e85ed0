/*
 * Keeps at most one name operation pending, held as a member-function pointer to the get or set
 * sender; mInFlight marks that it has gone out and an answer is awaited. Answers that arrive with
 * mInFlight false are ignored, so resetSend makes late answers harmless. A set asked for during an
 * outstanding get is parked in mSetAfterGet and sent once the get ends, or in place of the get if
 * the get must be resent. mGetAwaited records readers still owed the name, so a finished or
 * abandoned set can answer them.
 */
#include "DeviceNameModel.h"

#include "MerrivoProxy.h"

DeviceNameModel::DeviceNameModel(QObject *parent) : TilsoModel(parent) {}

void DeviceNameModel::getDeviceName()
{
    // An empty cache means the name is unknown; a cached name is announced without contacting the
    // speaker.
    if (!mCachedName.isEmpty()) {
        announceName();
        return;
    }
    // Marked even when another operation is pending, so that operation's outcome can answer this
    // reader.
    mGetAwaited = true;
    if (canAcceptNewRequest()) {
        mPendingRequest = &DeviceNameModel::askMerrivoGetDeviceName;
        tryAskingMerrivo();
    }
}

void DeviceNameModel::setDeviceName(QString &name)
{
    // Compares with the cache, so before any name is known only an empty name is acknowledged at
    // once.
    if (name == mCachedName) {
        emit sigSetDeviceNameComplete();
        return;
    }
    if (canAcceptNewRequest()) {
        mNameToSet = name;
        mPendingRequest = &DeviceNameModel::askMerrivoSetDeviceName;
        tryAskingMerrivo();
        return;
    }
    if (mPendingRequest != &DeviceNameModel::askMerrivoGetDeviceName) {
        return; // a set is already pending
    }
    if (!mInFlight) {
        // The get has not gone out yet: the set takes its place.
        mNameToSet = name;
        mPendingRequest = &DeviceNameModel::askMerrivoSetDeviceName;
        tryAskingMerrivo();
        return;
    }
    // The get is already in flight, so the new name waits for its answer; a later set while it
    // waits replaces this name.
    mSetAfterGet = true;
    mNameToSetAfterGet = name;
}

void DeviceNameModel::resetCache()
{
    mCachedName.clear();
    mNameToSet.clear();
}

void DeviceNameModel::resetSend()
{
    mPendingRequest = nullptr;
    mInFlight = false;
    mSetAfterGet = false;
    mNameToSetAfterGet.clear();
    mGetAwaited = false;
}

void DeviceNameModel::dropSetDeviceName()
{
    mSetAfterGet = false;
    mNameToSetAfterGet.clear();
    if (mPendingRequest != &DeviceNameModel::askMerrivoSetDeviceName) {
        return;
    }
    const bool awaited = mGetAwaited;
    mNameToSet.clear();
    // A late answer to the set finds nothing in flight and is ignored.
    resetSend();
    sendAwaitedGet(awaited);
}

void DeviceNameModel::resetAll()
{
    resetCache();
    resetSend();
}

void DeviceNameModel::tryAskingMerrivo()
{
    if (!mPendingRequest || mInFlight) {
        return;
    }
    if (mSetAfterGet && mPendingRequest == &DeviceNameModel::askMerrivoGetDeviceName) {
        // The get that a set waited for has to go out again: the set takes its place.
        mNameToSet = mNameToSetAfterGet;
        mPendingRequest = &DeviceNameModel::askMerrivoSetDeviceName;
        mSetAfterGet = false;
        mNameToSetAfterGet.clear();
    }
    // Set before calling the sender, so an answer delivered during the call still finds the
    // request in flight.
    mInFlight = true;
    const MerrivoRequestStatus result = (this->*mPendingRequest)();
    switch (result) {
    case REQUEST_SENT:
        break;
    case REQUEST_NO_CONNECTION:
        // With no speaker to send to, everything is forgotten, the cache included;
        // newActiveMerrivo asks again.
        resetAll();
        break;
    default:
        // Any other failure keeps the request pending for the next tryAskingMerrivo.
        mInFlight = false;
        break;
    }
}

void DeviceNameModel::newActiveMerrivo()
{
    resetAll();
    getDeviceName();
}

void DeviceNameModel::getDeviceNameResponse(MerrivoResponseStatus status, QString &name)
{
    if (!mInFlight) {
        return;
    }
    mInFlight = false;
    // Copied before the parked set is cleared below, so it can still be sent after the name is
    // announced.
    const bool deferred = mSetAfterGet;
    const QString deferredName = mNameToSetAfterGet;
    if (status == RESPONSE_OK) {
        mCachedName = name;
        mPendingRequest = nullptr;
        mSetAfterGet = false;
        mNameToSetAfterGet.clear();
        announceName();
        sendDeferredSet(deferred, deferredName);
        return;
    }
    handleNotOkResponse(status, "getDeviceNameResponse");
    if (status != RESPONSE_BAD && status != RESPONSE_TIMEOUT) {
        sendDeferredSet(deferred, deferredName); // the get was given up
    }
}

void DeviceNameModel::setDeviceNameResponse(MerrivoResponseStatus status)
{
    if (!mInFlight) {
        return;
    }
    mInFlight = false;
    if (status == RESPONSE_OK) {
        mCachedName = mNameToSet;
        mNameToSet.clear();
        mPendingRequest = nullptr;
        emit sigSetDeviceNameComplete();
        // Whoever waited for the name meanwhile learns the one now on the speaker (unless a receiver
        // of the acknowledgement has already read it or reset the model).
        if (mGetAwaited && !mCachedName.isEmpty()) {
            announceName();
        }
        return;
    }
    // Read before handleNotOkResponse, which may clear it through resetSend.
    const bool awaited = mGetAwaited;
    handleNotOkResponse(status, "setDeviceNameResponse");
    if (status != RESPONSE_BAD && status != RESPONSE_TIMEOUT) {
        sendAwaitedGet(awaited); // the set was given up
    }
}

bool DeviceNameModel::canAcceptNewRequest()
{
    return mPendingRequest == nullptr;
}

MerrivoRequestStatus DeviceNameModel::askMerrivoGetDeviceName()
{
    if (!haveMerrivoManager("askMerrivoGetDeviceName")) {
        return REQUEST_SEND_FAILED;
    }
    return getMerrivoManager()->getActiveMerrivo()->getDeviceNameRequest(this);
}

MerrivoRequestStatus DeviceNameModel::askMerrivoSetDeviceName()
{
    if (!haveMerrivoManager("askMerrivoSetDeviceName")) {
        return REQUEST_SEND_FAILED;
    }
    return getMerrivoManager()->getActiveMerrivo()->setDeviceNameRequest(this, mNameToSet);
}

void DeviceNameModel::handleNotOkResponse(MerrivoResponseStatus status, const char *name)
{
    static const NotOkTexts texts = {
        " received bad method or bad argument response. No retry. MerrivoResponseStatus =",
        " received an unknown status code. No retry. MerrivoResponseStatus ="};
    // A true result sends the same pending operation again; otherwise the operation and any name
    // to set are dropped.
    if (logNotOkResponse(status, name, texts)) {
        tryAskingMerrivo();
        return;
    }
    mNameToSet.clear();
    resetSend();
}

void DeviceNameModel::sendDeferredSet(bool deferred, QString name)
{
    if (deferred) {
        setDeviceName(name);
    }
}

void DeviceNameModel::sendAwaitedGet(bool awaited)
{
    if (awaited) {
        getDeviceName();
    }
}

void DeviceNameModel::announceName()
{
    // Cleared before emitting, so a receiver that asks again inside the signal starts a fresh
    // wait.
    mGetAwaited = false;
    emit sigGetDeviceNameComplete(mCachedName);
}
