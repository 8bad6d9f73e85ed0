#ifndef SETUPSCREENBENCH_H
#define SETUPSCREENBENCH_H

#include "ScriptedSpeaker.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class DeviceNameModel;
class QStackedLayout;
class QWidget;
class SsidListModel;
class SwooshWidget;
class WifiProfileModel;

// A setup screen under test as the application shows it: inside the setup frame (registered with the
// screen builder, so that the screen finds its footer buttons) in an active window, over a scripted speaker
// with the shared name, network list and profile models. The speaker answers the requests the screen's
// models write from a table of replies.
class SetupScreenBench
{
public:
    SetupScreenBench();
    ~SetupScreenBench();
    SetupScreenBench(const SetupScreenBench &) = delete;
    SetupScreenBench &operator=(const SetupScreenBench &) = delete;

    ScriptedSpeaker &speaker() { return mSpeaker; }
    QSharedPointer<WifiProfileModel> profileModel() const { return mProfile; }
    QSharedPointer<DeviceNameModel> nameModel() const { return mName; }
    QSharedPointer<SsidListModel> ssidListModel() const { return mSsidList; }
    SwooshWidget *swoosh() const { return mSwoosh; }
    QWidget *window() const { return mWindow; }

    // Puts the screen into the frame's body (the bench owns it), shows the window and waits until it is
    // active. False when the window did not become active.
    bool show(QWidget *screen);

    // The speaker is plugged in and answers method calls from now on.
    void plugIn();
    // What the speaker answers to a method: its value (the elements of a GetAPs answer; a null text sends
    // no value) and return code.
    void setReply(const QString &method, const QString &value, const QString &ret = QStringLiteral("ok"));
    // Answers every method call written, and those the answers lead to, with the table (other methods:
    // "ok" without a value). Returns the calls answered, in order, as ScriptedSpeaker::sent() shows them.
    // beforeAnswer, when given, sees each awaited method before it is answered.
    QStringList answerAll(const std::function<void(const QString &method)> &beforeAnswer = {});

    // One GetAPs answer's network ("none", "wep", "wpa2aes", ...).
    static QString network(const QString &ssid, const QString &code, int quality = 80);

private:
    ScriptedSpeaker mSpeaker;
    QSharedPointer<WifiProfileModel> mProfile;
    QSharedPointer<DeviceNameModel> mName;
    QSharedPointer<SsidListModel> mSsidList;
    QWidget *mWindow;
    SwooshWidget *mSwoosh;
    QStackedLayout *mBody;
    QHash<QString, QPair<QString, QString>> mReplies;
};

#endif // SETUPSCREENBENCH_H
