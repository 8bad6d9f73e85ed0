#ifndef MERRIVOSTATUSMODEL_H
#define MERRIVOSTATUSMODEL_H

#include "MerrivoStatusTypes.h"
#include "SingleRequestModel.h"

class QTimer;

// The heartbeat of the conversation with the speaker: asks GetStatus once per heartbeat interval from
// construction and keeps the four states of the reply (battery, updating, joined to Wi-Fi, network audio
// module ready). Every change is signalled, and every ok reply also says whether the battery is low.
class MerrivoStatusModel : public SingleRequestModel
{
    Q_OBJECT

public:
    explicit MerrivoStatusModel(QObject *parent = nullptr);

    virtual MerrivoBatteryStatus getBatteryStatus() const;
    virtual MerrivoUpdatingStatus getMerrivoUpdatingStatus() const;
    // Overwrites the updating state without a signal (the update poller's view while an update runs).
    virtual void setMerrivoUpdatingStatus(MerrivoUpdatingStatus status);
    virtual MerrivoWifiConnectedStatus getMerrivoWifiConnectedStatus() const;
    // True only while the speaker reports that it has joined a Wi-Fi network.
    virtual bool isMerrivoDefinitelyConnectedToWifi() const;
    virtual BridgeCoStatus getBridgeCoStatus() const;

    void getMerrivoStatusResponse(MerrivoResponseStatus status, bool lowBattery, bool updating,
                                  bool wifiConnected, bool bridgeCoReady) override;

    // The next GetStatus goes out one interval after this call.
    virtual void restartHeartbeatTimer();
    virtual void setHeartbeatInterval(int ms);
    virtual void stopHeartbeat();

    // All four states undetermined, request dropped; emits nothing.
    void resetAll() override;

public slots:
    void newActiveMerrivo() override;
    void heartbeat();
    // Emits the four change signals with the stored states, changed or not.
    void updateMerrivoStatus();

signals:
    void sigMerrivoBatteryStatusChanged(MerrivoBatteryStatus status);
    void sigMerrivoUpdatingStatusChanged(MerrivoUpdatingStatus status);
    void sigMerrivoWifiConnectedStatusChanged(MerrivoWifiConnectedStatus status);
    void sigBridgeCoStatusChanged(BridgeCoStatus status);
    void sigMerrivoLowBattery();
    void sigMerrivoOkBattery();

protected:
    MerrivoRequestStatus sendRequest(MerrivoProxy &proxy) override;

private:
    MerrivoBatteryStatus mBatteryStatus = BATTERY_UNKNOWN;
    MerrivoUpdatingStatus mUpdatingStatus = UPDATING_UNKNOWN;
    MerrivoWifiConnectedStatus mWifiConnectedStatus = WIFI_STATUS_UNKNOWN;
    BridgeCoStatus mBridgeCoStatus = BRIDGECO_STATUS_UNKNOWN;
    QTimer *mHeartbeatTimer;
};

#endif // MERRIVOSTATUSMODEL_H
