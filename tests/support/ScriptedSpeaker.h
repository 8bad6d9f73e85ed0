#ifndef SCRIPTEDSPEAKER_H
#define SCRIPTEDSPEAKER_H

#include "MerrivoConnection.h"
#include "MerrivoManager.h"
#include "MerrivoProxy.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class FakeMerrivoConnection;

// A speaker for model and controller tests: a real MerrivoManager and MerrivoProxy over the fake
// connection, driven from the test. The test plugs the speaker in, lets its link enter method-call mode,
// reads the method calls the models wrote and answers the awaited one, lets it time out, makes writes
// fail and unplugs it. Answers are delivered only from the test, never from inside a write.
class ScriptedSpeaker
{
public:
    ScriptedSpeaker();
    ~ScriptedSpeaker();
    ScriptedSpeaker(const ScriptedSpeaker &) = delete;
    ScriptedSpeaker &operator=(const ScriptedSpeaker &) = delete;

    MerrivoManager *manager() const;
    // The plugged-in speaker's proxy (null while unplugged).
    QSharedPointer<MerrivoProxy> proxy() const;

    // A new connection reaches the registry; with no other speaker it becomes the active one. The link is
    // probing: writes are refused until enterMethodMode().
    void plugIn();
    void unplug();
    bool isPluggedIn() const;
    // The plugged-in speaker's link (null while unplugged).
    MerrivoConnection *connection() const;
    // The speaker's serial number, the same across its plugs; another value makes it another speaker.
    QString serialNumber() const { return mSerialNumber; }
    void setSerialNumber(const QString &serialNumber) { mSerialNumber = serialNumber; }

    // The link reports method-call mode (the proxy emits ready()).
    void enterMethodMode();
    // The link starts probing again; writes are refused.
    void leaveMethodMode();
    // While set, every write fails although the link is in method-call mode.
    void failWrites(bool fail);

    // The method calls written so far, each as "Method" or "Method=value" (value as written, escaped).
    QStringList sent() const;
    // sent(), then forgets them.
    QStringList takeSent();
    // The method of the last written call, empty when none was written.
    QString lastMethod() const;
    // Every method call written since the speaker was plugged in, as the bytes written.
    QList<QByteArray> written() const;

    // Answers the last written method call with one value and a return code.
    void answer(const QString &value = QString(), const QString &ret = QStringLiteral("ok"));
    // Answers the last written method call with a return code alone.
    void answerRet(const QString &ret);
    // Answers the last written method call with the given value elements.
    void answerElements(const QString &elements, const QString &ret = QStringLiteral("ok"));
    // The same with the elements as the bytes the speaker sends (a network name that is not UTF-8).
    void answerElementBytes(const QByteArray &elements, const QString &ret = QStringLiteral("ok"));
    // Answers the awaited GetStatus.
    void answerStatus(bool lowBattery, bool updating, bool wifiConnected, bool moduleReady = true);
    // One network of a GetAPs answer.
    static QString accessPoint(const QString &ssid, int quality, const QString &channel,
                               const QString &code = QStringLiteral("wpa2aes"));
    // The proxy's response time runs out (the link goes back to probing, the handler gets a time-out).
    void timeOut();

    // Fires a timer of an object under test as its expiry would: stopped, then its timeout() emitted.
    static void expire(QTimer *timer);
    // Fires a repeating timer once and leaves it running.
    static void tick(QTimer *timer);

private:
    std::unique_ptr<MerrivoManager> mManager;
    QSharedPointer<FakeMerrivoConnection> mConnection;
    int mPlugCount = 0;
    int mSentSeen = 0;
    QString mSerialNumber = QStringLiteral("SN-SCRIPTED-0001");
};

#endif // SCRIPTEDSPEAKER_H
