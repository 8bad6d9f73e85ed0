#ifndef SPEAKERANSWERS_H
#define SPEAKERANSWERS_H

#include <QHash>
#include <QString>
#include <QStringList>

class ScriptedSpeaker;

// What the scripted speaker answers to each method call the application writes: "Living Room", joined to
// no network yet, with five networks around it and automatic IP settings. Each written call is answered on
// the next pass of the event loop from a table of replies, which the road changes as it goes.
class SpeakerAnswers
{
public:
    explicit SpeakerAnswers(ScriptedSpeaker &speaker);

    // A reply with one value, given as the speaker writes it (escaped).
    void setValue(const QString &method, const QString &value);
    // Replies given in turn to the next calls of a method, each a reply's elements; the last one repeats.
    void setReplies(const QString &method, const QStringList &elementsInTurn);
    // The status heartbeat's reply.
    void setStatus(bool lowBattery, bool updating, bool wifiConnected);
    // One update status reply's elements.
    static QString updateStatus(const QString &status, int percent);

    // While held back, calls of the method get no answer.
    void holdBack(const QString &method, bool held);
    bool isHeldBack(const QString &method) const { return mHeldBack.contains(method); }

    // Plugs the speaker in (unplugging it first), with its link in method-call mode.
    void plugIn();

    // The methods written since the last call that the table has no reply for.
    QStringList takeUnanswered();

private:
    void apply();

    ScriptedSpeaker &mSpeaker;
    QHash<QString, QStringList> mReplies;
    QStringList mHeldBack;
};

#endif // SPEAKERANSWERS_H
