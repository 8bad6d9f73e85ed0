#ifndef SIMULATEDSPEAKERSETUP_H
#define SIMULATEDSPEAKERSETUP_H

#include <QList>
#include <QObject>
#include <QString>

class SpeakerSimulator;

// The speaker's side of the whole setup, played on a SpeakerSimulator: its name, the networks it sees,
// joining the chosen network (only with that network's password), the status heartbeat that follows the
// join, its software version and serial number, and an update that moves one step per status poll once it
// was accepted.
// Every answer is immediate; methods it does not play keep the simulator's own answers.
class SimulatedSpeakerSetup : public QObject
{
    Q_OBJECT
public:
    struct Network
    {
        QString ssid;
        int quality;
        QString channel;
        QString code; // security and cipher as the speaker reports them ("wpa2aes", "wep", "none", ...)
        QString passphrase;
        // The speaker reports the name in Latin-1 rather than UTF-8, and joins it only when sent those bytes.
        bool latin1 = false;
    };
    struct UpdateStep
    {
        QString status;
        int percent;
    };

    // The default speaker: its name, its home network (WPA2) and that network's password.
    static const QString SPEAKER_NAME;
    static const QString HOME_NETWORK;
    static const QString HOME_PASSPHRASE;
    static const QString SOFTWARE_VERSION;
    // The same across unplugging and plugging in again: the application tells a restart of this speaker
    // from another speaker by it.
    static const QString SERIAL_NUMBER;

    // Starts playing at once (the simulator is not owned and must outlive this).
    explicit SimulatedSpeakerSetup(SpeakerSimulator &speaker, QObject *parent = nullptr);

    // The networks in the order of the speaker's list (default: the home network and two neighbours).
    void setNetworks(const QList<Network> &networks);
    QList<Network> networks() const { return mNetworks; }
    QString speakerName() const { return mName; }
    void setSpeakerName(const QString &name) { mName = name; }
    // How many connection status polls answer "connecting" before the join's outcome (default 1).
    void setConnectingPolls(int polls) { mConnectingPolls = polls; }
    // The update's status reports after the speaker accepted the update, one per poll; the last one repeats
    // (default: checking, loading 50 %, installing 50 %, updated).
    void setUpdateSteps(const QList<UpdateStep> &steps) { mUpdateSteps = steps; }

    int joinAttempts() const { return mJoinAttempts; }
    QString joinedNetwork() const { return mJoined; }
    // Status reports of the update sent so far.
    int updatePolls() const { return mUpdatePolls; }

signals:
    // The outcome of a join attempt has been reported to the application.
    void joinEnded(bool joined);

private:
    void play(const QByteArray &message);
    QByteArray answer(const QString &method, const QByteArray &argument);
    QByteArray wifiStatus();
    QByteArray updateStatus();

    SpeakerSimulator &mSpeaker;
    QString mName = SPEAKER_NAME;
    QList<Network> mNetworks;
    QByteArray mPendingSsid;
    QString mPendingNetwork; // the network of that name, if any
    QString mPendingPassphrase;
    QString mPendingSecurity;
    bool mJoinUnderWay = false;
    bool mJoinSucceeds = false;
    int mConnectingPolls = 1;
    int mConnectingPollsLeft = 0;
    int mJoinAttempts = 0;
    QString mJoined;
    QByteArray mJoinedSsid; // its name as the speaker reports it
    QList<UpdateStep> mUpdateSteps;
    bool mUpdating = false;
    int mUpdatePolls = 0;
};

#endif // SIMULATEDSPEAKERSETUP_H
