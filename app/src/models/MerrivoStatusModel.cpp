/*
 * Polls the speaker's combined status on a heartbeat timer and splits each ok answer into four
 * states: battery, updating, Wi-Fi connection and the BridgeCo module, each starting as unknown. A
 * state's change signal fires only when the new value differs, while the battery also emits an ok
 * or low signal on every ok answer. A new active speaker resets every state to unknown and is
 * asked at once, but only while the heartbeat runs. updateMerrivoStatus emits all four states
 * whether or not they changed.
 */
#include "MerrivoStatusModel.h"

#include "MerrivoProxy.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

MerrivoStatusModel::MerrivoStatusModel(QObject *parent)
    : SingleRequestModel(parent), mHeartbeatTimer(new NamedTimer(this, ModelTimings::HEARTBEAT_TIMER_NAME,
                                                                 ModelTimings::HEARTBEAT_INTERVAL_MS, false))
{
    // Known to the meta-type system, so that the change signals can be recorded and queued.
    qRegisterMetaType<MerrivoBatteryStatus>("MerrivoBatteryStatus");
    qRegisterMetaType<MerrivoUpdatingStatus>("MerrivoUpdatingStatus");
    qRegisterMetaType<MerrivoWifiConnectedStatus>("MerrivoWifiConnectedStatus");
    qRegisterMetaType<BridgeCoStatus>("BridgeCoStatus");
    connect(mHeartbeatTimer, &QTimer::timeout, this, &MerrivoStatusModel::heartbeat);
    // Sets the four states to unknown and clears the request state before the first heartbeat.
    resetAll();
    mHeartbeatTimer->start();
}

MerrivoBatteryStatus MerrivoStatusModel::getBatteryStatus() const
{
    return mBatteryStatus;
}

MerrivoUpdatingStatus MerrivoStatusModel::getMerrivoUpdatingStatus() const
{
    return mUpdatingStatus;
}

void MerrivoStatusModel::setMerrivoUpdatingStatus(MerrivoUpdatingStatus status)
{
    // Changes the stored state without emitting a signal; the next answer that differs from it
    // emits as usual.
    mUpdatingStatus = status;
}

MerrivoWifiConnectedStatus MerrivoStatusModel::getMerrivoWifiConnectedStatus() const
{
    return mWifiConnectedStatus;
}

bool MerrivoStatusModel::isMerrivoDefinitelyConnectedToWifi() const
{
    return mWifiConnectedStatus == WIFI_STATUS_CONNECTED;
}

BridgeCoStatus MerrivoStatusModel::getBridgeCoStatus() const
{
    return mBridgeCoStatus;
}

void MerrivoStatusModel::getMerrivoStatusResponse(MerrivoResponseStatus status, bool lowBattery,
                                                  bool updating, bool wifiConnected, bool bridgeCoReady)
{
    if (!acceptResponse()) {
        return;
    }
    // A failed answer leaves every state as it was; the base's retry rule decides whether to ask
    // again.
    if (status != RESPONSE_OK) {
        handleNotOkResponse(status, "getMerrivoStatusResponse");
        return;
    }
    // Each state is stored before its signal, so that a receiver reading the model sees the new value.
    const MerrivoBatteryStatus battery = lowBattery ? BATTERY_LOW : BATTERY_OK;
    // For example, a first answer with lowBattery false moves BATTERY_UNKNOWN to BATTERY_OK,
    // emitting the change and then sigMerrivoOkBattery; the next identical answer emits only
    // sigMerrivoOkBattery.
    if (battery != mBatteryStatus) {
        mBatteryStatus = battery;
        emit sigMerrivoBatteryStatusChanged(mBatteryStatus);
    }
    if (mBatteryStatus == BATTERY_OK) {
        emit sigMerrivoOkBattery();
    } else {
        emit sigMerrivoLowBattery();
    }
    const MerrivoUpdatingStatus updatingStatus = updating ? MERRIVO_UPDATING : MERRIVO_NOT_UPDATING;
    if (updatingStatus != mUpdatingStatus) {
        mUpdatingStatus = updatingStatus;
        emit sigMerrivoUpdatingStatusChanged(mUpdatingStatus);
    }
    const MerrivoWifiConnectedStatus wifi = wifiConnected ? WIFI_STATUS_CONNECTED : WIFI_STATUS_NOT_CONNECTED;
    if (wifi != mWifiConnectedStatus) {
        mWifiConnectedStatus = wifi;
        emit sigMerrivoWifiConnectedStatusChanged(mWifiConnectedStatus);
    }
    const BridgeCoStatus module = bridgeCoReady ? BRIDGECO_STATUS_READY : BRIDGECO_STATUS_NOT_READY;
    if (module != mBridgeCoStatus) {
        mBridgeCoStatus = module;
        emit sigBridgeCoStatusChanged(mBridgeCoStatus);
    }
}

void MerrivoStatusModel::restartHeartbeatTimer()
{
    mHeartbeatTimer->start();
}

void MerrivoStatusModel::setHeartbeatInterval(int ms)
{
    // The timer is restarted with the new interval, so the next beat comes a full interval after
    // this call.
    mHeartbeatTimer->stop();
    mHeartbeatTimer->setInterval(ms);
    mHeartbeatTimer->start();
}

void MerrivoStatusModel::stopHeartbeat()
{
    mHeartbeatTimer->stop();
}

void MerrivoStatusModel::resetAll()
{
    mBatteryStatus = BATTERY_UNKNOWN;
    mUpdatingStatus = UPDATING_UNKNOWN;
    mWifiConnectedStatus = WIFI_STATUS_UNKNOWN;
    mBridgeCoStatus = BRIDGECO_STATUS_UNKNOWN;
    SingleRequestModel::resetAll();
}

void MerrivoStatusModel::newActiveMerrivo()
{
    resetAll();
    // After stopHeartbeat, a new speaker is not asked until the timer is started again.
    if (mHeartbeatTimer->isActive()) {
        sendRequestToMerrivo();
    }
}

void MerrivoStatusModel::heartbeat()
{
    sendRequestToMerrivo();
}

void MerrivoStatusModel::updateMerrivoStatus()
{
    emit sigMerrivoBatteryStatusChanged(mBatteryStatus);
    emit sigMerrivoUpdatingStatusChanged(mUpdatingStatus);
    emit sigMerrivoWifiConnectedStatusChanged(mWifiConnectedStatus);
    emit sigBridgeCoStatusChanged(mBridgeCoStatus);
}

MerrivoRequestStatus MerrivoStatusModel::sendRequest(MerrivoProxy &proxy)
{
    return proxy.getMerrivoStatusRequest(this);
}
