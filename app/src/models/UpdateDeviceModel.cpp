/*
 * Drives update, restart and status requests through the queued-request base. Public calls queue
 * one or two operations behind an outstanding flag and start sending. performRequest() maps each
 * queued operation to a proxy call, answerAction() decides retry or end by status, and the
 * response handlers emit the outcome and release the matching flag. A lost connection starts the
 * silence timer: a speaker that returns through merrivoAdded() stops it, while one that stays away
 * triggers darkTimerExpired(). The last ok status text and percent are kept for the failure reason
 * and for the synthetic 100 % steps.
 */
#include "UpdateDeviceModel.h"

#include "MerrivoProxy.h"
#include "ModelTimings.h"
#include "NamedTimer.h"
#include "ValuesNames.h"

#include <QDebug>

#include <algorithm>

namespace {
const QueuedRequestModel::QueueTexts UPDATE_DEVICE_TEXTS = {"UpdateDeviceModel", false, false};
const char *const IGNORING_UPDATE = " called before have sent previous update. Ignoring request.";

struct FailureText
{
    const QString &text;
    MerrivoUpdateFailureCodes code;
};

// Exact match against the five failure texts, where the first hit wins. Any other text gives
// UPDATE_FAILURE_CODE_NONE, which getUpdateStatusResponse() uses to tell failures apart from
// unknown texts.
MerrivoUpdateFailureCodes failureCode(const QString &text)
{
    const FailureText table[] = {{ValuesNames::UPDATEFAILED_LOWBAT, UPDATE_FAILURE_CODE_LOW_BATTERY},
                                 {ValuesNames::UPDATEFAILED_NONET, UPDATE_FAILURE_CODE_NO_NETWORK},
                                 {ValuesNames::UPDATEFAILED_DL_FAIL, UPDATE_FAILURE_CODE_DOWNLOAD_FAILED},
                                 {ValuesNames::UPDATEFAILED_FAIL, UPDATE_FAILURE_CODE_FAILED},
                                 {ValuesNames::UPDATEFAILED_RECOVER, UPDATE_FAILURE_CODE_RECOVERY}};
    for (const FailureText &entry : table) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return UPDATE_FAILURE_CODE_NONE;
}
} // namespace

// The last status starts as IDLE, the same value that performRequest() restores before each
// update.
UpdateDeviceModel::UpdateDeviceModel(QObject *parent)
    : QueuedRequestModel(UPDATE_DEVICE_TEXTS, parent), mLastStatusText(ValuesNames::IDLE),
      mSilenceTimer(
          new NamedTimer(this, ModelTimings::SILENCE_TIMER_NAME, ModelTimings::UPDATE_SILENCE_MS, true))
{
    connect(mSilenceTimer, &QTimer::timeout, this, &UpdateDeviceModel::darkTimerExpired);
}

void UpdateDeviceModel::updateDevice()
{
    // Repeat calls are refused until an ok update answer or resetAll() clears the flag.
    if (mUpdateOutstanding) {
        qWarning() << "updateDevice" << IGNORING_UPDATE;
        return;
    }
    mUpdateOutstanding = true;
    // The reboot time is asked first, so that its answer can stretch the silence interval before
    // the update starts.
    queueRequest(GET_REBOOT_TIME_REQUEST);
    queueRequest(SOFTWARE_UPDATE_DEVICE_REQUEST);
    sendNextRequest();
}

void UpdateDeviceModel::rebootDevice()
{
    if (mRebootOutstanding) {
        qWarning() << "rebootDevice" << IGNORING_UPDATE;
        return;
    }
    // Cleared by an ok or unknown-method answer in rebootDeviceResponse(), or by resetAll().
    mRebootOutstanding = true;
    queueRequest(REBOOT_DEVICE_REQUEST);
    sendNextRequest();
}

void UpdateDeviceModel::forceRebootDevice()
{
    if (mRebootOutstanding) {
        qWarning() << "forceRebootDevice" << IGNORING_UPDATE;
        return;
    }
    mRebootOutstanding = true;
    // completesWhenWritten() marks this command as done once written. No answer handler here
    // clears mRebootOutstanding for it; resetAll() does.
    queueRequest(REBOOT_DEVICE_COMMAND);
    sendNextRequest();
}

void UpdateDeviceModel::getUpdateDeviceStatus()
{
    if (mStatusRequestOutstanding) {
        qWarning() << "getUpdateDeviceStatus"
                   << " called before have sent previous update status. Ignoring request.";
        return;
    }
    mStatusRequestOutstanding = true;
    queueRequest(GET_UPDATE_STATUS_REQUEST);
    sendNextRequest();
}

void UpdateDeviceModel::getUpdateFailureReason(MerrivoUpdateFailureCodes &code, unsigned &percent)
{
    // Example: after an ok reply carrying the low-battery failure text at 40 %, this gives
    // UPDATE_FAILURE_CODE_LOW_BATTERY and 40.
    code = failureCode(mLastStatusText);
    percent = mLastPercent;
}

void UpdateDeviceModel::resetAll()
{
    resetSend();
    mUpdateOutstanding = false;
    mStatusRequestOutstanding = false;
    mRebootOutstanding = false;
}

void UpdateDeviceModel::merrivoAdded(MerrivoId id)
{
    QueuedRequestModel::merrivoAdded(id);
    // The silence timer stops, so a speaker that reappears in time is not declared lost;
    // sendNextRequest() is then tried for it.
    mSilenceTimer->stop();
    sendNextRequest();
}

void UpdateDeviceModel::darkTimerExpired()
{
    resetAll();
    // The flags are cleared before the signal, so a receiver may start a new update or reboot at
    // once.
    emit sigUpdateLostMerrivo();
}

MerrivoRequestStatus UpdateDeviceModel::performRequest(MerrivoProxy &proxy, QueuedRequest &request)
{
    switch (request.operation) {
    case GET_REBOOT_TIME_REQUEST:
        return proxy.getRebootTimeRequest(this);
    case SOFTWARE_UPDATE_DEVICE_REQUEST:
        // A fresh update never starts with a synthetic 100 % step of an earlier one.
        mLastStatusText = ValuesNames::IDLE;
        mLastPercent = 0;
        return proxy.softwareUpdateDeviceRequest(this);
    case REBOOT_DEVICE_REQUEST:
        return proxy.rebootDeviceRequest(this);
    case REBOOT_DEVICE_COMMAND:
        return proxy.rebootDeviceCommand();
    case GET_UPDATE_STATUS_REQUEST:
        return proxy.getUpdateStatusRequest(this);
    default:
        return REQUEST_SEND_FAILED;
    }
}

QueuedRequestModel::AnswerAction UpdateDeviceModel::answerAction(int, MerrivoResponseStatus status) const
{
    // The operation is ignored, so every request follows one table. Busy and any other unlisted
    // status drop the request with a debug line.
    switch (status) {
    case RESPONSE_BAD:
    case RESPONSE_TIMEOUT:
        return ANSWER_RETRIES;
    case RESPONSE_OK:
    case RESPONSE_UNKNOWN_METHOD:
    case RESPONSE_BAD_ARGUMENT:
        return ANSWER_ENDS_REQUEST;
    default:
        return ANSWER_DROPS_WITH_DEBUG;
    }
}

void UpdateDeviceModel::noConnection()
{
    resetAll();
    // QTimer::start() restarts an active timer, so repeated losses would keep pushing the deadline
    // back; only the first loss starts the count.
    if (!mSilenceTimer->isActive()) {
        mSilenceTimer->start();
    }
}

bool UpdateDeviceModel::completesWhenWritten(int operation) const
{
    return operation == REBOOT_DEVICE_COMMAND;
}

void UpdateDeviceModel::softwareUpdateDeviceResponse(MerrivoResponseStatus status)
{
    if (processMerrivoResponse(SOFTWARE_UPDATE_DEVICE_REQUEST, status) && status == RESPONSE_OK) {
        emit sigUpdateDeviceStarted();
        mUpdateOutstanding = false;
    }
}

void UpdateDeviceModel::getRebootTimeResponse(MerrivoResponseStatus status, uint seconds)
{
    if (!processMerrivoResponse(GET_REBOOT_TIME_REQUEST, status) || status != RESPONSE_OK) {
        return;
    }
    // 0 means the speaker did not say: the default silence stays. Computed wide and bounded, so that no
    // reported time can give a zero, negative or overflowing interval.
    if (seconds > 0) {
        const qint64 interval =
            static_cast<qint64>(seconds) * ModelTimings::UPDATE_SILENCE_PER_REBOOT_SECOND_MS;
        mSilenceTimer->setInterval(
            static_cast<int>(std::min<qint64>(interval, ModelTimings::MAX_UPDATE_SILENCE_MS)));
    }
    // Emitted even for 0 seconds, when the interval stays as it was.
    emit sigRebootTimeUpdate(seconds);
}

void UpdateDeviceModel::rebootDeviceResponse(MerrivoResponseStatus status)
{
    if (!processMerrivoResponse(REBOOT_DEVICE_REQUEST, status)) {
        return;
    }
    // A speaker that does not know Reboot gets the console command instead. The flag is cleared
    // first, or forceRebootDevice()'s own guard would refuse the call.
    if (status == RESPONSE_UNKNOWN_METHOD) {
        mRebootOutstanding = false;
        forceRebootDevice();
    } else if (status == RESPONSE_OK) {
        mRebootOutstanding = false;
        emit sigRebootDeviceStarted();
    }
}

void UpdateDeviceModel::getUpdateStatusResponse(MerrivoResponseStatus status,
                                                MerrivoSoftwareUpdateStatus &reply)
{
    if (!processMerrivoResponse(GET_UPDATE_STATUS_REQUEST, status)) {
        return;
    }
    // A negative percentage counts as none done.
    const uint percent = static_cast<uint>(std::max(0, reply.percent));
    const QString &text = reply.status;
    const bool ok = status == RESPONSE_OK;
    // The synthetic 100 % steps close the step that the previous reply reported.
    const bool loadingUnfinished = mLastStatusText == ValuesNames::LOADING && mLastPercent < 100;
    const bool installingUnfinished = mLastStatusText == ValuesNames::INSTALLING && mLastPercent < 100;
    // Stored before it is announced, so that a receiver reading the failure reason sees this reply. Only a
    // real answer replaces the last status: a time-out keeps the failure reason and the percent.
    if (ok) {
        mLastStatusText = text;
        mLastPercent = percent;
    }
    // A request put back for a retry is still outstanding.
    if (!isPending(GET_UPDATE_STATUS_REQUEST)) {
        mStatusRequestOutstanding = false;
    }
    // A known status text counts only when the answer was ok. A failure text is the exception: it
    // reaches the failure branch whatever the status.
    if (ok && text == ValuesNames::IDLE) {
        emit sigUpdateStatus(IDLE, percent);
    } else if (ok && text == ValuesNames::CHECKING) {
        emit sigUpdateStatus(CHECKING, percent);
    } else if (ok && text == ValuesNames::NOUPDATE) {
        emit sigUpdateStatus(NOUPDATE, percent);
    } else if (ok && text == ValuesNames::LOADING) {
        emit sigUpdateStatus(LOADING, percent);
    } else if (ok && text == ValuesNames::INSTALLING) {
        // Example: the previous reply was LOADING at 60 and this one is INSTALLING at 10, so
        // LOADING 100 is emitted, then INSTALLING 10.
        if (loadingUnfinished) {
            emit sigUpdateStatus(LOADING, 100);
        }
        emit sigUpdateStatus(INSTALLING, percent);
    } else if (ok && text == ValuesNames::UPDATED) {
        if (installingUnfinished) {
            emit sigUpdateStatus(INSTALLING, 100);
        }
        emit sigUpdateStatus(UPDATED, percent);
    } else if (failureCode(text) != UPDATE_FAILURE_CODE_NONE) {
        emit sigUpdateStatus(UPDATEFAILED, percent);
    } else {
        // Unknown texts, and non-ok answers without a failure text, emit nothing.
        qDebug().noquote() << "UpdateDeviceModel::"
                           << "getUpdateStatusResponse"
                           << " called with UNKNOWN update status (" << '"' + text + '"' << ")"
                           << " or bad return status " << static_cast<int>(status);
    }
}
