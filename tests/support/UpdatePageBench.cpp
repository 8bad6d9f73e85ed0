/*
 * Wires the update progress page and the update-unsuccessful page to real models over a
 * ScriptedSpeaker, then plays the speaker's side of the conversation. Each helper records what was
 * written through noteSent(), reads the speaker's last method and answers it. noteSent() runs
 * before each such check so that mSent keeps every call in order. The models all share the
 * speaker's manager.
 */
#include "UpdatePageBench.h"

#include "DeviceNameController.h"
#include "ModelTimings.h"

#include <QAbstractButton>
#include <QTimer>

namespace {
// The prefix of a name-change call as sent() lists it; nameChanges() strips it.
const QString SET_NAME = QStringLiteral("SetDevName=");
}

UpdatePageBench::UpdatePageBench()
    : speaker(new ScriptedSpeaker), deviceName(new DeviceNameModel), serialNumber(new SerialNumberModel),
      status(new MerrivoStatusModel), update(new UpdateDeviceModel), controller(new UpdateDeviceController),
      page(new UpdateProgressWidget(nullptr)), failurePage(new UpdateUnsuccessfulWidget(nullptr))
{
    deviceName->setMerrivoManager(speaker->manager());
    serialNumber->setMerrivoManager(speaker->manager());
    status->setMerrivoManager(speaker->manager());
    update->setMerrivoManager(speaker->manager());
    // The screen builder hands the controller over first, then the application builder the models.
    page->setUpdateDeviceController(controller);
    failurePage->setUpdateDeviceController(controller);
    page->setUpdateDeviceModel(update);
    page->setMerrivoStatusModel(status);
    page->setDeviceNameModel(deviceName);
    page->setSerialNumberModel(serialNumber);
    failurePage->setUpdateDeviceModel(update);
    failurePage->setMerrivoStatusModel(status);
    // Connected by hand here, as the application connects status changes and new speakers to the
    // page.
    QObject::connect(status.data(), &MerrivoStatusModel::sigMerrivoUpdatingStatusChanged, page.get(),
                     &UpdateProgressWidget::updateStatusChange);
    QObject::connect(speaker->manager(), &MerrivoManager::sigNewActiveMerrivo, page.get(),
                     &UpdateProgressWidget::newActiveMerrivo);
}

// The pages go first, then the controller and models they were given. The speaker, declared first,
// is destroyed last as a member.
UpdatePageBench::~UpdatePageBench()
{
    failurePage.reset();
    page.reset();
    controller.reset();
    update.reset();
    status.reset();
    serialNumber.reset();
    deviceName.reset();
}

void UpdatePageBench::bringUp(const QString &name, bool wifiConnected, bool refuseFirstNameRead)
{
    speaker->plugIn();
    speaker->enterMethodMode();
    // Only the first GetDevName gets the busy reply; the flag is cleared when it is used.
    bool refuseName = refuseFirstNameRead;
    // Each of these requests is answered once, as it is written.
    int answered = -1;
    // The loop goes on while the last answer made the page write something new; answered holds
    // mSent's size from before that answer. For example, GetDevName brings the size to 1 and is
    // answered; GetSerNum then makes it 2 and the loop goes on. When an answer leads to no new
    // write, the size stays equal and the loop ends. An unexpected method ends it at once.
    for (noteSent(); mSent.size() > answered; noteSent()) {
        answered = mSent.size();
        const QString method = speaker->lastMethod();
        if (method == QLatin1String("GetDevName") && refuseName) {
            refuseName = false;
            speaker->answerRet(QStringLiteral("busy"));
        } else if (method == QLatin1String("GetDevName")) {
            speaker->answer(name.toHtmlEscaped());
        } else if (method == QLatin1String("GetSerNum")) {
            speaker->answer(speaker->serialNumber());
        } else if (method == QLatin1String("GetStatus")) {
            speaker->answerStatus(false, false, wifiConnected);
        } else {
            break;
        }
    }
    // Picks up whatever the last answer led to.
    noteSent();
}

void UpdatePageBench::restart(const QString &name, bool wifiConnected)
{
    // Notes the calls first, so calls written before the link goes away are kept.
    noteSent();
    speaker->unplug();
    bringUp(name, wifiConnected);
}

void UpdatePageBench::failAndTryAgain(const QString &failure)
{
    // The failure arrives as a status poll answer at 0 percent.
    report(failure, 0);
    // Plays the dialog machine's steps in order: the page is left, the unsuccessful page loads its
    // data, Try again is clicked and the page is entered again. findChild returns null if the
    // button's object name changes.
    page->stateExited();
    failurePage->fetchFailureData();
    failurePage->findChild<QAbstractButton *>(QStringLiteral("UU_PushButton_TryAgain"))->click();
    page->stateEntered();
    noteSent();
}

void UpdatePageBench::answerUntilUpdateStarts(const QString &name)
{
    // Each answer lets the next request of the run go out; the update request is the last one.
    for (int i = 0; i < 8; ++i) {
        noteSent();
        const QString method = speaker->lastMethod();
        if (method == QLatin1String("GetDevName")) {
            speaker->answer(name.toHtmlEscaped());
        } else if (method == QLatin1String("GetSerNum")) {
            speaker->answer(speaker->serialNumber());
        } else if (method == QLatin1String("SetDevName") || method == QLatin1String("Reboot")) {
            speaker->answer();
        } else if (method == QLatin1String("GetStatus")) {
            speaker->answerStatus(false, false, true);
        } else if (method == QLatin1String("GetRbtTm")) {
            speaker->answer(QStringLiteral("40"));
        } else if (method == QLatin1String("DoWifiUp")) {
            speaker->answer();
            break;
        }
    }
    noteSent();
}

void UpdatePageBench::report(const QString &text, int percent)
{
    // Firing the poll timer makes the poller write GetUpSts. It is answered only if it was the
    // last method written.
    ScriptedSpeaker::tick(pollerTimer(ModelTimings::POLL_TIMER_NAME));
    noteSent();
    if (speaker->lastMethod() == QLatin1String("GetUpSts")) {
        // For example, report("Downloading", 40) answers "<sts>Downloading</sts><pct>40</pct>".
        speaker->answerElements(QStringLiteral("<sts>%1</sts><pct>%2</pct>").arg(text).arg(percent));
    }
    noteSent();
}

void UpdatePageBench::answerNameChange()
{
    noteSent();
    if (speaker->lastMethod() == QLatin1String("SetDevName")) {
        speaker->answer();
    }
}

// Notes the calls first, so the list includes everything written until now.
QStringList UpdatePageBench::sent()
{
    noteSent();
    return mSent;
}

QStringList UpdatePageBench::nameChanges()
{
    QStringList names;
    for (const QString &call : sent()) {
        if (call.startsWith(SET_NAME)) {
            // "SetDevName=Kitchen" gives "Kitchen".
            names << call.mid(SET_NAME.size());
        }
    }
    return names;
}

void UpdatePageBench::clearSent()
{
    noteSent();
    mSent.clear();
}

// Found by object name; null when the page has no timer of that name.
QTimer *UpdatePageBench::holdTimer() const
{
    return page->findChild<QTimer *>(QStringLiteral("holdTimer"));
}

QTimer *UpdatePageBench::pollerTimer(const char *name) const
{
    return page->updateStatusPoller()->findChild<QTimer *>(QString::fromLatin1(name));
}

QTimer *UpdatePageBench::nameControllerFailSafe() const
{
    return page->findChild<DeviceNameController *>()->findChild<QTimer *>(
        QString::fromLatin1(ModelTimings::FAIL_SAFE_TIMER_NAME));
}

QTimer *UpdatePageBench::updateControllerFailSafe() const
{
    return controller->findChild<QTimer *>(QString::fromLatin1(ModelTimings::FAIL_SAFE_TIMER_NAME));
}

void UpdatePageBench::noteSent()
{
    // Only clearSent() empties mSent, so the log grows across helpers.
    mSent << speaker->takeSent();
}
