/*
 * Owns a scripted speaker, three shared screen models bound to its manager, and a reply table
 * built on the same speaker. Most methods forward either to the speaker or to the table.
 */
#include "ScriptedScreenModels.h"

#include "DeviceNameModel.h"
#include "SsidListModel.h"
#include "WifiProfileModel.h"

// mSpeaker is declared before the models and mReplies, so it already exists when mReplies is built
// from it and when the models take its manager.
ScriptedScreenModels::ScriptedScreenModels()
    : mProfile(new WifiProfileModel), mName(new DeviceNameModel), mSsidList(new SsidListModel),
      mReplies(mSpeaker)
{
    // The model builder's creation order: profile, name, list.
    mProfile->setMerrivoManager(mSpeaker.manager());
    mName->setMerrivoManager(mSpeaker.manager());
    mSsidList->setMerrivoManager(mSpeaker.manager());
}

ScriptedScreenModels::~ScriptedScreenModels() = default;

void ScriptedScreenModels::plugIn()
{
    // The connection is first registered and then put into method-call mode, so the models can
    // write requests right away.
    mSpeaker.plugIn();
    mSpeaker.enterMethodMode();
}

void ScriptedScreenModels::setReply(const QString &method, const QString &value, const QString &ret)
{
    mReplies.setReply(method, value, ret);
}

void ScriptedScreenModels::setReplyBytes(const QString &method, const QByteArray &value, const QString &ret)
{
    mReplies.setReplyBytes(method, value, ret);
}

QStringList ScriptedScreenModels::answerAll(const std::function<void(const QString &)> &beforeAnswer)
{
    return mReplies.answerAll(beforeAnswer);
}

QString ScriptedScreenModels::network(const QString &ssid, const QString &code, int quality)
{
    // Every network gets channel 6; for example, network("Home", "wpa2aes") uses quality 80.
    return ScriptedSpeaker::accessPoint(ssid, quality, QStringLiteral("6"), code);
}
