/*
 * One proxy per speaker turns named requests into request messages, writes them on its connection
 * and waits for at most one reply at a time. sendMessage records the handler and the awaited
 * method and starts a single-shot response timer. receiveMessage checks the reply's method, and
 * sendMerrivoResponseToModel validates it, clears the pending state and lets dispatch call the
 * handler's callback for that method. A timeout or a port failure takes the same path with a
 * timeout status. A static mock proxy with id NO_MERRIVO_ID and no connection stands in where
 * there is no speaker.
 */
#include "MerrivoProxy.h"

#include "MethodNames.h"
#include "TagNames.h"
#include "TilsoRequestMessage.h"
#include "ValuesNames.h"
#include "WireText.h"

#include <QDebug>

#include <limits>

// Created on first use and shared by every caller until deleteMockMerrivoProxy releases it.
QSharedPointer<MerrivoProxy> MerrivoProxy::sMockMerrivoProxy;

MerrivoProxy::MerrivoProxy(MerrivoId id, QObject *parent)
    : QObject(parent), mMerrivoId(id), mResponseTimer(this)
{
    initializeMerrivoProxy();
}

MerrivoProxy::MerrivoProxy(MerrivoId id, QSharedPointer<MerrivoConnection> connection, QObject *parent)
    : QObject(parent), mMerrivoId(id), mResponseTimer(this)
{
    setMerrivoConnection(connection);
    initializeMerrivoProxy();
}

MerrivoProxy::~MerrivoProxy()
{
    // A pending handler is dropped here without any callback.
    if (mPendingHandler) {
        qWarning() << "MerrivoProxy destructor but still waiting for response from message!";
        mPendingHandler = nullptr;
    }
    if (mConnection) {
        // Cuts every signal from the connection to this proxy, so the connection's state and
        // failure signals no longer reach it.
        mConnection->disconnect(this);
    }
    mConnection.reset();
}

void MerrivoProxy::initializeMerrivoProxy()
{
    mResponseTimer.setObjectName(QStringLiteral("proxyResponseTimer"));
    // Each request waits DEFAULT_RESPONSE_TIMEOUT_MS for its reply until updateProxyTimeout
    // changes the interval. Single-shot, so a request times out once.
    mResponseTimer.setInterval(DEFAULT_RESPONSE_TIMEOUT_MS);
    mResponseTimer.setSingleShot(true);
    connect(&mResponseTimer, &QTimer::timeout, this, &MerrivoProxy::responseTimerTimedOut);
}

QSharedPointer<MerrivoProxy> MerrivoProxy::getMockMerrivoProxy()
{
    if (sMockMerrivoProxy.isNull()) {
        // The mock has no connection, so each request on it logs and returns
        // REQUEST_NO_CONNECTION.
        sMockMerrivoProxy.reset(new MerrivoProxy(NO_MERRIVO_ID));
    }
    return sMockMerrivoProxy;
}

void MerrivoProxy::deleteMockMerrivoProxy()
{
    // Only the static reference is dropped. Callers still holding the old shared pointer keep that
    // proxy alive.
    sMockMerrivoProxy.reset();
}

void MerrivoProxy::setMerrivoConnection(QSharedPointer<MerrivoConnection> connection)
{
    mConnection = connection;
    if (mConnection) {
        connect(mConnection.data(), &MerrivoConnection::connectionStateSet, this,
                &MerrivoProxy::updateConnectionState);
        connect(mConnection.data(), &MerrivoConnection::portFailed, this, &MerrivoProxy::connectionFailed);
    }
}

QSharedPointer<MerrivoConnection> MerrivoProxy::getMerrivoConnection()
{
    if (mConnection.isNull()) {
        qCritical() << "MerrivoProxy::getConnection: merrivoConnection is null!";
    }
    return mConnection;
}

MerrivoId MerrivoProxy::getMerrivoId()
{
    return mMerrivoId;
}

bool MerrivoProxy::isBusy()
{
    // Only a request sent with a handler makes the proxy busy. rebootDeviceCommand sends with no
    // handler and leaves it free.
    return mPendingHandler != nullptr;
}

bool MerrivoProxy::isUsbConnected()
{
    // With no connection this also logs, through getMerrivoConnection.
    return !getMerrivoConnection().isNull();
}

// ---- request operations ----

MerrivoRequestStatus MerrivoProxy::request(IMerrivoResponseHandler *handler, const QString &method)
{
    // A request with no argument carries only the method tag.
    auto message = QSharedPointer<TilsoRequestMessage>::create();
    message->setTagAndValue(TagNames::METHOD_NAME, method);
    return sendMessage(handler, message, method);
}

MerrivoRequestStatus MerrivoProxy::request(IMerrivoResponseHandler *handler, const QString &method,
                                           const QString &value)
{
    // Every value is escaped: a typed "&" or "<" must neither break the request nor add elements to it.
    auto message = QSharedPointer<TilsoRequestMessage>::create();
    message->setTagAndValue(TagNames::METHOD_NAME, method);
    message->setTagAndValue(TagNames::VALUE, TilsoRequestMessage::escapeXml(value));
    return sendMessage(handler, message, method);
}

MerrivoRequestStatus MerrivoProxy::echoRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::ECHOB, text);
}

MerrivoRequestStatus MerrivoProxy::getMacAddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_MAC_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getModeRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_MODE);
}

MerrivoRequestStatus MerrivoProxy::getDhcpSettingRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_DHCP_SETTING);
}

MerrivoRequestStatus MerrivoProxy::getIpAddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_IP_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getIpNetMaskRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_IP_NETMASK);
}

MerrivoRequestStatus MerrivoProxy::getGatewayAddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_GATEWAY_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getDns1AddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_DNS1_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getDns2AddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_DNS2_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getProxyServerAddressRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_PROXY_SERVER_ADDRESS);
}

MerrivoRequestStatus MerrivoProxy::getProxyServerPortRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_STATIC_PROXY_PORT);
}

MerrivoRequestStatus MerrivoProxy::setDhcpSettingRequest(IMerrivoResponseHandler *handler, bool on)
{
    // The boolean is sent as ValuesNames::ON or OFF. dispatch reads a GET_DHCP_SETTING reply back
    // as true only when it equals ON.
    return request(handler, MethodNames::SET_DHCP_SETTING, on ? ValuesNames::ON : ValuesNames::OFF);
}

MerrivoRequestStatus MerrivoProxy::setIpAddressRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_IP_ADDRESS, text);
}

MerrivoRequestStatus MerrivoProxy::setIpNetMaskRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_IP_NETMASK, text);
}

MerrivoRequestStatus MerrivoProxy::setGatewayAddressRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_GATEWAY_ADDRESS, text);
}

MerrivoRequestStatus MerrivoProxy::setDns1AddressRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_DNS1_ADDRESS, text);
}

MerrivoRequestStatus MerrivoProxy::setDns2AddressRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_DNS2_ADDRESS, text);
}

MerrivoRequestStatus MerrivoProxy::setProxyServerAddressRequest(IMerrivoResponseHandler *handler,
                                                                QString &text)
{
    return request(handler, MethodNames::SET_STATIC_PROXY_SERVER_ADDRESS, text);
}

MerrivoRequestStatus MerrivoProxy::setProxyServerPortRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::SET_STATIC_PROXY_PORT, text);
}

MerrivoRequestStatus MerrivoProxy::setWifiSsidRequest(IMerrivoResponseHandler *handler, QString &ssid)
{
    return request(handler, MethodNames::SET_WIFI_SSID, ssid);
}

MerrivoRequestStatus MerrivoProxy::getWifiSsidRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_WIFI_SSID);
}

MerrivoRequestStatus MerrivoProxy::setWifiSecurityTypeRequest(IMerrivoResponseHandler *handler, QString &type)
{
    return request(handler, MethodNames::SET_WIFI_SECURITYTYPE, type);
}

MerrivoRequestStatus MerrivoProxy::setWifiWpaCipherRequest(IMerrivoResponseHandler *handler, QString &cipher)
{
    return request(handler, MethodNames::SET_WIFI_WPA_CIPHER, cipher);
}

MerrivoRequestStatus MerrivoProxy::setWifiWepKeyRequest(IMerrivoResponseHandler *handler, QString &key)
{
    return request(handler, MethodNames::SET_WIFI_WEP_KEY, key);
}

MerrivoRequestStatus MerrivoProxy::setWifiWpaPassphraseRequest(IMerrivoResponseHandler *handler,
                                                               QString &passphrase)
{
    return request(handler, MethodNames::SET_WIFI_WPA_PASSPHRASE, passphrase);
}

MerrivoRequestStatus MerrivoProxy::addWifiProfileRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::ADD_WIFI_PROFILE_COMPLETE);
}

MerrivoRequestStatus MerrivoProxy::activateWifiProfileRequest(IMerrivoResponseHandler *handler, QString &text)
{
    return request(handler, MethodNames::ACTIVATE_WIFI_PROFILE, text);
}

MerrivoRequestStatus MerrivoProxy::cancelWifiProfileRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::CANCEL_WIFI_PROFILE);
}

MerrivoRequestStatus MerrivoProxy::getDeviceNameRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_DEVICE_NAME);
}

MerrivoRequestStatus MerrivoProxy::setDeviceNameRequest(IMerrivoResponseHandler *handler, QString &name)
{
    return request(handler, MethodNames::SET_DEVICE_NAME, name);
}

MerrivoRequestStatus MerrivoProxy::getProductIdRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_PRODUCT_ID);
}

MerrivoRequestStatus MerrivoProxy::getSoftwareVersionRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_SOFTWARE_VERSION);
}

MerrivoRequestStatus MerrivoProxy::getSerialNumberRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_SERIAL_NUMBER);
}

MerrivoRequestStatus MerrivoProxy::getRssiRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_RSSI);
}

MerrivoRequestStatus MerrivoProxy::getProtocolVersionRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_PROTOCOL_VERSION);
}

MerrivoRequestStatus MerrivoProxy::getMerrivoStatusRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_MERRIVO_STATUS);
}

MerrivoRequestStatus MerrivoProxy::getWifiConnectionStatusRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_WIFI_STATUS);
}

MerrivoRequestStatus MerrivoProxy::getSsidListRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_SSID_LIST);
}

MerrivoRequestStatus MerrivoProxy::getSsidInfoRequest(IMerrivoResponseHandler *handler, QString &ssid)
{
    return request(handler, MethodNames::GET_SSID_INFO, ssid);
}

MerrivoRequestStatus MerrivoProxy::softwareUpdateDeviceRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::SOFTWARE_UPDATE);
}

MerrivoRequestStatus MerrivoProxy::getUpdateStatusRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::SOFTWARE_UPDATE_STATUS);
}

MerrivoRequestStatus MerrivoProxy::getRebootTimeRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::GET_REBOOT_TIME);
}

MerrivoRequestStatus MerrivoProxy::sendByeRequest(IMerrivoResponseHandler *handler)
{
    // The request under way is dropped without an answer; its timer and method stay as they are.
    mPendingHandler = nullptr;
    // With the pending handler cleared, sendMessage does not answer REQUEST_BUSY, and in shutdown
    // mode BYE is the only method it still accepts.
    return request(handler, MethodNames::BYE);
}

MerrivoRequestStatus MerrivoProxy::sendNetSetupRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::NETWORK_SETUP);
}

MerrivoRequestStatus MerrivoProxy::rebootDeviceRequest(IMerrivoResponseHandler *handler)
{
    return request(handler, MethodNames::REBOOT);
}

MerrivoRequestStatus MerrivoProxy::rebootDeviceCommand()
{
    auto message = QSharedPointer<TilsoRequestMessage>::create();
    // The message string is set directly instead of being built from tags. It is sent with no
    // handler and an empty method, so no reply is awaited. In shutdown mode the empty method is
    // not BYE, so this returns REQUEST_BUSY.
    QString text = QStringLiteral("rrr");
    message->setMessageString(text);
    return sendMessage(nullptr, message, QString());
}

// ---- sending and receiving ----

MerrivoRequestStatus MerrivoProxy::sendMessage(IMerrivoResponseHandler *handler,
                                               QSharedPointer<TilsoRequestMessage> message,
                                               const QString &method)
{
    // A missing connection is reported before the busy check, so the mock always answers
    // REQUEST_NO_CONNECTION.
    QSharedPointer<MerrivoConnection> connection = getMerrivoConnection();
    if (connection.isNull()) {
        return REQUEST_NO_CONNECTION;
    }
    // Once the program is ending, the goodbye is the last thing the speaker hears: a poller's timer that
    // fires after its answer, before the event loop returns, finds the proxy taken.
    if (mPendingHandler || (mShutdownMode && method != MethodNames::BYE)) {
        return REQUEST_BUSY;
    }
    const QString text = message->getMessageString();
    // At most 20 leftover bytes are read for the log, and then the whole input buffer is cleared.
    // This way stale bytes from an earlier exchange are not read as the reply to this request.
    if (connection->bytesAvailable() != 0) {
        char stray[20];
        const qint64 count = connection->read(stray, sizeof stray);
        qWarning() << "MerrivoProxy: About to send new message but connection's input buffer is not empty! "
                      "Input buffer = "
                   << QByteArray(stray, count > 0 ? int(count) : 0);
        connection->clearInputBuffer();
    }
    // Following the connection's rule, true means the bytes were not sent. Nothing is then
    // awaited, and the timer does not start.
    if (connection->write(WireText::encode(text))) {
        qWarning() << "MerrivoProxy: Failed to send message";
        return REQUEST_SEND_FAILED;
    }
    // Only with a handler are the method and handler recorded and the timer started, after a
    // successful write.
    if (handler) {
        mAwaitedMethod = method;
        mPendingHandler = handler;
        mResponseTimer.start();
    }
    return REQUEST_SENT;
}

void MerrivoProxy::receiveMessage(const QByteArray &line)
{
    // With nothing awaited, the line is logged and dropped, and the check below still emits ready.
    if (!mPendingHandler) {
        qWarning() << "MerrivoProxy: No ResponseHandler for incoming message (data discarded)";
        qDebug() << "MSG: " << line;
    } else {
        mCurrentResponse.setMessage(&line);
        const QString method = mCurrentResponse.getMethodName();
        // Returning here skips the ready signal and leaves the awaited request and its timer
        // running.
        if (method == MethodNames::GET_MODE && mAwaitedMethod != MethodNames::GET_MODE) {
            // A reply to the link's own probe: dropped without a word.
            mCurrentResponse.setMessage(nullptr);
            return;
        }
        // On a mismatched method the line is dropped, but the handler stays pending and the timer
        // keeps running. Either the right reply arrives or the timeout delivers RESPONSE_TIMEOUT.
        if (method == mAwaitedMethod) {
            sendMerrivoResponseToModel();
        } else {
            qWarning() << "MerrivoProxy: unexpected response message (data discarded)";
            qDebug() << "MSG: " << line;
        }
    }
    // dispatch clears the pending handler before the callback runs. If the callback sent the next
    // request, the proxy is busy again and no ready is emitted.
    if (!mPendingHandler) {
        readyToSendNextMessage();
    }
}

MerrivoResponseStatus MerrivoProxy::validateResponse()
{
    // An inactive timer means it expired, or that connectionFailed stopped it. Either way the
    // result is RESPONSE_TIMEOUT, whatever mCurrentResponse holds.
    if (!mResponseTimer.isActive()) {
        return RESPONSE_TIMEOUT;
    }
    mResponseTimer.stop();
    // With an OK return code and the awaited method the status is RESPONSE_OK. An OK code on a
    // different method gives RESPONSE_BAD, and any other code is passed on as the status.
    if (mCurrentResponse.isReturnCodeOk()) {
        if (mCurrentResponse.isMethodName(mAwaitedMethod)) {
            return RESPONSE_OK;
        }
        qWarning() << "MerrivoProxy: Expect response for " << mAwaitedMethod;
        qDebug() << "MSG: " << mCurrentResponse.getMessageString();
        return RESPONSE_BAD;
    }
    qWarning() << "MerrivoProxy: Bad response received.";
    qDebug() << "MSG: " << mCurrentResponse.getMessageString();
    return mCurrentResponse.getReturnCode();
}

bool MerrivoProxy::isMerrivoStatusResponseValid(TilsoResponseMessage response)
{
    QString battery;
    QString updating;
    QString wifi;
    // All three tags must be present and each must hold an allowed value. For example, battery
    // "low", updating "1" and wifi "0" pass, while battery "full" or a missing wifi tag fail. The
    // BRIDGECO_READY tag is not checked here.
    if (!response.getValueAsString(TagNames::BATTERY, battery) ||
        !response.getValueAsString(TagNames::UPDATING, updating) ||
        !response.getValueAsString(TagNames::WIFI_CONNECTED, wifi)) {
        return false;
    }
    return (battery == QLatin1String("no") || battery == QLatin1String("low") ||
            battery == QLatin1String("ok")) &&
           (updating == QLatin1String("0") || updating == QLatin1String("1")) &&
           (wifi == QLatin1String("0") || wifi == QLatin1String("1"));
}

void MerrivoProxy::sendMerrivoResponseToModel()
{
    if (!mPendingHandler) {
        return;
    }
    // Validation runs first because it reads the timer, the current response and the awaited
    // method, which are cleared below.
    const MerrivoResponseStatus status = validateResponse();
    IMerrivoResponseHandler *handler = mPendingHandler;
    // Cleared before dispatch, so the handler's callback can send its next request without getting
    // REQUEST_BUSY.
    mPendingHandler = nullptr;
    // The reply is copied before mCurrentResponse is reset, and the callbacks receive that copy.
    const TilsoResponseMessage response = mCurrentResponse;
    mCurrentResponse.setMessage(nullptr);
    const QString method = mAwaitedMethod;
    mAwaitedMethod.clear();
    if (!dispatch(handler, method, status, response)) {
        qWarning() << "MerrivoProxy: Bad response method name received.";
        qDebug() << "MSG: " << response.getMessageString();
    }
}

bool MerrivoProxy::dispatch(IMerrivoResponseHandler *handler, const QString &method,
                            MerrivoResponseStatus status, const TilsoResponseMessage &response)
{
    namespace M = MethodNames;
    // These start from an empty string and 0, which is what the callback receives unless the
    // getter fills them from the VALUE tag.
    auto text = [&response]() {
        QString value;
        response.getValueAsString(TagNames::VALUE, value);
        return value;
    };
    auto number = [&response]() {
        uint value = 0;
        response.getValueAsUint(TagNames::VALUE, value);
        return value;
    };

    using TextCallback = void (IMerrivoResponseHandler::*)(MerrivoResponseStatus, QString &);
    using PlainCallback = void (IMerrivoResponseHandler::*)(MerrivoResponseStatus);
    // Built once, on the first call. The rows hold addresses of the MethodNames strings, and their
    // contents are compared on each call. The text table is searched first, then the plain table,
    // then the special cases below.
    static const QList<QPair<const QString *, TextCallback>> textCallbacks = {
        {&M::ECHOB, &IMerrivoResponseHandler::echoResponse},
        {&M::GET_MAC_ADDRESS, &IMerrivoResponseHandler::getMacAddressResponse},
        {&M::GET_MODE, &IMerrivoResponseHandler::getModeResponse},
        {&M::GET_STATIC_IP_ADDRESS, &IMerrivoResponseHandler::getIpAddressResponse},
        {&M::GET_STATIC_IP_NETMASK, &IMerrivoResponseHandler::getIpNetMaskResponse},
        {&M::GET_STATIC_GATEWAY_ADDRESS, &IMerrivoResponseHandler::getGatewayAddressResponse},
        {&M::GET_STATIC_DNS1_ADDRESS, &IMerrivoResponseHandler::getDns1AddressResponse},
        {&M::GET_STATIC_DNS2_ADDRESS, &IMerrivoResponseHandler::getDns2AddressResponse},
        {&M::GET_STATIC_PROXY_SERVER_ADDRESS, &IMerrivoResponseHandler::getProxyServerAddressResponse},
        {&M::GET_WIFI_SSID, &IMerrivoResponseHandler::getWifiSsidResponse},
        {&M::GET_DEVICE_NAME, &IMerrivoResponseHandler::getDeviceNameResponse},
        {&M::GET_PRODUCT_ID, &IMerrivoResponseHandler::getProductIdResponse},
        {&M::GET_SOFTWARE_VERSION, &IMerrivoResponseHandler::getSoftwareVersionResponse},
        {&M::GET_SERIAL_NUMBER, &IMerrivoResponseHandler::getSerialNumberResponse},
        {&M::GET_RSSI, &IMerrivoResponseHandler::getRssiResponse},
        {&M::GET_PROTOCOL_VERSION, &IMerrivoResponseHandler::getProtocolVersionResponse},
        {&M::GET_WIFI_STATUS, &IMerrivoResponseHandler::getWifiConnectionStatusResponse},
    };
    static const QList<QPair<const QString *, PlainCallback>> plainCallbacks = {
        {&M::SET_DHCP_SETTING, &IMerrivoResponseHandler::setDhcpSettingResponse},
        {&M::SET_STATIC_IP_ADDRESS, &IMerrivoResponseHandler::setIpAddressResponse},
        {&M::SET_STATIC_IP_NETMASK, &IMerrivoResponseHandler::setIpNetMaskResponse},
        {&M::SET_STATIC_GATEWAY_ADDRESS, &IMerrivoResponseHandler::setGatewayAddressResponse},
        {&M::SET_STATIC_DNS1_ADDRESS, &IMerrivoResponseHandler::setDns1AddressResponse},
        {&M::SET_STATIC_DNS2_ADDRESS, &IMerrivoResponseHandler::setDns2AddressResponse},
        {&M::SET_STATIC_PROXY_SERVER_ADDRESS, &IMerrivoResponseHandler::setProxyServerAddressResponse},
        {&M::SET_STATIC_PROXY_PORT, &IMerrivoResponseHandler::setProxyServerPortResponse},
        {&M::SET_WIFI_SSID, &IMerrivoResponseHandler::setWifiSsidResponse},
        {&M::SET_WIFI_SECURITYTYPE, &IMerrivoResponseHandler::setWifiSecurityTypeResponse},
        {&M::SET_WIFI_WPA_CIPHER, &IMerrivoResponseHandler::setWifiWpaCipherResponse},
        {&M::SET_WIFI_WEP_KEY, &IMerrivoResponseHandler::setWifiWepKeyResponse},
        {&M::SET_WIFI_WPA_PASSPHRASE, &IMerrivoResponseHandler::setWifiWpaPassphraseResponse},
        {&M::ADD_WIFI_PROFILE_COMPLETE, &IMerrivoResponseHandler::addWifiProfileResponse},
        {&M::ACTIVATE_WIFI_PROFILE, &IMerrivoResponseHandler::activateWifiProfileResponse},
        {&M::CANCEL_WIFI_PROFILE, &IMerrivoResponseHandler::cancelWifiProfileResponse},
        {&M::SET_DEVICE_NAME, &IMerrivoResponseHandler::setDeviceNameResponse},
        {&M::SOFTWARE_UPDATE, &IMerrivoResponseHandler::softwareUpdateDeviceResponse},
        {&M::BYE, &IMerrivoResponseHandler::byeResponse},
        {&M::NETWORK_SETUP, &IMerrivoResponseHandler::netSetupResponse},
        {&M::REBOOT, &IMerrivoResponseHandler::rebootDeviceResponse},
    };

    // An empty method matches nothing and returns false, so the caller logs it.
    if (method.isEmpty()) {
        return false;
    }
    for (const auto &row : textCallbacks) {
        if (*row.first == method) {
            // Copied into a local because the callbacks take a non-const reference.
            QString value = text();
            (handler->*row.second)(status, value);
            return true;
        }
    }
    for (const auto &row : plainCallbacks) {
        if (*row.first == method) {
            (handler->*row.second)(status);
            return true;
        }
    }
    if (method == M::GET_DHCP_SETTING) {
        // True only when VALUE equals ValuesNames::ON. Any other value, or a missing one, gives
        // false.
        handler->getDhcpSettingResponse(status, text() == ValuesNames::ON);
    } else if (method == M::GET_STATIC_PROXY_PORT) {
        handler->getProxyServerPortResponse(status, number());
    } else if (method == M::GET_REBOOT_TIME) {
        handler->getRebootTimeResponse(status, number());
    } else if (method == M::GET_MERRIVO_STATUS) {
        // A timed-out status reply also comes here. Unless its fields validate, it is reported as
        // RESPONSE_BAD_ARGUMENT instead of the status it carried, with all three flags false and
        // ready true.
        if (isMerrivoStatusResponseValid(response)) {
            QString battery;
            QString updating;
            QString wifi;
            QString ready;
            response.getValueAsString(TagNames::BATTERY, battery);
            response.getValueAsString(TagNames::UPDATING, updating);
            response.getValueAsString(TagNames::WIFI_CONNECTED, wifi);
            // Ready is false only for an exact "0". A "1", any other value or a missing tag gives
            // true.
            const bool hasReady = response.getValueAsString(TagNames::BRIDGECO_READY, ready);
            // Low battery is true only for "low", so "no" and "ok" both report false.
            handler->getMerrivoStatusResponse(status, battery == QLatin1String("low"),
                                              updating == QLatin1String("1"), wifi == QLatin1String("1"),
                                              !hasReady || ready != QLatin1String("0"));
        } else {
            handler->getMerrivoStatusResponse(RESPONSE_BAD_ARGUMENT, false, false, false, true);
        }
    } else if (method == M::GET_SSID_LIST) {
        QList<MerrivoAccessPointInfo> networks;
        response.getValuesAsAccessPointInfo(networks);
        handler->getSsidListResponse(status, networks);
    } else if (method == M::GET_SSID_INFO) {
        // The reply's first network record, as in the network list.
        QList<MerrivoAccessPointInfo> networks;
        response.getValuesAsAccessPointInfo(networks);
        // With no network record, the handler gets a default-constructed info: empty strings and
        // quality 0.
        MerrivoAccessPointInfo info = networks.isEmpty() ? MerrivoAccessPointInfo() : networks.first();
        handler->getSsidInfoResponse(status, info);
    } else if (method == M::SOFTWARE_UPDATE_STATUS) {
        MerrivoSoftwareUpdateStatus updateStatus;
        response.getValueAsUpdateStatus(updateStatus);
        handler->getUpdateStatusResponse(status, updateStatus);
    } else {
        // For an unknown method the request is already cleared, so its handler never receives a
        // callback.
        return false;
    }
    return true;
}

void MerrivoProxy::responseTimerTimedOut()
{
    // With no connection the timeout is ignored and nothing is delivered.
    if (mConnection.isNull()) {
        return;
    }
    // The link is told to recover first, and then the pending handler receives RESPONSE_TIMEOUT
    // through the usual path.
    mConnection->recoverConnection();
    sendMerrivoResponseToModel();
}

void MerrivoProxy::connectionFailed()
{
    // A port error is often reported after the write was taken into the port's buffer: the request counted
    // as sent, and its answer will never come.
    if (!mPendingHandler) {
        return;
    }
    // Stopping the timer makes validateResponse report RESPONSE_TIMEOUT at once, without waiting
    // for the interval. A failure while nothing is pending is ignored.
    mResponseTimer.stop();
    responseTimerTimedOut();
}

void MerrivoProxy::readyToSendNextMessage()
{
    // In shutdown mode listeners get readyInShutdownMode instead of ready, so normal requests are
    // not started.
    if (mShutdownMode) {
        emit readyInShutdownMode();
    } else {
        emit ready();
    }
}

void MerrivoProxy::updateConnectionState(MerrivoConnection::MerrivoConnectionState state)
{
    // Only the TILSO_MODE state emits a ready signal. Every other state is ignored here.
    if (state == MerrivoConnection::TILSO_MODE) {
        readyToSendNextMessage();
    }
}

void MerrivoProxy::goToShutdownMode()
{
    // From here on, sendMessage refuses every method except BYE.
    mShutdownMode = true;
}

void MerrivoProxy::updateProxyTimeout(uint milliseconds)
{
    // A timer with a negative interval never starts, which would leave a request awaited for ever.
    const uint longest = uint(std::numeric_limits<int>::max());
    // For example, 30000 ms is kept as it is, while 3,000,000,000 ms is clamped to 2,147,483,647.
    mResponseTimer.setInterval(int(qMin(milliseconds, longest)));
}
