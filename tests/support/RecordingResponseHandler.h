/*
 * Subclasses the default response handler so that each overridden callback is stored through
 * record() as a Call in calls, in arrival order. Text answers go to value, unsigned answers to
 * number and boolean answers to flags. Fields that a callback does not carry keep their defaults.
 * A test may set onCall to act inside a callback, for instance to write the next request from
 * there.
 */
#ifndef RECORDINGRESPONSEHANDLER_H
#define RECORDINGRESPONSEHANDLER_H

#include "DefaultMerrivoResponseHandler.h"

#include <QList>
#include <QString>
#include <functional>

// A response handler that records the callbacks it receives (name, status, the text value or the flags)
// and can run a hook inside a callback, e.g. to send the next request from there.
class RecordingResponseHandler : public DefaultMerrivoResponseHandler
{
public:
    // One received callback; callback is the literal name passed to record().
    struct Call
    {
        QString callback;
        MerrivoResponseStatus status;
        QString value;
        QList<bool> flags;
        // The port or the seconds for the two unsigned callbacks, 0 for all others.
        uint number = 0;
    };

    QList<Call> calls;
    // When empty, callbacks are only recorded.
    std::function<void(const Call &)> onCall;

    Call last() const
    {
        // With nothing recorded yet, a placeholder is returned instead: empty name and value,
        // RESPONSE_BAD status, no flags and number 0. Tests can therefore read last() without
        // first checking calls.
        return calls.isEmpty() ? Call{QString(), RESPONSE_BAD, QString(), {}, 0} : calls.last();
    }

    void echoResponse(MerrivoResponseStatus status, QString &text) override
    {
        record("echoResponse", status, text);
    }
    void getModeResponse(MerrivoResponseStatus status, QString &mode) override
    {
        record("getModeResponse", status, mode);
    }
    void getDeviceNameResponse(MerrivoResponseStatus status, QString &name) override
    {
        record("getDeviceNameResponse", status, name);
    }
    void getSerialNumberResponse(MerrivoResponseStatus status, QString &serial) override
    {
        record("getSerialNumberResponse", status, serial);
    }
    void getWifiConnectionStatusResponse(MerrivoResponseStatus status, QString &text) override
    {
        record("getWifiConnectionStatusResponse", status, text);
    }
    // The port goes into number, leaving value empty and flags empty.
    void getProxyServerPortResponse(MerrivoResponseStatus status, uint port) override
    {
        record("getProxyServerPortResponse", status, QString(), {}, port);
    }
    void getRebootTimeResponse(MerrivoResponseStatus status, uint seconds) override
    {
        record("getRebootTimeResponse", status, QString(), {}, seconds);
    }
    void getDhcpSettingResponse(MerrivoResponseStatus status, bool on) override
    {
        // The single DHCP setting becomes a one-element flags list.
        record("getDhcpSettingResponse", status, QString(), {on});
    }
    void getMerrivoStatusResponse(MerrivoResponseStatus status, bool low, bool updating, bool joined,
                                  bool ready) override
    {
        // Flags keep parameter order: low, updating, joined, ready. For example, flags[2] is the
        // joined state.
        record("getMerrivoStatusResponse", status, QString(), {low, updating, joined, ready});
    }
    void setWifiSsidResponse(MerrivoResponseStatus status) override { record("setWifiSsidResponse", status); }
    void setWifiWepKeyResponse(MerrivoResponseStatus status) override
    {
        record("setWifiWepKeyResponse", status);
    }
    void setWifiWpaPassphraseResponse(MerrivoResponseStatus status) override
    {
        record("setWifiWpaPassphraseResponse", status);
    }
    void setDeviceNameResponse(MerrivoResponseStatus status) override
    {
        record("setDeviceNameResponse", status);
    }
    void setDns1AddressResponse(MerrivoResponseStatus status) override
    {
        record("setDns1AddressResponse", status);
    }
    void setProxyServerAddressResponse(MerrivoResponseStatus status) override
    {
        record("setProxyServerAddressResponse", status);
    }
    void byeResponse(MerrivoResponseStatus status) override { record("byeResponse", status); }

private:
    // Every overridden callback funnels through here, so each one adds exactly one Call.
    void record(const char *name, MerrivoResponseStatus status, const QString &value = QString(),
                const QList<bool> &flags = {}, uint number = 0)
    {
        calls.append({QString::fromLatin1(name), status, value, flags, number});
        // The call is appended before the hook runs, so the hook already finds it as the last
        // entry of calls.
        if (onCall) {
            onCall(calls.last());
        }
    }
};

#endif // RECORDINGRESPONSEHANDLER_H
