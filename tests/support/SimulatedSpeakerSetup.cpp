/*
 * Plays the speaker's side of setup on a SpeakerSimulator: each received message is parsed, an
 * answer is worked out from simulated state, and that answer is installed as the simulator's reply
 * for the method before the simulator sends it. play() extracts the method and argument, and
 * answer() updates the name, the pending join credentials, join progress and update progress. A
 * join starts with NetCfgFin, which decides the outcome by matching the pending name bytes and
 * passphrase against the network list. wifiStatus() then reveals that outcome only after the
 * configured number of "connecting" polls, and updateStatus() steps through the update one poll at
 * a time.
 */
#include "SimulatedSpeakerSetup.h"

#include "SpeakerSimulator.h"

#include <QRegularExpression>

const QString SimulatedSpeakerSetup::SPEAKER_NAME = QStringLiteral("Living Room");
const QString SimulatedSpeakerSetup::HOME_NETWORK = QStringLiteral("Home Network");
const QString SimulatedSpeakerSetup::HOME_PASSPHRASE = QStringLiteral("correct horse");
const QString SimulatedSpeakerSetup::SOFTWARE_VERSION = QStringLiteral("1.2.0.5018");
const QString SimulatedSpeakerSetup::SERIAL_NUMBER = QStringLiteral("SN-SIMULATED-0001");

namespace {

// &amp; is replaced last so that "&amp;lt;" becomes "&lt;"; replacing it first would turn the same
// text into "<".
QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// As an XML writer escapes: control characters become character references.
QByteArray escape(QByteArray bytes)
{
    // The ampersand goes first so that the ones added by &lt; and &gt; are not escaped a second
    // time.
    bytes.replace('&', "&amp;");
    bytes.replace('<', "&lt;");
    bytes.replace('>', "&gt;");
    QByteArray escaped;
    for (const char c : qAsConst(bytes)) {
        const auto byte = static_cast<uchar>(c);
        // For example a tab (9) becomes "&#9;" and DEL becomes "&#127;"; bytes from 0x80 up pass
        // through, so UTF-8 and Latin-1 names keep their bytes.
        if (byte < 0x20 || byte == 0x7f) {
            escaped += "&#" + QByteArray::number(byte) + ';';
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray value(const QString &text)
{
    return "<val>" + escape(text.toUtf8()) + "</val>";
}

// These are the bytes the speaker sends for the name: with latin1 set, "é" is the single byte 0xE9
// instead of the two UTF-8 bytes.
QByteArray nameBytes(const SimulatedSpeakerSetup::Network &network)
{
    return network.latin1 ? network.ssid.toLatin1() : network.ssid.toUtf8();
}

} // namespace

SimulatedSpeakerSetup::SimulatedSpeakerSetup(SpeakerSimulator &speaker, QObject *parent)
    : QObject(parent), mSpeaker(speaker)
{
    // The home network comes first; the network with code "none" joins whatever passphrase was
    // sent.
    mNetworks = {{HOME_NETWORK, 80, QStringLiteral("6"), QStringLiteral("wpa2aes"), HOME_PASSPHRASE},
                 {QStringLiteral("Neighbours"), 45, QStringLiteral("11"), QStringLiteral("wpatkip"),
                  QStringLiteral("their secret")},
                 {QStringLiteral("Cafe Guest"), 20, QStringLiteral("1"), QStringLiteral("none"), QString()}};
    // The last step repeats for every poll after the list runs out.
    mUpdateSteps = {{QStringLiteral("checking"), 0},
                    {QStringLiteral("loading"), 50},
                    {QStringLiteral("installing"), 50},
                    {QStringLiteral("updated"), 0}};
    // The simulator reports a message before it answers it, so the answer set here is the one it sends.
    connect(&mSpeaker, &SpeakerSimulator::messageReceived, this, &SimulatedSpeakerSetup::play);
}

void SimulatedSpeakerSetup::setNetworks(const QList<Network> &networks)
{
    mNetworks = networks;
}

void SimulatedSpeakerSetup::play(const QByteArray &message)
{
    // The value group is optional, so a call without an argument still matches, and its captured
    // argument is empty.
    static const QRegularExpression call(
        QStringLiteral("^<methodCall><name>([^<]*)</name>(?:<val>(.*)</val>)?</methodCall>$"));
    // Read as Latin-1, one character per byte, so that a name's bytes come out as they were sent.
    const QRegularExpressionMatch match = call.match(QString::fromLatin1(message));
    if (!match.hasMatch()) {
        return;
    }
    const QString method = match.captured(1);
    // toLatin1 undoes the Latin-1 read, so answer() receives the argument's bytes exactly as they
    // were sent.
    const QByteArray reply = answer(method, unescape(match.captured(2)).toLatin1());
    // An empty answer leaves in place whatever reply the simulator already holds for this method.
    if (!reply.isEmpty()) {
        mSpeaker.setReply(method, SpeakerSimulator::okReply(method, reply));
    }
}

QByteArray SimulatedSpeakerSetup::answer(const QString &method, const QByteArray &bytes)
{
    // Methods that take text use this decoded argument; SetSSID keeps the raw bytes instead, so a
    // Latin-1 name can be compared byte for byte.
    const QString argument = QString::fromUtf8(bytes);
    if (method == QLatin1String("GetDevName")) {
        return value(mName);
    }
    if (method == QLatin1String("SetDevName")) {
        mName = argument;
    } else if (method == QLatin1String("GetAPs")) {
        QByteArray list;
        for (const Network &network : mNetworks) {
            list += "<ssid>" + escape(nameBytes(network)) + "</ssid><q>" +
                    QByteArray::number(network.quality) + "</q><c>" + network.channel.toUtf8() + "</c><s>" +
                    network.code.toUtf8() + "</s>";
        }
        return list;
    } else if (method == QLatin1String("SetSSID")) {
        // A new name clears the passphrase, so a passphrase sent for an earlier choice does not
        // count toward joining this one.
        mPendingSsid = bytes;
        mPendingPassphrase.clear();
    } else if (method == QLatin1String("SetSecurity")) {
        mPendingSecurity = argument;
    } else if (method == QLatin1String("SetPassphrase") || method == QLatin1String("SetKey")) {
        mPendingPassphrase = argument;
    } else if (method == QLatin1String("NetCfgFin")) {
        // Forgets the current network and decides the outcome now. If several networks have the
        // same name bytes, the last one in the list decides; a name matching no network fails.
        ++mJoinAttempts;
        mJoined.clear();
        mJoinedSsid.clear();
        mJoinUnderWay = true;
        mConnectingPollsLeft = mConnectingPolls;
        mJoinSucceeds = false;
        mPendingNetwork.clear();
        for (const Network &network : mNetworks) {
            if (nameBytes(network) == mPendingSsid) {
                mPendingNetwork = network.ssid;
                mJoinSucceeds =
                    network.code == QLatin1String("none") || network.passphrase == mPendingPassphrase;
            }
        }
    } else if (method == QLatin1String("NetCfgStop")) {
        // The next status poll ends a join under way as a failure.
        mJoinSucceeds = false;
        mConnectingPollsLeft = 0;
    } else if (method == QLatin1String("GetWifiSts")) {
        return wifiStatus();
    } else if (method == QLatin1String("GetStatus")) {
        // wificonn is 1 only after a successful join; NetCfgFin clears it again.
        return "<batt>ok</batt><updating>0</updating><wificonn>" + QByteArray(mJoined.isEmpty() ? "0" : "1") +
               "</wificonn><bcready>1</bcready>";
    } else if (method == QLatin1String("GetSwVer")) {
        return value(SOFTWARE_VERSION);
    } else if (method == QLatin1String("GetSerNum")) {
        return value(SERIAL_NUMBER);
    } else if (method == QLatin1String("GetProtVer")) {
        return value(QStringLiteral("1.0"));
    } else if (method == QLatin1String("GetRbtTm")) {
        return value(QStringLiteral("40"));
    } else if (method == QLatin1String("GetSSID")) {
        // Sends the joined name's own bytes, so a Latin-1 name comes back in Latin-1; it is empty
        // while no join has succeeded.
        return "<val>" + escape(mJoinedSsid) + "</val>";
    } else if (method == QLatin1String("DoWifiUp")) {
        // Restarts the update at its first step.
        mUpdating = true;
        mUpdatePolls = 0;
    } else if (method == QLatin1String("GetUpSts")) {
        return updateStatus();
    }
    return QByteArray();
}

QByteArray SimulatedSpeakerSetup::wifiStatus()
{
    // Outside a join it reports the lasting state. Within a join, the first poll after the
    // connecting polls are used up settles the join and emits joinEnded once. With the default of
    // 1, NetCfgFin is followed by one "connecting" answer, then "connected" or "disconnected".
    if (!mJoinUnderWay) {
        return value(mJoined.isEmpty() ? QStringLiteral("disconnected") : QStringLiteral("connected"));
    }
    if (mConnectingPollsLeft > 0) {
        --mConnectingPollsLeft;
        return value(QStringLiteral("connecting"));
    }
    mJoinUnderWay = false;
    if (mJoinSucceeds) {
        mJoined = mPendingNetwork;
        mJoinedSsid = mPendingSsid;
    }
    emit joinEnded(mJoinSucceeds);
    return value(mJoinSucceeds ? QStringLiteral("connected") : QStringLiteral("disconnected"));
}

QByteArray SimulatedSpeakerSetup::updateStatus()
{
    // Before DoWifiUp, or with no steps, it reports idle at 0 percent.
    if (!mUpdating || mUpdateSteps.isEmpty()) {
        return "<sts>idle</sts><pct>0</pct>";
    }
    // With four steps, polls 0 to 3 give checking, loading, installing and updated, and every
    // later poll repeats updated; mUpdatePolls keeps counting throughout.
    const UpdateStep &step = mUpdateSteps.at(qMin(mUpdatePolls, mUpdateSteps.size() - 1));
    ++mUpdatePolls;
    return "<sts>" + step.status.toUtf8() + "</sts><pct>" + QByteArray::number(step.percent) + "</pct>";
}
