/*
 * Holds a per-method table of reply values and return codes and uses it to drive a
 * ScriptedSpeaker. answerAll() repeatedly takes what the models wrote, answers the last awaited
 * method from the table or from its defaults, and stops once a round writes nothing.
 */
#include "SpeakerReplies.h"

#include "ScriptedSpeaker.h"

namespace {
// After this many rounds answerAll() returns, even if the models are still writing.
constexpr int MAX_ANSWERS = 60;
// Methods answered with elements of their own rather than one value.
const QStringList ELEMENT_METHODS = {QStringLiteral("GetAPs"), QStringLiteral("GetStatus"),
                                     QStringLiteral("GetUpSts")};
} // namespace

SpeakerReplies::SpeakerReplies(ScriptedSpeaker &speaker) : mSpeaker(speaker) {}

void SpeakerReplies::setReply(const QString &method, const QString &value, const QString &ret)
{
    // hasValue comes from null-ness: an empty but non-null value still sends "<val></val>", while
    // a null one sends only the return code.
    mReplies.insert(method, {value.toUtf8(), !value.isNull(), ret});
}

void SpeakerReplies::setReplyBytes(const QString &method, const QByteArray &value, const QString &ret)
{
    mReplies.insert(method, {value, !value.isNull(), ret});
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
        // A null QString gives hasValue false, so methods that are not in the table and are not
        // GetSerNum answer "ok" with no value.
        const Reply reply = mReplies.value(method, {value.toUtf8(), !value.isNull(), QStringLiteral("ok")});
        // Element methods send their bytes unwrapped; the others get them wrapped in <val>.
        if (ELEMENT_METHODS.contains(method)) {
            mSpeaker.answerElementBytes(reply.value, reply.ret);
        } else if (!reply.hasValue) {
            mSpeaker.answerRet(reply.ret);
        } else {
            mSpeaker.answerElementBytes("<val>" + reply.value + "</val>", reply.ret);
        }
    }
    return answered;
}
