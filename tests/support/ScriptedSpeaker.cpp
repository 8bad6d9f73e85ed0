/*
 * Drives a real MerrivoManager through a FakeMerrivoConnection that the test plugs in and out.
 * Each plug creates a new, numbered connection and registers it with the manager; unplugging
 * removes it by name. Written requests are read back from the connection as method and value, and
 * mSentSeen counts how many takeSent() has already handed out. Answers are built as methodResp
 * documents named after the last written method and delivered through the connection, so each
 * answer must follow the write it replies to.
 */
#include "ScriptedSpeaker.h"

#include "FakeMerrivoConnection.h"

#include <QRegularExpression>

namespace {

// "Method" or "Method=value" for one written method call.
QString describe(const QByteArray &request)
{
    // The capture runs from the first <val> to the last </val>, and stays within one line because
    // . does not match newlines.
    static const QRegularExpression value(QStringLiteral("<val>(.*)</val>"));
    const QString text = QString::fromUtf8(request);
    const QString method = FakeMerrivoConnection::methodOf(request);
    const QRegularExpressionMatch match = value.match(text);
    // For example, a call to method M carrying <val>x</val> gives "M=x"; without a value element,
    // only "M" remains.
    return match.hasMatch() ? method + QLatin1Char('=') + match.captured(1) : method;
}

} // namespace

ScriptedSpeaker::ScriptedSpeaker() : mManager(new MerrivoManager) {}

ScriptedSpeaker::~ScriptedSpeaker() = default;

MerrivoManager *ScriptedSpeaker::manager() const
{
    return mManager.get();
}

QSharedPointer<MerrivoProxy> ScriptedSpeaker::proxy() const
{
    // The proxy is held weakly, so a proxy that is already gone yields null here.
    return mConnection ? mConnection->getMerrivoProxy().toStrongRef() : QSharedPointer<MerrivoProxy>();
}

void ScriptedSpeaker::plugIn()
{
    // Plugging in again first removes the current connection, so at most one connection is
    // registered at a time.
    unplug();
    ++mPlugCount;
    // Names run /dev/ttyScripted1, /dev/ttyScripted2 and so on, so each plug reaches the manager
    // under a new connection name.
    mConnection.reset(new FakeMerrivoConnection(QStringLiteral("/dev/ttyScripted%1").arg(mPlugCount)));
    // The new connection has written nothing yet, so the count of seen calls starts again at zero.
    mSentSeen = 0;
    mManager->connectionAdded(mConnection);
}

void ScriptedSpeaker::unplug()
{
    if (!mConnection) {
        return;
    }
    // A local strong copy keeps the connection alive until the manager has been given its name,
    // even though the member is cleared first.
    const QSharedPointer<FakeMerrivoConnection> connection = mConnection;
    mConnection.reset();
    mManager->connectionDeleted(connection->getConnectionName());
}

MerrivoConnection *ScriptedSpeaker::connection() const
{
    return mConnection.data();
}

bool ScriptedSpeaker::isPluggedIn() const
{
    return !mConnection.isNull();
}

void ScriptedSpeaker::enterMethodMode()
{
    if (mConnection) {
        mConnection->setState(MerrivoConnection::TILSO_MODE);
    }
}

void ScriptedSpeaker::leaveMethodMode()
{
    if (mConnection) {
        mConnection->setState(MerrivoConnection::ENTRY);
    }
}

void ScriptedSpeaker::failWrites(bool fail)
{
    if (mConnection) {
        mConnection->setFailWrites(fail);
    }
}

QStringList ScriptedSpeaker::sent() const
{
    QStringList calls;
    if (!mConnection) {
        return calls;
    }
    const QList<QByteArray> written = mConnection->written();
    // Starts after the calls that takeSent() has already returned.
    for (int i = mSentSeen; i < written.size(); ++i) {
        calls << describe(written.at(i));
    }
    return calls;
}

QStringList ScriptedSpeaker::takeSent()
{
    const QStringList calls = sent();
    if (mConnection) {
        // Marks everything written so far as seen, so later calls to sent() return only newer
        // writes.
        mSentSeen = mConnection->written().size();
    }
    return calls;
}

QString ScriptedSpeaker::lastMethod() const
{
    return mConnection ? FakeMerrivoConnection::methodOf(mConnection->lastWritten()) : QString();
}

QList<QByteArray> ScriptedSpeaker::written() const
{
    return mConnection ? mConnection->written() : QList<QByteArray>();
}

void ScriptedSpeaker::answer(const QString &value, const QString &ret)
{
    answerElements(QStringLiteral("<val>%1</val>").arg(value), ret);
}

void ScriptedSpeaker::answerRet(const QString &ret)
{
    answerElements(QString(), ret);
}

void ScriptedSpeaker::answerElements(const QString &elements, const QString &ret)
{
    answerElementBytes(elements.toUtf8(), ret);
}

void ScriptedSpeaker::answerElementBytes(const QByteArray &elements, const QString &ret)
{
    if (mConnection) {
        // For example, answer("x") after method M delivers
        // <methodResp><name>M</name><val>x</val><ret>ok</ret></methodResp>. Unplugged, nothing is
        // delivered.
        mConnection->deliver("<methodResp><name>" + lastMethod().toUtf8() + "</name>" + elements + "<ret>" +
                             ret.toUtf8() + "</ret></methodResp>");
    }
}

void ScriptedSpeaker::answerStatus(bool lowBattery, bool updating, bool wifiConnected, bool moduleReady)
{
    // The battery is sent as "low" or "ok", and the three other flags as "1" or "0".
    answerElements(
        QStringLiteral("<batt>%1</batt><updating>%2</updating><wificonn>%3</wificonn><bcready>%4</bcready>")
            .arg(lowBattery ? "low" : "ok", updating ? "1" : "0", wifiConnected ? "1" : "0",
                 moduleReady ? "1" : "0"));
}

QString ScriptedSpeaker::accessPoint(const QString &ssid, int quality, const QString &channel,
                                     const QString &code)
{
    // For example, accessPoint("Home", 80, "6") gives
    // <ssid>Home</ssid><q>80</q><c>6</c><s>wpa2aes</s>.
    return QStringLiteral("<ssid>%1</ssid><q>%2</q><c>%3</c><s>%4</s>")
        .arg(ssid)
        .arg(quality)
        .arg(channel, code);
}

void ScriptedSpeaker::timeOut()
{
    const QSharedPointer<MerrivoProxy> speakerProxy = proxy();
    if (speakerProxy) {
        // The timer is found by its object name; without a proxy or such a child timer, nothing
        // happens.
        expire(speakerProxy->findChild<QTimer *>(QStringLiteral("proxyResponseTimer")));
    }
}

void ScriptedSpeaker::expire(QTimer *timer)
{
    if (timer) {
        // The timer is stopped before timeout() is emitted, so it does not fire again on its own
        // afterwards.
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
}

void ScriptedSpeaker::tick(QTimer *timer)
{
    if (timer) {
        // Unlike expire(), the timer is left as it was, so a running timer keeps its schedule.
        QMetaObject::invokeMethod(timer, "timeout");
    }
}
