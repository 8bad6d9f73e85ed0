/*
 * Tests the fallback of DefaultMerrivoResponseHandler: each interface callback that a subclass
 * does not override writes one Qt warning of the form "<name> interface called but not
 * implemented". allCallbacks builds a table that pairs each callback's name with a lambda. Each
 * lambda calls that callback through IMerrivoResponseHandler with RESPONSE_OK and sample values.
 * The first test drives the whole table through a subclass that overrides only
 * getSerialNumberResponse, then compares the warnings in order. The second test checks that a
 * fallback call leaves both the handler and the passed value untouched.
 */
#include "DefaultMerrivoResponseHandler.h"
#include "MessageCapture.h"

#include <QtTest>

#include <functional>

namespace {

// A handler that answers only the serial number, as a model does.
class SerialNumberHandler : public DefaultMerrivoResponseHandler
{
public:
    // Records the call instead of warning, so this name is the one gap in the expected warnings.
    void getSerialNumberResponse(MerrivoResponseStatus status, QString &serialNumber) override
    {
        ++calls;
        lastStatus = status;
        lastValue = serialNumber;
    }
    int calls = 0;
    // Starts at RESPONSE_BAD, so the later check for RESPONSE_OK proves the override actually ran.
    MerrivoResponseStatus lastStatus = RESPONSE_BAD;
    QString lastValue;
};

using Call = std::function<void(IMerrivoResponseHandler &)>;

// Every callback of the interface, with its own name, called with status 0 and sample values.
QVector<QPair<QString, Call>> allCallbacks()
{
    // Sample arguments, captured by copy into each lambda. Callbacks that take non-const
    // references receive the lambda's own copy, which is why those lambdas are mutable.
    QString text = QStringLiteral("value");
    MerrivoWifiProfile profile;
    MerrivoAccessPointInfo accessPoint;
    QList<MerrivoAccessPointInfo> accessPoints;
    MerrivoSoftwareUpdateStatus updateStatus;
    const MerrivoResponseStatus s = RESPONSE_OK;
// #name turns the callback name into the table key, so the key and the called method cannot
// differ. For getSerialNumberResponse the call passes "value" as the string.
#define STRING_CALL(name)                                                                                    \
    {                                                                                                        \
        QStringLiteral(#name), [=](IMerrivoResponseHandler &h) mutable { h.name(s, text); }                  \
    }
// For callbacks that take only the status.
#define PLAIN_CALL(name)                                                                                     \
    {                                                                                                        \
        QStringLiteral(#name), [=](IMerrivoResponseHandler &h) { h.name(s); }                                \
    }
    return {
        STRING_CALL(echoResponse),
        STRING_CALL(getMacAddressResponse),
        STRING_CALL(getModeResponse),
        {QStringLiteral("getWifiProfileResponse"),
         [=](IMerrivoResponseHandler &h) mutable { h.getWifiProfileResponse(s, profile); }},
        {QStringLiteral("getDhcpSettingResponse"),
         [=](IMerrivoResponseHandler &h) { h.getDhcpSettingResponse(s, true); }},
        STRING_CALL(getIpAddressResponse),
        STRING_CALL(getIpNetMaskResponse),
        STRING_CALL(getGatewayAddressResponse),
        STRING_CALL(getDns1AddressResponse),
        STRING_CALL(getDns2AddressResponse),
        STRING_CALL(getProxyServerAddressResponse),
        {QStringLiteral("getProxyServerPortResponse"),
         [=](IMerrivoResponseHandler &h) { h.getProxyServerPortResponse(s, 8080); }},
        PLAIN_CALL(setDhcpSettingResponse),
        PLAIN_CALL(setIpAddressResponse),
        PLAIN_CALL(setIpNetMaskResponse),
        PLAIN_CALL(setGatewayAddressResponse),
        PLAIN_CALL(setDns1AddressResponse),
        PLAIN_CALL(setDns2AddressResponse),
        PLAIN_CALL(setProxyServerAddressResponse),
        PLAIN_CALL(setProxyServerPortResponse),
        PLAIN_CALL(setWifiSsidResponse),
        PLAIN_CALL(setWifiSecurityTypeResponse),
        PLAIN_CALL(setWifiWpaCipherResponse),
        PLAIN_CALL(setWifiWepKeyResponse),
        PLAIN_CALL(setWifiWpaPassphraseResponse),
        PLAIN_CALL(addWifiProfileResponse),
        PLAIN_CALL(activateWifiProfileResponse),
        PLAIN_CALL(cancelWifiProfileResponse),
        STRING_CALL(getDeviceNameResponse),
        PLAIN_CALL(setDeviceNameResponse),
        STRING_CALL(getProductIdResponse),
        STRING_CALL(getSoftwareVersionResponse),
        STRING_CALL(getSerialNumberResponse),
        STRING_CALL(getRssiResponse),
        STRING_CALL(getProtocolVersionResponse),
        {QStringLiteral("getMerrivoStatusResponse"),
         [=](IMerrivoResponseHandler &h) { h.getMerrivoStatusResponse(s, true, false, true, true); }},
        STRING_CALL(getWifiSsidResponse),
        STRING_CALL(getWifiConnectionStatusResponse),
        {QStringLiteral("getSsidListResponse"),
         [=](IMerrivoResponseHandler &h) mutable { h.getSsidListResponse(s, accessPoints); }},
        {QStringLiteral("getSsidInfoResponse"),
         [=](IMerrivoResponseHandler &h) mutable { h.getSsidInfoResponse(s, accessPoint); }},
        PLAIN_CALL(softwareUpdateDeviceResponse),
        {QStringLiteral("getUpdateStatusResponse"),
         [=](IMerrivoResponseHandler &h) mutable { h.getUpdateStatusResponse(s, updateStatus); }},
        {QStringLiteral("getRebootTimeResponse"),
         [=](IMerrivoResponseHandler &h) { h.getRebootTimeResponse(s, 30); }},
        PLAIN_CALL(byeResponse),
        PLAIN_CALL(netSetupResponse),
        PLAIN_CALL(rebootDeviceResponse),
    };
#undef STRING_CALL
#undef PLAIN_CALL
}

} // namespace

class tst_DefaultMerrivoResponseHandler : public QObject
{
    Q_OBJECT

private slots:
    // Each callback that is not overridden writes one warning naming itself, and only that.
    void everyCallbackWarnsWithItsOwnName()
    {
        const auto callbacks = allCallbacks();
        // Ties the table to 46 callbacks, so adding or dropping an entry fails here before any
        // warning is compared.
        QCOMPARE(callbacks.size(), 46);
        SerialNumberHandler handler;
        // Every call goes through the interface reference, so virtual dispatch chooses between the
        // override and the default fallback.
        IMerrivoResponseHandler &asInterface = handler;
        QStringList expected;
        MessageCapture capture;
        for (const auto &callback : callbacks) {
            callback.second(asInterface);
            if (callback.first != QLatin1String("getSerialNumberResponse")) {
                // Built in table order. The QStringList comparison is order-sensitive, so each
                // warning must come at its own callback's turn, and no callback may warn twice.
                expected << callback.first + QStringLiteral(" interface called but not implemented");
            }
        }
        QCOMPARE(capture.warnings(), expected);
        // Exactly one call reached the override, carrying the status and the string that
        // STRING_CALL passed.
        QCOMPARE(handler.calls, 1);
        QCOMPARE(handler.lastStatus, RESPONSE_OK);
        QCOMPARE(handler.lastValue, QStringLiteral("value"));
    }

    // A model answering only the serial number changes nothing when another answer reaches it.
    void overridingHandlerIgnoresOtherAnswers()
    {
        SerialNumberHandler handler;
        QString rssi = QStringLiteral("-40");
        // ignoreMessage both hides the expected warning and fails the test if that warning is not
        // emitted.
        QTest::ignoreMessage(QtWarningMsg, "getRssiResponse interface called but not implemented");
        handler.getRssiResponse(RESPONSE_OK, rssi);
        QCOMPARE(handler.calls, 0);
        // The fallback must not write into the reference argument.
        QCOMPARE(rssi, QStringLiteral("-40"));
    }
};

QTEST_GUILESS_MAIN(tst_DefaultMerrivoResponseHandler)
#include "tst_DefaultMerrivoResponseHandler.moc"
