/*
 * Keeps a table from method name to the reply bodies given in turn, and rewrites the fake
 * connection's script from it on every change. Each rewrite clears the script and adds every reply
 * of every method not held back. Each reply is wrapped in a method response with its name and an
 * ok return. Before the speaker is plugged in there is no fake connection and apply does nothing,
 * so plugIn applies the table once the link exists. takeUnanswered checks the calls the speaker
 * recorded against the table's method names.
 */
#include "SpeakerAnswers.h"

#include "FakeMerrivoConnection.h"
#include "ScriptedSpeaker.h"
#include "TilsoGlobals.h"

namespace {
QString value(const QString &text)
{
    // For example, "40" becomes "<val>40</val>"; the text is inserted as given.
    return QStringLiteral("<val>%1</val>").arg(text);
}

QString network(const QString &ssid, const QString &security, int quality, const QString &channel)
{
    // Security is the second argument here but is passed last to accessPoint.
    return ScriptedSpeaker::accessPoint(ssid, quality, channel, security);
}
} // namespace

SpeakerAnswers::SpeakerAnswers(ScriptedSpeaker &speaker) : mSpeaker(speaker)
{
    setValue(QStringLiteral("GetDevName"), QStringLiteral("Living Room"));
    // The five networks are joined into one reply body, so a single GetAPs answer lists them all.
    setReplies(QStringLiteral("GetAPs"),
               {network(QStringLiteral("Home"), QStringLiteral("wpa2aes"), 92, QStringLiteral("6")) +
                network(QStringLiteral("Garden office"), QStringLiteral("wpaaes"), 64, QStringLiteral("11")) +
                network(QStringLiteral("Cafe guests"), QStringLiteral("none"), 41, QStringLiteral("1")) +
                network(QStringLiteral("Old router"), QStringLiteral("wep"), 30, QStringLiteral("3")) +
                network(QStringLiteral("Neighbour with a very long network name 5G"),
                        QStringLiteral("wpa2tkip"), 12, QStringLiteral("36"))});
    setValue(QStringLiteral("GetDHCP"), QStringLiteral("ON"));
    setValue(QStringLiteral("GetIPAddr"), QStringLiteral("192.168.1.57"));
    setValue(QStringLiteral("GetIPMask"), QStringLiteral("255.255.255.0"));
    setValue(QStringLiteral("GetGateway"), QStringLiteral("192.168.1.1"));
    setValue(QStringLiteral("GetDNS1"), QStringLiteral("192.168.1.1"));
    // Empty values still give an empty val element.
    setValue(QStringLiteral("GetDNS2"), QString());
    setValue(QStringLiteral("GetProxy"), QString());
    setValue(QStringLiteral("GetProxyPort"), QStringLiteral("0"));
    setValue(QStringLiteral("GetSSID"), QStringLiteral("Home"));
    setValue(QStringLiteral("GetRSSI"), QStringLiteral("-48"));
    setValue(QStringLiteral("GetMacAddr"), QStringLiteral("00:1B:44:11:3A:B7"));
    setValue(QStringLiteral("GetProdId"), QStringLiteral("TI-200"));
    setValue(QStringLiteral("GetSerNum"), QStringLiteral("0451-2266-0913"));
    setValue(QStringLiteral("GetSwVer"), QStringLiteral("2.4.1.380"));
    setValue(QStringLiteral("GetProtVer"), QStringLiteral("1"));
    setValue(QStringLiteral("GetRbtTm"), QStringLiteral("40"));
    setValue(QStringLiteral("GetWifiSts"), QStringLiteral("connecting"));
    setReplies(QStringLiteral("GetUpSts"), {updateStatus(QStringLiteral("idle"), 0)});
    // The heartbeat starts with the battery ok, no update running and no wifi connection.
    setStatus(false, false, false);
    // Settings and commands are acknowledged without a value.
    for (const char *method :
         {"SetDHCP",     "SetIPAddr", "SetIPMask", "SetGateway",    "SetProxy",  "SetProxyPort", "SetSSID",
          "SetSecurity", "SetKey",    "SetCipher", "SetPassphrase", "NetCfgFin", "ActWifiProf",  "NetCfgStop",
          "SetDevName",  "DoWifiUp",  "Bye",       "NetSetup",      "Reboot",    "Echo"}) {
        // One empty body each, so the reply carries only the name and the ok return.
        setReplies(QLatin1String(method), {QString()});
    }
}

void SpeakerAnswers::setValue(const QString &method, const QString &text)
{
    setReplies(method, {value(text)});
}

void SpeakerAnswers::setReplies(const QString &method, const QStringList &elementsInTurn)
{
    // Replaces any earlier replies of the method, then rewrites the whole script.
    mReplies.insert(method, elementsInTurn);
    apply();
}

void SpeakerAnswers::setStatus(bool lowBattery, bool updating, bool wifiConnected)
{
    setReplies(
        QStringLiteral("GetStatus"),
        {QStringLiteral("<batt>%1</batt><updating>%2</updating><wificonn>%3</wificonn><bcready>1</bcready>")
             .arg(lowBattery ? "low" : "ok", updating ? "1" : "0", wifiConnected ? "1" : "0")});
}

QString SpeakerAnswers::updateStatus(const QString &status, int percent)
{
    // For example, updateStatus("idle", 0) gives "<sts>idle</sts><pct>0</pct>".
    return QStringLiteral("<sts>%1</sts><pct>%2</pct>").arg(status).arg(percent);
}

void SpeakerAnswers::plugIn()
{
    // As the link reads it from the speaker's console: its firmware build.
    TilsoGlobals::bcoBuildVer = QStringLiteral("7A2F");
    mSpeaker.plugIn();
    // Applied after plugIn because the fake connection only exists then; method mode follows once
    // the replies are scripted.
    apply();
    mSpeaker.enterMethodMode();
}

void SpeakerAnswers::holdBack(const QString &method, bool held)
{
    // Removing first keeps holding back idempotent, and releasing removes every copy.
    mHeldBack.removeAll(method);
    if (held) {
        mHeldBack << method;
    }
    apply();
}

QStringList SpeakerAnswers::takeUnanswered()
{
    QStringList unanswered;
    for (const QString &call : mSpeaker.takeSent()) {
        // The method is the text before the first '=', so "SetSSID=Home" gives "SetSSID". A call
        // with no '=' counts whole. Each method is listed once, in first-seen order.
        const QString method = call.section(QLatin1Char('='), 0, 0);
        if (!mReplies.contains(method) && !unanswered.contains(method)) {
            unanswered << method;
        }
    }
    return unanswered;
}

void SpeakerAnswers::apply()
{
    // Null when the speaker has no connection or one of another type; the script is then left
    // unchanged.
    auto *link = qobject_cast<FakeMerrivoConnection *>(mSpeaker.connection());
    if (!link) {
        return;
    }
    link->clearScript();
    for (auto reply = mReplies.cbegin(); reply != mReplies.cend(); ++reply) {
        if (mHeldBack.contains(reply.key())) {
            continue;
        }
        for (const QString &elements : reply.value()) {
            // For example, GetRbtTm gives
            // "<methodResp><name>GetRbtTm</name><val>40</val><ret>ok</ret></methodResp>". Bodies
            // are scripted in list order.
            link->scriptReply(reply.key(),
                              QStringLiteral("<methodResp><name>%1</name>%2<ret>ok</ret></methodResp>")
                                  .arg(reply.key(), elements)
                                  .toUtf8());
        }
    }
}
