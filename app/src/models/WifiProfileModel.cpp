/*
 * Sends a Wi-Fi profile and optional IP settings to the speaker, reads those settings back, and
 * cancels a pending profile, all as steps of the queued-request base. Callers hand over the IP
 * settings with saveNetworkConfiguration() and the profile with addWifiProfile().
 * sendSettingsToMerrivo() then queues the settings steps, the network name, the security steps and
 * the commit as one send. Each answer passes through answer(), which forgets the key once a send
 * ends without its commit acknowledged, and the commit's ok answer emits sigWifiProfileAdded().
 * The key is overwritten with a placeholder whenever a send ends, on reset and on destruction.
 */
#include "WifiProfileModel.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "MerrivoProxy.h"
#include "ValuesNames.h"
#include "WireText.h"

#include <QDebug>

namespace {
const char *const IGNORING_PROFILE = " called before have sent previous profile. Ignoring new profile.";
const char *const DHCP_ON = "t";
const char *const DHCP_OFF = "f";
// Written over the key by forgetPassword(). The key-forgotten flag, not this text, tells whether a
// key is held.
const char *const FORGOTTEN_KEY = "x";

const QueuedRequestModel::QueueTexts WIFI_PROFILE_TEXTS = {"WifiProfileModel", true, true};
} // namespace

WifiProfileModel::WifiProfileModel(QObject *parent) : QueuedRequestModel(WIFI_PROFILE_TEXTS, parent)
{
    // From construction the key counts as forgotten, so a secured profile cannot be sent before
    // addWifiProfile().
    resetAll();
}

WifiProfileModel::~WifiProfileModel()
{
    // Overwrites any key still held when the model goes away.
    resetAll();
}

void WifiProfileModel::saveNetworkConfiguration(MerrivoNetworkConfiguration &config)
{
    // Only stored here; nothing is sent until sendSettingsToMerrivo(), and the call is refused
    // while any step is queued.
    if (!isQueueEmpty()) {
        qWarning() << "saveNetworkConfiguration" << IGNORING_PROFILE;
        return;
    }
    mConfigurationSaved = true;
    // Marking the settings valid lets getNetworkConfiguration() answer with them without asking
    // the speaker.
    mConfigurationValid = true;
    mConfiguration = config;
}

void WifiProfileModel::getNetworkConfiguration()
{
    if (mConfigurationValid) {
        emit sigGetNetConfigComplete(mConfiguration);
        return;
    }
    if (!isQueueEmpty()) {
        qWarning() << "getNetworkConfiguration"
                   << " called before have sent previous profile. Ignoring get request.";
        return;
    }
    // resetSend() also forgets a key handed over by addWifiProfile(), so reading the settings
    // after handing over a secured profile makes the next send fail.
    resetSend();
    // Relies on GET_DHCP through GET_DNS2_ADDRESS being contiguous in Operation and queued in that
    // order; the last answer publishes the result.
    for (int operation = GET_DHCP; operation <= GET_DNS2_ADDRESS; ++operation) {
        queueRequest(operation);
    }
    sendNextRequest();
}

void WifiProfileModel::addWifiProfile(MerrivoWifiProfile &profile)
{
    if (!isQueueEmpty()) {
        qWarning() << "addWifiProfile" << IGNORING_PROFILE;
        return;
    }
    // The previous profile's key is overwritten before the new profile replaces it.
    forgetPassword();
    mProfile = profile;
    mKeyForgotten = false;
}

void WifiProfileModel::sendSettingsToMerrivo()
{
    if (!isQueueEmpty()) {
        qWarning() << "sendSettingsToMerrivo"
                   << " called before have sent previous profile. Ignoring send.";
        return;
    }
    // An open network needs no key, so it may still be sent after a reset.
    if (mKeyForgotten && mProfile.securityType != ValuesNames::NONE) {
        // The attempt was reset after the profile was handed over: its key is gone, and sending the
        // placeholder would commit a profile that cannot join. The network name stays for a cancel.
        qWarning() << "sendSettingsToMerrivo"
                   << " called after the key was forgotten. Nothing sent.";
        emit sigWifiProfileSetParametersFailed();
        return;
    }
    // The IP settings go first, so they are in place before the commit at the end of the queue.
    if (mConfigurationSaved) {
        queueConfiguration();
    }
    // A network chosen from the list goes out as the speaker reported it, byte for byte.
    queueRequest(SET_WIFI_SSID,
                 mProfile.ssidBytes.isEmpty() ? mProfile.ssid : WireText::decode(mProfile.ssidBytes));
    queueRequest(SET_WIFI_SECURITY_TYPE, mProfile.securityType);
    // Example: a WEP profile queues name, security type, key and commit (four steps), and another
    // secured type queues name, type, cipher, passphrase and commit (five). An open profile queues
    // three, and each adds eight when IP settings were saved.
    if (mProfile.securityType == ValuesNames::WEP) {
        queueRequest(SET_WIFI_WEP_KEY, mProfile.key, true);
    } else if (mProfile.securityType != ValuesNames::NONE) {
        queueRequest(SET_WIFI_WPA_CIPHER, mProfile.cipher);
        queueRequest(SET_WIFI_WPA_PASSPHRASE, mProfile.key, true);
    }
    queueRequest(USE_NEW_PROFILE_SETTINGS);
    // Set only once the whole send is queued; answer() and resetSend() clear it and forget the key
    // when the send ends.
    mSendUnderWay = true;
    sendNextRequest();
    startConnectingTimer();
}

void WifiProfileModel::queueConfiguration()
{
    // dhcpOn travels as flag text and is turned back into a bool in performRequest().
    queueRequest(SET_DHCP, QLatin1String(mConfiguration.dhcpOn ? DHCP_ON : DHCP_OFF));
    queueRequest(SET_IP_ADDRESS, mConfiguration.ipAddress);
    queueRequest(SET_IP_NET_MASK, mConfiguration.subnetMask);
    queueRequest(SET_GATEWAY_ADDRESS, mConfiguration.gateway);
    queueRequest(SET_PROXY_SERVER_ADDRESS, mConfiguration.proxyServer);
    queueRequest(SET_PROXY_SERVER_PORT, mConfiguration.proxyPort);
    queueRequest(SET_DNS1_ADDRESS, mConfiguration.dns1);
    queueRequest(SET_DNS2_ADDRESS, mConfiguration.dns2);
}

void WifiProfileModel::cancelWifiProfile()
{
    if (mCancelPending) {
        qWarning() << "cancelWifiProfile"
                   << " called before have sent previous cancel. Ignoring new cancel.";
        return;
    }
    // resetSend() clears mCancelPending among its resets, so the flag is set only after that call.
    resetSend();
    queueRequest(CANCEL_NEW_PROFILE_SETTINGS);
    mCancelPending = true;
    sendNextRequest();
}

void WifiProfileModel::resetAll()
{
    // Includes resetSend(), which also forgets the key; the profile is cleared after its key is
    // overwritten.
    clearNetworkConfiguration();
    resetSend();
    mCancelPending = false;
    forgetPassword();
    mProfile = MerrivoWifiProfile();
}

void WifiProfileModel::resetSend()
{
    QueuedRequestModel::resetSend();
    // Whatever ended the send, or the attempt before its send began, the key is not kept for it.
    mSendUnderWay = false;
    forgetPassword();
    // A dropped cancel is over: unanswered, it would refuse every later one.
    mCancelPending = false;
}

void WifiProfileModel::clearNetworkConfiguration()
{
    mConfigurationValid = false;
    mConfiguration = MerrivoNetworkConfiguration();
    mConfigurationSaved = false;
}

void WifiProfileModel::startConnectingTimer()
{
    mConnectingClock.start();
    mClockRunning = true;
}

void WifiProfileModel::stopConnectingTimerAndLog(const char *outcome)
{
    if (!mClockRunning) {
        return;
    }
    mClockRunning = false;
    // Whole seconds, truncated: 12,999 ms logs as 12 sec.
    const qint64 seconds = mConnectingClock.elapsed() / 1000;
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(
        QStringLiteral("Connection attempt %1 in %2 sec.").arg(QString::fromLatin1(outcome)).arg(seconds));
}

void WifiProfileModel::forgetPassword()
{
    // The key goes through overwrite() before the placeholder is assigned; later checks read
    // mKeyForgotten, not the key text.
    overwrite(mProfile.key);
    mProfile.key = QLatin1String(FORGOTTEN_KEY);
    mKeyForgotten = true;
}

MerrivoRequestStatus WifiProfileModel::performRequest(MerrivoProxy &proxy, QueuedRequest &request)
{
    QString &argument = request.argument;
    switch (request.operation) {
    case SET_DHCP:
        // Any text other than DHCP_OFF counts as on.
        return proxy.setDhcpSettingRequest(this, argument != QLatin1String(DHCP_OFF));
    case SET_IP_ADDRESS:
        return proxy.setIpAddressRequest(this, argument);
    case SET_IP_NET_MASK:
        return proxy.setIpNetMaskRequest(this, argument);
    case SET_GATEWAY_ADDRESS:
        return proxy.setGatewayAddressRequest(this, argument);
    case SET_PROXY_SERVER_ADDRESS:
        return proxy.setProxyServerAddressRequest(this, argument);
    case SET_PROXY_SERVER_PORT:
        return proxy.setProxyServerPortRequest(this, argument);
    case SET_DNS1_ADDRESS:
        return proxy.setDns1AddressRequest(this, argument);
    case SET_DNS2_ADDRESS:
        return proxy.setDns2AddressRequest(this, argument);
    case SET_WIFI_SSID:
        return proxy.setWifiSsidRequest(this, argument);
    case SET_WIFI_SECURITY_TYPE:
        return proxy.setWifiSecurityTypeRequest(this, argument);
    case SET_WIFI_WPA_CIPHER:
        return proxy.setWifiWpaCipherRequest(this, argument);
    case SET_WIFI_WEP_KEY:
        return proxy.setWifiWepKeyRequest(this, argument);
    case SET_WIFI_WPA_PASSPHRASE:
        return proxy.setWifiWpaPassphraseRequest(this, argument);
    case USE_NEW_PROFILE_SETTINGS:
        return proxy.addWifiProfileRequest(this);
    case CANCEL_NEW_PROFILE_SETTINGS:
        return proxy.cancelWifiProfileRequest(this);
    case GET_DHCP:
        return proxy.getDhcpSettingRequest(this);
    case GET_IP_ADDRESS:
        return proxy.getIpAddressRequest(this);
    case GET_IP_NET_MASK:
        return proxy.getIpNetMaskRequest(this);
    case GET_GATEWAY_ADDRESS:
        return proxy.getGatewayAddressRequest(this);
    case GET_PROXY_SERVER_ADDRESS:
        return proxy.getProxyServerAddressRequest(this);
    case GET_PROXY_SERVER_PORT:
        return proxy.getProxyServerPortRequest(this);
    case GET_DNS1_ADDRESS:
        return proxy.getDns1AddressRequest(this);
    case GET_DNS2_ADDRESS:
        return proxy.getDns2AddressRequest(this);
    default:
        return REQUEST_SEND_FAILED;
    }
}

bool WifiProfileModel::isProfileSendStep(int operation)
{
    // Relies on the set steps from SET_DHCP to USE_NEW_PROFILE_SETTINGS lying contiguous in
    // Operation; cancels and reads fall outside that range.
    return operation >= SET_DHCP && operation <= USE_NEW_PROFILE_SETTINGS;
}

QueuedRequestModel::AnswerAction WifiProfileModel::answerAction(int operation,
                                                                MerrivoResponseStatus status) const
{
    const bool sendStep = isProfileSendStep(operation);
    // Examples: busy on SET_WIFI_SSID is retried, while busy on GET_IP_ADDRESS is dropped. A
    // refused passphrase ends the whole send and sequenceEnded() reports the failure, while a
    // refused read drops just that read.
    switch (status) {
    case RESPONSE_OK:
        return ANSWER_ENDS_REQUEST;
    case RESPONSE_BAD:
    case RESPONSE_TIMEOUT:
        return ANSWER_RETRIES;
    case RESPONSE_UNKNOWN_METHOD:
        // Firmware without an optional method: only that step is dropped.
        return ANSWER_DROPS_WITH_WARNING;
    case RESPONSE_BUSY:
        // Busy is transient: a step of the profile or a cancel is tried again rather than lost.
        return sendStep || operation == CANCEL_NEW_PROFILE_SETTINGS ? ANSWER_RETRIES
                                                                    : ANSWER_DROPS_WITH_DEBUG;
    case RESPONSE_BAD_ARGUMENT:
        // A refused step must not be followed by a NetCfgFin that reports the profile as added.
        return sendStep ? ANSWER_ENDS_SEQUENCE : ANSWER_DROPS_WITH_WARNING;
    default:
        return sendStep ? ANSWER_ENDS_SEQUENCE : ANSWER_DROPS_WITH_DEBUG;
    }
}

void WifiProfileModel::noConnection()
{
    resetAll();
}

void WifiProfileModel::sequenceEnded(int, MerrivoResponseStatus)
{
    // resetSend() has already forgotten the key.
    emit sigWifiProfileSetParametersFailed();
}

bool WifiProfileModel::answer(Operation operation, MerrivoResponseStatus status)
{
    // True only for an answer that processMerrivoResponse() accepts with an ok status; callers
    // store or emit only on true.
    const bool ok = processMerrivoResponse(operation, status) && status == RESPONSE_OK;
    const bool acknowledged = ok && operation == USE_NEW_PROFILE_SETTINGS;
    // Example: the commit is dropped with a warning because the firmware does not know it. Nothing
    // stays pending and nothing was acknowledged, so the key is forgotten here; the acknowledged
    // case is left to addWifiProfileResponse().
    if (mSendUnderWay && !acknowledged && !isProfileSendPending()) {
        // The send ended without its acknowledgement (its last step was dropped): the key goes with it.
        mSendUnderWay = false;
        forgetPassword();
    }
    return ok;
}

bool WifiProfileModel::isProfileSendPending() const
{
    for (int operation = SET_DHCP; operation <= USE_NEW_PROFILE_SETTINGS; ++operation) {
        if (isPending(operation)) {
            return true;
        }
    }
    return false;
}

// The set answers only drive the queue and the key bookkeeping in answer(); none of them emits on
// success.
void WifiProfileModel::setWifiSsidResponse(MerrivoResponseStatus status)
{
    answer(SET_WIFI_SSID, status);
}

void WifiProfileModel::setWifiSecurityTypeResponse(MerrivoResponseStatus status)
{
    answer(SET_WIFI_SECURITY_TYPE, status);
}

void WifiProfileModel::setWifiWpaCipherResponse(MerrivoResponseStatus status)
{
    answer(SET_WIFI_WPA_CIPHER, status);
}

void WifiProfileModel::setWifiWepKeyResponse(MerrivoResponseStatus status)
{
    answer(SET_WIFI_WEP_KEY, status);
}

void WifiProfileModel::setWifiWpaPassphraseResponse(MerrivoResponseStatus status)
{
    answer(SET_WIFI_WPA_PASSPHRASE, status);
}

void WifiProfileModel::addWifiProfileResponse(MerrivoResponseStatus status)
{
    if (!answer(USE_NEW_PROFILE_SETTINGS, status)) {
        return;
    }
    // The network name is emitted before the profile, key included, is cleared.
    mSendUnderWay = false;
    emit sigWifiProfileAdded(mProfile.ssid);
    forgetPassword();
    mProfile = MerrivoWifiProfile();
}

void WifiProfileModel::cancelWifiProfileResponse(MerrivoResponseStatus status)
{
    // The result of processMerrivoResponse(); the success and failure signals are emitted only
    // when it is true.
    const bool mine = processMerrivoResponse(CANCEL_NEW_PROFILE_SETTINGS, status);
    if (mine && status == RESPONSE_OK) {
        emit sigWifiProfileCancelled(mProfile.ssid);
    }
    if (!mCancelPending || isPending(CANCEL_NEW_PROFILE_SETTINGS)) {
        return; // no cancel to end, or put back for a retry
    }
    // Whatever the answer, late or refused, the cancel is over, so that the next one is not refused.
    mCancelPending = false;
    if (mine && status != RESPONSE_OK) {
        emit sigWifiProfileCancelFailed();
    }
}

void WifiProfileModel::setDhcpSettingResponse(MerrivoResponseStatus status)
{
    answer(SET_DHCP, status);
}

void WifiProfileModel::setIpAddressResponse(MerrivoResponseStatus status)
{
    answer(SET_IP_ADDRESS, status);
}

void WifiProfileModel::setIpNetMaskResponse(MerrivoResponseStatus status)
{
    answer(SET_IP_NET_MASK, status);
}

void WifiProfileModel::setGatewayAddressResponse(MerrivoResponseStatus status)
{
    answer(SET_GATEWAY_ADDRESS, status);
}

void WifiProfileModel::setDns1AddressResponse(MerrivoResponseStatus status)
{
    answer(SET_DNS1_ADDRESS, status);
}

void WifiProfileModel::setDns2AddressResponse(MerrivoResponseStatus status)
{
    answer(SET_DNS2_ADDRESS, status);
}

void WifiProfileModel::setProxyServerAddressResponse(MerrivoResponseStatus status)
{
    answer(SET_PROXY_SERVER_ADDRESS, status);
}

void WifiProfileModel::setProxyServerPortResponse(MerrivoResponseStatus status)
{
    answer(SET_PROXY_SERVER_PORT, status);
}

void WifiProfileModel::storeField(Operation operation, MerrivoResponseStatus status, QString &field,
                                  const QString &value)
{
    // A rejected or non-ok answer leaves the field as it was.
    if (answer(operation, status)) {
        field = value;
    }
}

void WifiProfileModel::getDhcpSettingResponse(MerrivoResponseStatus status, bool dhcpOn)
{
    if (answer(GET_DHCP, status)) {
        mConfiguration.dhcpOn = dhcpOn;
    }
}

void WifiProfileModel::getIpAddressResponse(MerrivoResponseStatus status, QString &ipAddress)
{
    storeField(GET_IP_ADDRESS, status, mConfiguration.ipAddress, ipAddress);
}

void WifiProfileModel::getIpNetMaskResponse(MerrivoResponseStatus status, QString &netMask)
{
    storeField(GET_IP_NET_MASK, status, mConfiguration.subnetMask, netMask);
}

void WifiProfileModel::getGatewayAddressResponse(MerrivoResponseStatus status, QString &gatewayAddress)
{
    storeField(GET_GATEWAY_ADDRESS, status, mConfiguration.gateway, gatewayAddress);
}

void WifiProfileModel::getDns1AddressResponse(MerrivoResponseStatus status, QString &dns1Address)
{
    storeField(GET_DNS1_ADDRESS, status, mConfiguration.dns1, dns1Address);
}

void WifiProfileModel::getDns2AddressResponse(MerrivoResponseStatus status, QString &dns2Address)
{
    // A failed last read publishes nothing and leaves the settings unmarked, so the next
    // getNetworkConfiguration() asks again.
    if (!answer(GET_DNS2_ADDRESS, status)) {
        return;
    }
    // DNS2 is read last, so its ok answer publishes the whole set; a field whose read failed keeps
    // its earlier value.
    mConfiguration.dns2 = dns2Address;
    emit sigGetNetConfigComplete(mConfiguration);
    // Marked valid after the signal, so later calls answer from this copy without asking.
    mConfigurationValid = true;
}

void WifiProfileModel::getProxyServerAddressResponse(MerrivoResponseStatus status,
                                                     QString &proxyServerAddress)
{
    storeField(GET_PROXY_SERVER_ADDRESS, status, mConfiguration.proxyServer, proxyServerAddress);
}

void WifiProfileModel::getProxyServerPortResponse(MerrivoResponseStatus status, uint port)
{
    // The port is kept as decimal text: 8080 becomes "8080".
    storeField(GET_PROXY_SERVER_PORT, status, mConfiguration.proxyPort, QString::number(port));
}
