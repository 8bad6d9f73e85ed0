#ifndef UPDATEPAGEBENCH_H
#define UPDATEPAGEBENCH_H

#include "DeviceNameModel.h"
#include "MerrivoStatusModel.h"
#include "ScriptedSpeaker.h"
#include "SerialNumberModel.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"
#include "UpdateProgressWidget.h"
#include "UpdateUnsuccessfulWidget.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QTimer;

// The update progress page over the scripted speaker, wired as the application wires it: the real name,
// serial number, status and update models (in the model builder's order), the update controller that the page
// shares with the update-unsuccessful page (here too), and the page's own poller and name controller.
class UpdatePageBench
{
public:
    UpdatePageBench();
    ~UpdatePageBench();
    UpdatePageBench(const UpdatePageBench &) = delete;
    UpdatePageBench &operator=(const UpdatePageBench &) = delete;

    // Plugs a speaker in, joined to Wi-Fi or not, and answers its first requests (name, serial number and
    // status). With refuseFirstNameRead its first name read is answered busy (given up), a later one with
    // the name.
    void bringUp(const QString &name, bool wifiConnected = true, bool refuseFirstNameRead = false);
    // The speaker restarts: its link goes away and comes back, and it answers its first requests.
    void restart(const QString &name, bool wifiConnected = true);
    // The run fails with the speaker's failure text; the dialog machine leaves the page for the
    // unsuccessful page, whose Try again the user presses, and enters the page again.
    void failAndTryAgain(const QString &failure);
    // Answers what a new run asks before the update starts: the name read (with the name), the serial
    // number, name changes and a restart (ok), a status request (joined to Wi-Fi), the reboot time and the
    // update request.
    void answerUntilUpdateStarts(const QString &name);
    // One poll of the update status and the speaker's answer.
    void report(const QString &text, int percent);
    // Answers a pending name change (ok).
    void answerNameChange();

    // The method calls written since the last clearSent(), as ScriptedSpeaker::sent() gives them.
    QStringList sent();
    // The names written by name changes since the last clearSent().
    QStringList nameChanges();
    void clearSent();

    QTimer *holdTimer() const;
    QTimer *pollerTimer(const char *name) const;
    QTimer *nameControllerFailSafe() const;
    QTimer *updateControllerFailSafe() const;

    std::unique_ptr<ScriptedSpeaker> speaker;
    QSharedPointer<DeviceNameModel> deviceName;
    QSharedPointer<SerialNumberModel> serialNumber;
    QSharedPointer<MerrivoStatusModel> status;
    QSharedPointer<UpdateDeviceModel> update;
    QSharedPointer<UpdateDeviceController> controller;
    std::unique_ptr<UpdateProgressWidget> page;
    std::unique_ptr<UpdateUnsuccessfulWidget> failurePage;

private:
    void noteSent();

    QStringList mSent;
};

#endif // UPDATEPAGEBENCH_H
