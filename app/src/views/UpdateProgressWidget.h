#ifndef UPDATEPROGRESSWIDGET_H
#define UPDATEPROGRESSWIDGET_H

#include "DeviceNameModel.h"
#include "DialogPage.h"
#include "MerrivoStatusModel.h"
#include "SerialNumberModel.h"
#include "UpdateDeviceController.h"
#include "UpdateDeviceModel.h"
#include "UpdateStatusPoller.h"

#include <QFrame>
#include <QSharedPointer>
#include <QString>

#include <memory>

class DeviceNameController;
class QMovie;
class QTimer;

namespace Ui {
class UpdateProgressWidget;
}

// The dialog page that runs the speaker's software update and shows its phase: checking (an animated
// bar), downloading and installing (a percent bar), each 100 % held on screen for the hold time before
// the next step. Every entry starts a run: the speaker's name is read first, and a name that the speaker
// cannot keep through the update (any character outside 7-bit ASCII) is replaced by the factory name and
// given back when the run ends with done, failed or no update. A run ends with exactly one of
// sigUpdateDone, sigUpdateFailed, sigNoUpdateFound or sigOperationFailed (contact lost).
//
// A name replaced in a run that lost contact stays pending: the next run that finds the factory name on
// the speaker gives the saved name back when it ends. The speaker restarts during its installation, so a
// new active speaker drops at once only a name left pending while the page is closed; one that a run or a
// restore holds is kept for the new speaker only when its serial number, once read, is the one of the
// speaker the name was saved from (a serial number not known on either side never matches), and is
// written to it only then. A run entered while the own name is still being given back waits for that first.
//
// Leaving the page ends its run (a bound hold still runs its step) and gives up an update start the speaker
// has not accepted. An outcome reached while the page is away is kept until the dialog machine can show it.
class UpdateProgressWidget : public DialogPage<QFrame>
{
    Q_OBJECT
public:
    static constexpr int HOLD_MS = 2000;

    explicit UpdateProgressWidget(QWidget *parent);
    ~UpdateProgressWidget() override;

    // The update controller comes first; a model set before it is handed to it when it comes.
    virtual void setUpdateDeviceModel(QSharedPointer<UpdateDeviceModel> model);
    virtual void setMerrivoStatusModel(QSharedPointer<MerrivoStatusModel> model);
    virtual void setDeviceNameModel(QSharedPointer<DeviceNameModel> model);
    // Tells a restart of the speaker whose name was saved from another speaker.
    void setSerialNumberModel(QSharedPointer<SerialNumberModel> model);
    virtual void setUpdateDeviceController(QSharedPointer<UpdateDeviceController> controller);

    const QSharedPointer<UpdateStatusPoller> &updateStatusPoller() const { return mPoller; }

signals:
    void sigNoUpdateFound();
    void sigUpdateDone();
    void sigUpdateFailed();
    void sigUpdateDetected();
    void sigDisableErrorDialogs();
    void sigEnableErrorDialogs();
    void sigOperationFailed();
    // The outcome kept while the page was away, asked for by showKeptOutcome().
    void sigKeptUpdateDone();
    void sigKeptUpdateFailed();
    void sigKeptNoUpdateFound();

public slots:
    virtual void stateEntered();
    virtual void stateExited();
    void startPolling();
    // A heartbeat report that the speaker is updating opens this page, whether or not it is shown.
    void updateStatusChange(MerrivoUpdatingStatus status);
    // Another speaker became the active one: a name saved from the previous one is given to it only when
    // its serial number shows that it is the same speaker.
    void newActiveMerrivo();
    // Emits the signal of the outcome kept while the page was away, if there is one; it stays kept until
    // forgetKeptOutcome(), which the dialog machine calls once a result page shows.
    void showKeptOutcome();
    void forgetKeptOutcome();

protected:
    virtual void startUpdateProcess();
    virtual void goToUpdating();
    virtual void restoreDeviceName();
    virtual void resetNameState();
    void retranslateRunTimeTexts() override;

private slots:
    void onUpdateChecking();
    void onUpdateNoUpdate();
    void onUpdateLoading(uint percent);
    void onUpdateInstalling();
    void onUpdateInstalling(uint percent);
    void onUpdateUpdated();
    void onUpdateUpdateFailed();
    void onOperationFailed();
    void onNotUpdating();
    void onSetDeviceNameComplete();
    void onGetDeviceNameComplete(QString &deviceName);
    void onNewSerialNumber(QString &serialNumber);
    void holdExpired();

private:
    enum NameState
    {
        NAME_IDLE = 0,
        NAME_WAITING_FOR_NAME = 1,
        NAME_WAITING_FOR_FACTORY_NAME_SET = 2,
        NAME_UPDATING_UNDER_FACTORY_NAME = 3,
        NAME_WAITING_FOR_RESTORE = 4
    };
    // The step that runs when the hold ends.
    enum HoldStep
    {
        HOLD_NOTHING,
        HOLD_INSTALLING,
        HOLD_UPDATED
    };
    enum Outcome
    {
        OUTCOME_NONE,
        OUTCOME_DONE,
        OUTCOME_FAILED,
        OUTCOME_NO_UPDATE
    };

    void showPhase(const QString &id);
    void showAnimatedBar();
    void showPercentBar(uint percent);
    void hideBars();
    void hold(HoldStep step);
    void dropHold();
    void stopPolling();
    bool hasPendingName() const;
    // Asks the speaker for its own name back (again); the name controller's fail-safe bounds the wait.
    // While the active speaker is not known to be the one the name was saved from, nothing is sent.
    void sendSavedName();
    void forgetSavedName();
    // The saved name is not the active speaker's: it is forgotten, and a restore under way ends.
    void dropSavedName();
    // The run ends with an outcome, which is kept when the page is away.
    void endRun(Outcome outcome);

    std::unique_ptr<Ui::UpdateProgressWidget> ui;
    QSharedPointer<UpdateDeviceController> mUpdateDeviceController;
    QSharedPointer<UpdateDeviceModel> mUpdateDeviceModel;
    QSharedPointer<MerrivoStatusModel> mMerrivoStatusModel;
    QSharedPointer<UpdateStatusPoller> mPoller;
    DeviceNameController *mDeviceNameController;
    QTimer *mHoldTimer;
    HoldStep mHoldStep = HOLD_NOTHING;
    QMovie *mAnimation = nullptr;
    // The phase on show: checking, downloading or installing.
    QString mPhaseId;
    bool mActive = false;
    // From the entry until the run's outcome or failure, or until the page is left without a bound hold.
    bool mRunning = false;
    // The run starts when the own name of the run before has been given back.
    bool mRunAwaitsRestore = false;
    Outcome mKeptOutcome = OUTCOME_NONE;
    bool mSendingSavedName = false;
    uint mRecordedPercent = 0;
    NameState mNameState = NAME_IDLE;
    QString mSavedName;
    bool mNameReplaced = false;
    QSharedPointer<SerialNumberModel> mSerialNumberModel;
    // The serial number of the speaker the name was saved from (empty while not known).
    QString mOwnerSerialNumber;
    // A new speaker became active since the name was saved, and its serial number is not known yet.
    bool mIdentityPending = false;
};

#endif // UPDATEPROGRESSWIDGET_H
