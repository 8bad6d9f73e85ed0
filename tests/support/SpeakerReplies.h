#ifndef SPEAKERREPLIES_H
#define SPEAKERREPLIES_H

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class ScriptedSpeaker;

// A table of what a scripted speaker answers to each method, and the loop that answers every method call the
// models write, and those the answers lead to, from it.
class SpeakerReplies
{
public:
    explicit SpeakerReplies(ScriptedSpeaker &speaker);

    // What the speaker answers to a method: its value (the elements of a GetAPs, GetStatus or GetUpSts
    // answer; a null text sends no value) and return code.
    void setReply(const QString &method, const QString &value, const QString &ret = QStringLiteral("ok"));
    // The same with the value as the bytes the speaker sends (a network name that is not UTF-8); null bytes
    // send no value.
    void setReplyBytes(const QString &method, const QByteArray &value,
                       const QString &ret = QStringLiteral("ok"));
    // Answers every method call written, and those the answers lead to, with the table (GetSerNum: the
    // speaker's own serial number; other methods: "ok" without a value). Returns the calls answered, in
    // order, as ScriptedSpeaker::sent() shows them. beforeAnswer, when given, sees each awaited method before
    // it is answered.
    QStringList answerAll(const std::function<void(const QString &method)> &beforeAnswer = {});

private:
    struct Reply
    {
        QByteArray value;
        bool hasValue;
        QString ret;
    };

    ScriptedSpeaker &mSpeaker;
    QHash<QString, Reply> mReplies;
};

#endif // SPEAKERREPLIES_H
