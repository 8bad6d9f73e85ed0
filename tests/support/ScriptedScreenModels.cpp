#include "ScriptedScreenModels.h"

#include "DeviceNameModel.h"
#include "SsidListModel.h"
#include "WifiProfileModel.h"

namespace {
constexpr int MAX_ANSWERS = 60;
const QString LIST_METHOD = QStringLiteral("GetAPs");
} // namespace

ScriptedScreenModels::ScriptedScreenModels()
    : mProfile(new WifiProfileModel), mName(new DeviceNameModel), mSsidList(new SsidListModel)
{
    // The model builder's creation order: profile, name, list.
    mProfile->setMerrivoManager(mSpeaker.manager());
    mName->setMerrivoManager(mSpeaker.manager());
    mSsidList->setMerrivoManager(mSpeaker.manager());
}

ScriptedScreenModels::~ScriptedScreenModels() = default;

void ScriptedScreenModels::plugIn()
{
    mSpeaker.plugIn();
    mSpeaker.enterMethodMode();
}

void ScriptedScreenModels::setReply(const QString &method, const QString &value, const QString &ret)
{
    mReplies.insert(method, {value, ret});
}

QStringList ScriptedScreenModels::answerAll(const std::function<void(const QString &)> &beforeAnswer)
{
    QStringList answered;
    for (int i = 0; i < MAX_ANSWERS; ++i) {
        const QStringList written = mSpeaker.takeSent();
        if (written.isEmpty()) {
            break;
        }
        answered += written;
        const QString method = mSpeaker.lastMethod();
        if (beforeAnswer) {
            beforeAnswer(method);
        }
        const QPair<QString, QString> reply = mReplies.value(method, {QString(), QStringLiteral("ok")});
        if (method == LIST_METHOD) {
            mSpeaker.answerElements(reply.first, reply.second);
        } else if (reply.first.isNull()) {
            mSpeaker.answerRet(reply.second);
        } else {
            mSpeaker.answer(reply.first, reply.second);
        }
    }
    return answered;
}

QString ScriptedScreenModels::network(const QString &ssid, const QString &code, int quality)
{
    return ScriptedSpeaker::accessPoint(ssid, quality, QStringLiteral("6"), code);
}
