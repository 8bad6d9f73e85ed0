#ifndef WIFIPROFILEMODEL_H
#define WIFIPROFILEMODEL_H

#include "MerrivoNetworkConfiguration.h"
#include "MerrivoWifiProfile.h"
#include "QueuedRequestModel.h"

#include <QElapsedTimer>

// Puts the speaker on a Wi-Fi network: sends the saved IP settings (if any) and the profile as a fixed
// sequence of requests ending with NetCfgFin, fetches the speaker's IP settings, cancels a profile the
// speaker is joining, and logs how long a connection attempt took. The key is held only until the send
// ends, in whichever way, and is never shown in a diagnostic.
class WifiProfileModel : public QueuedRequestModel
{
    Q_OBJECT

public:
    explicit WifiProfileModel(QObject *parent = nullptr);
    ~WifiProfileModel() override;

    void saveNetworkConfiguration(MerrivoNetworkConfiguration &config);
    void getNetworkConfiguration();
    void addWifiProfile(MerrivoWifiProfile &profile);
    void sendSettingsToMerrivo();
    void cancelWifiProfile();

    void resetAll() override;
    void resetSend() override;
    virtual void clearNetworkConfiguration();

    virtual void startConnectingTimer();
    virtual void stopConnectingTimerAndLog(const char *outcome);

    void setWifiSsidResponse(MerrivoResponseStatus status) override;
    void setWifiSecurityTypeResponse(MerrivoResponseStatus status) override;
    void setWifiWpaCipherResponse(MerrivoResponseStatus status) override;
    void setWifiWepKeyResponse(MerrivoResponseStatus status) override;
    void setWifiWpaPassphraseResponse(MerrivoResponseStatus status) override;
    void addWifiProfileResponse(MerrivoResponseStatus status) override;
    void cancelWifiProfileResponse(MerrivoResponseStatus status) override;
    void setDhcpSettingResponse(MerrivoResponseStatus status) override;
    void setIpAddressResponse(MerrivoResponseStatus status) override;
    void setIpNetMaskResponse(MerrivoResponseStatus status) override;
    void setGatewayAddressResponse(MerrivoResponseStatus status) override;
    void setDns1AddressResponse(MerrivoResponseStatus status) override;
    void setDns2AddressResponse(MerrivoResponseStatus status) override;
    void setProxyServerAddressResponse(MerrivoResponseStatus status) override;
    void setProxyServerPortResponse(MerrivoResponseStatus status) override;
    void getDhcpSettingResponse(MerrivoResponseStatus status, bool dhcpOn) override;
    void getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress) override;
    void getIpNetMaskResponse(MerrivoResponseStatus status, QString &netMask) override;
    void getGatewayAddressResponse(MerrivoResponseStatus status, QString &gatewayAddress) override;
    void getDns1AddressResponse(MerrivoResponseStatus status, QString &dns1Address) override;
    void getDns2AddressResponse(MerrivoResponseStatus status, QString &dns2Address) override;
    void getProxyServerAddressResponse(MerrivoResponseStatus status, QString &proxyServerAddress) override;
    void getProxyServerPortResponse(MerrivoResponseStatus status, uint port) override;

signals:
    void sigWifiProfileAdded(QString &ssid);
    void sigWifiProfileCancelled(QString &ssid);
    void sigGetNetConfigComplete(MerrivoNetworkConfiguration &netConfig);
    // The profile was not committed: a step of its send was refused (bad argument or error), or its
    // key had been forgotten before the send.
    void sigWifiProfileSetParametersFailed();
    // NetCfgStop was answered with a refusal (error, unknown method).
    void sigWifiProfileCancelFailed();

protected:
    enum Operation
    {
        SET_DHCP,
        SET_IP_ADDRESS,
        SET_IP_NET_MASK,
        SET_GATEWAY_ADDRESS,
        SET_PROXY_SERVER_ADDRESS,
        SET_PROXY_SERVER_PORT,
        SET_DNS1_ADDRESS,
        SET_DNS2_ADDRESS,
        SET_WIFI_SSID,
        SET_WIFI_SECURITY_TYPE,
        SET_WIFI_WPA_CIPHER,
        SET_WIFI_WEP_KEY,
        SET_WIFI_WPA_PASSPHRASE,
        USE_NEW_PROFILE_SETTINGS, // last step of a profile send
        CANCEL_NEW_PROFILE_SETTINGS,
        GET_DHCP,
        GET_IP_ADDRESS,
        GET_IP_NET_MASK,
        GET_GATEWAY_ADDRESS,
        GET_PROXY_SERVER_ADDRESS,
        GET_PROXY_SERVER_PORT,
        GET_DNS1_ADDRESS,
        GET_DNS2_ADDRESS,
        OPERATION_COUNT
    };

    MerrivoRequestStatus performRequest(MerrivoProxy &proxy, QueuedRequest &request) override;
    AnswerAction answerAction(int operation, MerrivoResponseStatus status) const override;
    void noConnection() override;
    void sequenceEnded(int operation, MerrivoResponseStatus status) override;

    virtual void forgetPassword();

private:
    friend class tst_WifiProfileModel;

    static bool isProfileSendStep(int operation);
    bool isProfileSendPending() const;
    // Applies an answer to a set, get or profile request; true when its effects may run.
    bool answer(Operation operation, MerrivoResponseStatus status);
    void storeField(Operation operation, MerrivoResponseStatus status, QString &field, const QString &value);
    void queueConfiguration();

    MerrivoNetworkConfiguration mConfiguration;
    bool mConfigurationValid = false;
    bool mConfigurationSaved = false;
    bool mCancelPending = false;
    MerrivoWifiProfile mProfile;
    // The stored key was overwritten: the profile is not sent until a new one is handed over.
    bool mKeyForgotten = true;
    // A profile send is queued or in process.
    bool mSendUnderWay = false;
    QElapsedTimer mConnectingClock;
    bool mClockRunning = false;
};

#endif // WIFIPROFILEMODEL_H
