#ifndef NETWORKSETUPSCREENMANAGER_H
#define NETWORKSETUPSCREENMANAGER_H

#include "DeviceNameModel.h"
#include "MerrivoAccessPointInfo.h"
#include "MerrivoWifiProfile.h"
#include "SsidListModel.h"
#include "WifiProfileModel.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

class QTimer;

// Stands between the network selection screen and the name, network list and profile models: tells the
// screen when the name and the list are ready, and carries out Connect (a rename first when needed, then
// the profile), each step guarded by a fail-safe.
class NetworkSetupScreenManager : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        IDLE = 0,
        WAITING_FOR_SET_NAME_ACK = 1,
        WAITING_FOR_SET_WIFI_PROF_ACK = 2
    };

    explicit NetworkSetupScreenManager(QObject *parent = nullptr);

    virtual void setModels(QSharedPointer<DeviceNameModel> deviceNameModel,
                           QSharedPointer<SsidListModel> ssidListModel,
                           QSharedPointer<WifiProfileModel> wifiProfileModel);
    virtual QString &getDeviceName();
    virtual void setDeviceName(QString &name);
    virtual QList<MerrivoAccessPointInfo> getSsidList();
    virtual void saveWifiProfileAndSendToMerrivo(MerrivoWifiProfile &profile);
    virtual bool isFetchedDataReady();
    virtual void widgetActivated();
    virtual void widgetDeactivated();

    State getState() const;

public slots:
    virtual void newActiveMerrivo();
    virtual void getDeviceNameComplete(QString &deviceName);
    virtual void setDeviceNameComplete();
    virtual void setWifiProfileComplete();
    // The profile model did not commit the profile it was sending.
    virtual void setWifiProfileFailed();
    virtual void newMerrivoData();
    virtual void nagUntilHaveSsidList();
    virtual void failSafeTimeOutForGet();
    virtual void failSafeTimeOutForSet();

signals:
    void sigNewInformation();
    void sigWifiProfileAndNetworkConfigurationAck();
    void sigFailSafeTimeout();
    void sigSetNameAck();
    // The speaker refused the settings of the profile being sent (not a lost contact).
    void sigWifiProfileRefused();

protected:
    virtual void initialize();
    virtual bool areModelsSet();
    virtual bool isSsidListReady();
    virtual void sendWifiProfileIfOk();

private:
    void armGetFailSafe();

    QSharedPointer<DeviceNameModel> mDeviceNameModel;
    QSharedPointer<SsidListModel> mSsidListModel;
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QString mDeviceName;
    bool mInsideNameRequest = false;
    bool mNameKnown = false;
    int mFetchCountAtArming = 0;
    QTimer *mRecheckTimer;
    State mState = IDLE;
    QTimer *mGetFailSafeTimer;
    QTimer *mSetFailSafeTimer;
    bool mWaitingToTellMerrivoToSendWifiProfile = false;
};

#endif // NETWORKSETUPSCREENMANAGER_H
