#include "SpeakerReplies.h"

#include "ScriptedSpeaker.h"

namespace {
constexpr int MAX_ANSWERS = 60;
// Methods answered with elements of their own rather than one value.
const QStringList ELEMENT_METHODS = {QStringLiteral("GetAPs"), QStringLiteral("GetStatus"),
                                     QStringLiteral("GetUpSts")};
} // namespace

SpeakerReplies::SpeakerReplies(ScriptedSpeaker &speaker) : mSpeaker(speaker) {}

void SpeakerReplies::setReply(const QString &method, const QString &value, const QString &ret)
{
    mReplies.insert(method, {value, ret});
}

QStringList SpeakerReplies::answerAll(const std::function<void(const QString &)> &beforeAnswer)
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
        const QString value = method == QLatin1String("GetSerNum") ? mSpeaker.serialNumber() : QString();
        const QPair<QString, QString> reply = mReplies.value(method, {value, QStringLiteral("ok")});
        if (ELEMENT_METHODS.contains(method)) {
            mSpeaker.answerElements(reply.first, reply.second);
        } else if (reply.first.isNull()) {
            mSpeaker.answerRet(reply.second);
        } else {
            mSpeaker.answer(reply.first, reply.second);
        }
    }
    return answered;
}
