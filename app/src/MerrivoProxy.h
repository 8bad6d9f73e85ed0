/*
 * Declares the per-speaker request proxy. Each request operation returns a MerrivoRequestStatus.
 * After REQUEST_SENT, the handler passed with the request gets one callback: either the status of
 * the parsed reply or RESPONSE_TIMEOUT once the response time passes. Incoming lines enter through
 * receiveMessage, and validateResponse reduces a reply to one MerrivoResponseStatus. The pending
 * handler, the awaited method name and the current response are shared between the sending side
 * and the receiving side, so a second request meanwhile is answered with REQUEST_BUSY.
 */
#ifndef MERRIVOPROXY_H
#define MERRIVOPROXY_H

#include "IMerrivoResponseHandler.h"
#include "MerrivoConnection.h"
#include "MerrivoId.h"
#include "MerrivoRequestStatus.h"
#include "TilsoResponseMessage.h"

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

// Only a shared pointer to a request message appears here, so a forward declaration is enough.
// TilsoResponseMessage is fully included because mCurrentResponse holds one by value.
class TilsoRequestMessage;

// The only way to talk to one speaker: one request operation per device method, at most one request
// outstanding, the reply parsed and handed to the handler passed with the request. The mock proxy (id -2,
// no connection) refuses every request with REQUEST_NO_CONNECTION.
class MerrivoProxy : public QObject
{
    Q_OBJECT
public:
    // A proxy made this way has no connection, so its requests are refused with
    // REQUEST_NO_CONNECTION until a connection is set.
    MerrivoProxy(MerrivoId id, QObject *parent = nullptr);
    MerrivoProxy(MerrivoId id, QSharedPointer<MerrivoConnection> connection, QObject *parent = nullptr);
    ~MerrivoProxy() override;

    // The mock is one static instance held in sMockMerrivoProxy; callers share it through
    // QSharedPointer.
    static QSharedPointer<MerrivoProxy> getMockMerrivoProxy();
    static void deleteMockMerrivoProxy();

    // 10 000 ms, so a sent request waits 10 s for its reply unless updateProxyTimeout sets another
    // value, also given in milliseconds.
    static constexpr int DEFAULT_RESPONSE_TIMEOUT_MS = 10000;

    // The text parameters here and in the operations below are non-const references, so callers
    // must pass a named QString; temporaries and literals do not bind.
    virtual MerrivoRequestStatus echoRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus getMacAddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getModeRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getDhcpSettingRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getIpAddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getIpNetMaskRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getGatewayAddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getDns1AddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getDns2AddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getProxyServerAddressRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getProxyServerPortRequest(IMerrivoResponseHandler *handler);
    // The only set operation whose value is a flag rather than text.
    virtual MerrivoRequestStatus setDhcpSettingRequest(IMerrivoResponseHandler *handler, bool on);
    virtual MerrivoRequestStatus setIpAddressRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setIpNetMaskRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setGatewayAddressRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setDns1AddressRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setDns2AddressRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setProxyServerAddressRequest(IMerrivoResponseHandler *handler,
                                                              QString &text);
    virtual MerrivoRequestStatus setProxyServerPortRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus setWifiSsidRequest(IMerrivoResponseHandler *handler, QString &ssid);
    virtual MerrivoRequestStatus getWifiSsidRequest(IMerrivoResponseHandler *handler);
    // By MerrivoWifiProfile, a NONE or WEP network has no cipher. Its key is a WEP key for WEP and
    // a passphrase for the WPA types, which matches the split between setWifiWepKeyRequest and
    // setWifiWpaPassphraseRequest.
    virtual MerrivoRequestStatus setWifiSecurityTypeRequest(IMerrivoResponseHandler *handler, QString &type);
    virtual MerrivoRequestStatus setWifiWpaCipherRequest(IMerrivoResponseHandler *handler, QString &cipher);
    virtual MerrivoRequestStatus setWifiWepKeyRequest(IMerrivoResponseHandler *handler, QString &key);
    virtual MerrivoRequestStatus setWifiWpaPassphraseRequest(IMerrivoResponseHandler *handler,
                                                             QString &passphrase);
    virtual MerrivoRequestStatus addWifiProfileRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus activateWifiProfileRequest(IMerrivoResponseHandler *handler, QString &text);
    virtual MerrivoRequestStatus cancelWifiProfileRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getDeviceNameRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus setDeviceNameRequest(IMerrivoResponseHandler *handler, QString &name);
    virtual MerrivoRequestStatus getProductIdRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getSoftwareVersionRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getSerialNumberRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getRssiRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getProtocolVersionRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getMerrivoStatusRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getWifiConnectionStatusRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getSsidListRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getSsidInfoRequest(IMerrivoResponseHandler *handler, QString &ssid);
    virtual MerrivoRequestStatus softwareUpdateDeviceRequest(IMerrivoResponseHandler *handler);
    // The reply to this request is what MerrivoSoftwareUpdateStatus holds: a status text and a
    // percent that starts at 0.
    virtual MerrivoRequestStatus getUpdateStatusRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus getRebootTimeRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus sendByeRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus sendNetSetupRequest(IMerrivoResponseHandler *handler);
    virtual MerrivoRequestStatus rebootDeviceRequest(IMerrivoResponseHandler *handler);
    // The console reboot command "rrr"; no handler, no answer awaited.
    virtual MerrivoRequestStatus rebootDeviceCommand();

    virtual void receiveMessage(const QByteArray &line);
    // True while a request awaits its reply; during that time the request operations return
    // REQUEST_BUSY.
    virtual bool isBusy();
    virtual bool isUsbConnected();
    virtual QSharedPointer<MerrivoConnection> getMerrivoConnection();
    virtual void setMerrivoConnection(QSharedPointer<MerrivoConnection> connection);
    virtual MerrivoId getMerrivoId();

public slots:
    // Ends the outstanding request with RESPONSE_TIMEOUT, the single callback that REQUEST_SENT
    // promises when no reply comes.
    virtual void responseTimerTimedOut();
    virtual void updateConnectionState(MerrivoConnection::MerrivoConnectionState state);
    // Enters the mode kept in mShutdownMode, after which only the goodbye request goes out.
    virtual void goToShutdownMode();
    virtual void updateProxyTimeout(uint milliseconds);
    // The connection's port failed: a request under way ends at once, answered as its time-out would be.
    virtual void connectionFailed();

signals:
    void ready();
    void readyInShutdownMode();

protected:
    virtual void initializeMerrivoProxy();
    // method is the method name of the request; escapeValue passes the value through the XML escape.
    virtual MerrivoRequestStatus sendMessage(IMerrivoResponseHandler *handler,
                                             QSharedPointer<TilsoRequestMessage> message,
                                             const QString &method);
    // "ok" from the awaited method gives RESPONSE_OK. "unknownmethod", "busy" and "error" give
    // their own statuses. A missing or unrecognised return code gives RESPONSE_BAD.
    virtual MerrivoResponseStatus validateResponse();
    // An extra check for GetStatus replies; a reply that fails it is reported as
    // RESPONSE_BAD_ARGUMENT instead of RESPONSE_OK.
    virtual bool isMerrivoStatusResponseValid(TilsoResponseMessage response);
    virtual void sendMerrivoResponseToModel();
    virtual void readyToSendNextMessage();

private:
    // Shared by the request operations: this form is for methods without an argument, the next for
    // methods with one value.
    MerrivoRequestStatus request(IMerrivoResponseHandler *handler, const QString &method);
    MerrivoRequestStatus request(IMerrivoResponseHandler *handler, const QString &method,
                                 const QString &value);
    bool dispatch(IMerrivoResponseHandler *handler, const QString &method, MerrivoResponseStatus status,
                  const TilsoResponseMessage &response);

    MerrivoId mMerrivoId;
    QSharedPointer<MerrivoConnection> mConnection;
    // Null while nothing is awaited; otherwise it is the handler owed the outstanding request's
    // one callback.
    IMerrivoResponseHandler *mPendingHandler = nullptr;
    // The method the outstanding reply must answer; an answer from any other method cannot be
    // RESPONSE_OK.
    QString mAwaitedMethod;
    TilsoResponseMessage mCurrentResponse;
    // Held by value, so it lives and dies with the proxy.
    QTimer mResponseTimer;
    // From the goodbye on, nothing but the goodbye is sent.
    bool mShutdownMode = false;

    static QSharedPointer<MerrivoProxy> sMockMerrivoProxy;
};

#endif // MERRIVOPROXY_H
