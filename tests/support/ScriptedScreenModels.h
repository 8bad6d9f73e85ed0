#ifndef SCRIPTEDSCREENMODELS_H
#define SCRIPTEDSCREENMODELS_H

#include "ScriptedSpeaker.h"
#include "SpeakerReplies.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class DeviceNameModel;
class SsidListModel;
class WifiProfileModel;

// The shared name, network list and profile models that the network screens use, over a scripted speaker
// that answers the requests they write from a table of replies: for screens under test and for pictures
// of them.
class ScriptedScreenModels
{
public:
    ScriptedScreenModels();
    virtual ~ScriptedScreenModels();
    ScriptedScreenModels(const ScriptedScreenModels &) = delete;
    ScriptedScreenModels &operator=(const ScriptedScreenModels &) = delete;

    ScriptedSpeaker &speaker() { return mSpeaker; }
    QSharedPointer<WifiProfileModel> profileModel() const { return mProfile; }
    QSharedPointer<DeviceNameModel> nameModel() const { return mName; }
    QSharedPointer<SsidListModel> ssidListModel() const { return mSsidList; }

    // The speaker is plugged in and answers method calls from now on.
    void plugIn();
    // What the speaker answers to a method: its value (the elements of a GetAPs answer; a null text sends
    // no value) and return code.
    void setReply(const QString &method, const QString &value, const QString &ret = QStringLiteral("ok"));
    // The same with the value as the bytes the speaker sends (a network name that is not UTF-8).
    void setReplyBytes(const QString &method, const QByteArray &value,
                       const QString &ret = QStringLiteral("ok"));
    // Answers every method call written, and those the answers lead to, with the table (GetSerNum: the
    // speaker's own serial number; other methods: "ok" without a value). Returns the calls answered, in
    // order, as ScriptedSpeaker::sent() shows them. beforeAnswer, when given, sees each awaited method before
    // it is answered.
    QStringList answerAll(const std::function<void(const QString &method)> &beforeAnswer = {});

    // One GetAPs answer's network ("none", "wep", "wpa2aes", ...).
    static QString network(const QString &ssid, const QString &code, int quality = 80);

private:
    ScriptedSpeaker mSpeaker;
    QSharedPointer<WifiProfileModel> mProfile;
    QSharedPointer<DeviceNameModel> mName;
    QSharedPointer<SsidListModel> mSsidList;
    SpeakerReplies mReplies;
};

#endif // SCRIPTEDSCREENMODELS_H
