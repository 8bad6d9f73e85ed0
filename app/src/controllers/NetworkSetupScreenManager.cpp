/*
 * Sits between the network selection screen and the three shared models. It tells the screen when
 * the name and the network list are ready, and it runs Connect in order: a rename if the name
 * changed, then the profile send. mState orders these steps. A rename waits for its
 * acknowledgement, and a profile added meanwhile stays flagged until setDeviceNameComplete sends
 * it. setModels has to supply all three models first; until then each request returns at once. One
 * set fail-safe covers the rename and the send. The get fail-safe checks that the name is known
 * and that the list is still being fetched.
 */
#include "NetworkSetupScreenManager.h"

#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

NetworkSetupScreenManager::NetworkSetupScreenManager(QObject *parent)
    : QObject(parent), mRecheckTimer(new NamedTimer(this, ModelTimings::RECHECK_TIMER_NAME,
                                                    ModelTimings::NETWORK_SETUP_RECHECK_MS, true)),
      mGetFailSafeTimer(new NamedTimer(this, ModelTimings::GET_FAIL_SAFE_TIMER_NAME,
                                       ModelTimings::NETWORK_SETUP_FAIL_SAFE_MS, true)),
      mSetFailSafeTimer(new NamedTimer(this, ModelTimings::SET_FAIL_SAFE_TIMER_NAME,
                                       ModelTimings::NETWORK_SETUP_FAIL_SAFE_MS, true))
{
    // Runs after the member initializer list has built all three timers, which initialize stops.
    initialize();
    connect(mRecheckTimer, &QTimer::timeout, this, &NetworkSetupScreenManager::nagUntilHaveSsidList);
    connect(mGetFailSafeTimer, &QTimer::timeout, this, &NetworkSetupScreenManager::failSafeTimeOutForGet);
    connect(mSetFailSafeTimer, &QTimer::timeout, this, &NetworkSetupScreenManager::failSafeTimeOutForSet);
}

void NetworkSetupScreenManager::setModels(QSharedPointer<DeviceNameModel> deviceNameModel,
                                          QSharedPointer<SsidListModel> ssidListModel,
                                          QSharedPointer<WifiProfileModel> wifiProfileModel)
{
    mDeviceNameModel = deviceNameModel;
    mSsidListModel = ssidListModel;
    mWifiProfileModel = wifiProfileModel;
    // Every model is required. With a partial set the pointers are kept, but nothing is connected
    // and the recheck timer is not started.
    if (!areModelsSet()) {
        return;
    }
    connect(mDeviceNameModel.data(), &DeviceNameModel::sigGetDeviceNameComplete, this,
            &NetworkSetupScreenManager::getDeviceNameComplete);
    connect(mDeviceNameModel.data(), &DeviceNameModel::sigSetDeviceNameComplete, this,
            &NetworkSetupScreenManager::setDeviceNameComplete);
    connect(mSsidListModel.data(), &SsidListModel::sigSsidListChanged, this,
            &NetworkSetupScreenManager::newMerrivoData);
    // nagUntilHaveSsidList keeps rearming this timer until the list is ready.
    mRecheckTimer->start();
    connect(mWifiProfileModel.data(), &WifiProfileModel::sigWifiProfileAdded, this,
            &NetworkSetupScreenManager::setWifiProfileComplete);
    connect(mWifiProfileModel.data(), &WifiProfileModel::sigWifiProfileSetParametersFailed, this,
            &NetworkSetupScreenManager::setWifiProfileFailed);
}

QString &NetworkSetupScreenManager::getDeviceName()
{
    if (!areModelsSet()) {
        return mDeviceName;
    }
    // A name the model already holds may come back inside this call. With the flag set,
    // getDeviceNameComplete stores it without emitting sigNewInformation, because the caller gets
    // the name through the returned reference. That reference stays empty until a name is known.
    mInsideNameRequest = true;
    mDeviceNameModel->getDeviceName();
    mInsideNameRequest = false;
    // Armed only after the call, so that a name delivered inside the call never finds the
    // fail-safe running.
    armGetFailSafe();
    return mDeviceName;
}

QList<MerrivoAccessPointInfo> NetworkSetupScreenManager::getSsidList()
{
    if (!areModelsSet()) {
        return QList<MerrivoAccessPointInfo>();
    }
    armGetFailSafe();
    QList<MerrivoAccessPointInfo> list;
    mSsidListModel->getSsidList(list);
    return list;
}

void NetworkSetupScreenManager::armGetFailSafe()
{
    // A running fail-safe keeps its deadline. The fetch count is recorded only on arming, so
    // failSafeTimeOutForGet can tell whether the list was fetched again since then.
    if (!mGetFailSafeTimer->isActive()) {
        mGetFailSafeTimer->start();
        mFetchCountAtArming = mSsidListModel->getNTimesListFetched();
    }
}

bool NetworkSetupScreenManager::isSsidListReady()
{
    if (!areModelsSet()) {
        return false;
    }
    // The list is ready when it holds at least one network or has been fetched twice. Fetched
    // twice and still empty counts as ready, while fetched once and empty does not.
    return mSsidListModel->getNSsidsInList() > 0 || mSsidListModel->getNTimesListFetched() > 1;
}

bool NetworkSetupScreenManager::isFetchedDataReady()
{
    return mNameKnown && isSsidListReady();
}

void NetworkSetupScreenManager::widgetActivated()
{
    if (areModelsSet()) {
        mSsidListModel->restartGetSsidListPoll();
    }
}

void NetworkSetupScreenManager::widgetDeactivated()
{
    if (!areModelsSet()) {
        return;
    }
    mSsidListModel->stopGetSsidListPoll();
    mGetFailSafeTimer->stop();
    mSetFailSafeTimer->stop();
}

void NetworkSetupScreenManager::setDeviceName(QString &name)
{
    if (!areModelsSet()) {
        return;
    }
    // An unchanged name is acknowledged at once, without a request and without a fail-safe.
    if (name == mDeviceName) {
        emit sigSetNameAck();
        return;
    }
    // No acknowledgement is sent here: the screen gets nothing back for a rename during a profile
    // send.
    if (mState == WAITING_FOR_SET_WIFI_PROF_ACK) {
        qDebug() << "NetworkSetupScreenManager::setDeviceName called when waiting for Wifi Profile Ack.";
        return;
    }
    mSetFailSafeTimer->start();
    // The state is set before the model call, so a completion delivered inside the call finds
    // WAITING_FOR_SET_NAME_ACK.
    mState = WAITING_FOR_SET_NAME_ACK;
    mDeviceNameModel->setDeviceName(name);
}

void NetworkSetupScreenManager::saveWifiProfileAndSendToMerrivo(MerrivoWifiProfile &profile)
{
    if (!areModelsSet()) {
        return;
    }
    mWifiProfileModel->addWifiProfile(profile);
    mWaitingToTellMerrivoToSendWifiProfile = true;
    // If idle, the profile is sent now. During a rename it stays flagged, and
    // setDeviceNameComplete sends it after the acknowledgement.
    sendWifiProfileIfOk();
}

void NetworkSetupScreenManager::sendWifiProfileIfOk()
{
    if (!areModelsSet() || !mWaitingToTellMerrivoToSendWifiProfile || mState != IDLE) {
        return;
    }
    mSsidListModel->stopGetSsidListPoll();
    // After a rename, the set fail-safe started for it is still running and keeps its time, so the
    // rename and the send share one deadline.
    if (!mSetFailSafeTimer->isActive()) {
        mSetFailSafeTimer->start();
    }
    // The state and the flag change before the send, so an acknowledgement delivered inside the
    // call finds them already updated.
    mState = WAITING_FOR_SET_WIFI_PROF_ACK;
    mWaitingToTellMerrivoToSendWifiProfile = false;
    mWifiProfileModel->sendSettingsToMerrivo();
}

void NetworkSetupScreenManager::newActiveMerrivo()
{
    if (!areModelsSet()) {
        return;
    }
    // Forgets the name and stops both fail-safes. The screen is then asked to fetch afresh.
    initialize();
    emit sigNewInformation();
}

void NetworkSetupScreenManager::getDeviceNameComplete(QString &deviceName)
{
    // A repeated report of the known name changes nothing and raises no signal.
    if (mNameKnown && deviceName == mDeviceName) {
        return;
    }
    mDeviceName = deviceName;
    mNameKnown = true;
    if (!mInsideNameRequest) {
        emit sigNewInformation();
    }
}

void NetworkSetupScreenManager::setDeviceNameComplete()
{
    // Only logged: the state returns to IDLE either way.
    if (mState != WAITING_FOR_SET_NAME_ACK) {
        qDebug() << "NetworkSetupScreenManager::setDeviceNameComplete called but not in state "
                    "WAITING_FOR_SET_NAME_ACK.";
    }
    mState = IDLE;
    // The flagged profile is sent before sigSetNameAck, so the screen sees the send already under
    // way. getDeviceName then reads the new name back under the get fail-safe.
    sendWifiProfileIfOk();
    emit sigSetNameAck();
    getDeviceName();
}

void NetworkSetupScreenManager::setWifiProfileComplete()
{
    if (mState != WAITING_FOR_SET_WIFI_PROF_ACK) {
        qDebug() << "NetworkSetupScreenManager::ackSetWifiProfile called but not in state "
                    "WAITING_FOR_SET_WIFI_PROF_ACK.";
    }
    if (mWaitingToTellMerrivoToSendWifiProfile) {
        qDebug() << "NetworkSetupScreenManager::ackSetWifiProfile called but "
                    "mWaitingToTellMerrivoToSendWifiProfile == true. That doesn't make sense.";
        // Cleared so that a stale flag cannot cause a second send later.
        mWaitingToTellMerrivoToSendWifiProfile = false;
    }
    mSetFailSafeTimer->stop();
    mState = IDLE;
    emit sigWifiProfileAndNetworkConfigurationAck();
}

void NetworkSetupScreenManager::setWifiProfileFailed()
{
    if (mState != WAITING_FOR_SET_WIFI_PROF_ACK) {
        return; // another user's profile
    }
    // The speaker refused the settings: the attempt is over, and no lost contact is to be reported.
    mSetFailSafeTimer->stop();
    mState = IDLE;
    mWaitingToTellMerrivoToSendWifiProfile = false;
    emit sigWifiProfileRefused();
}

void NetworkSetupScreenManager::newMerrivoData()
{
    emit sigNewInformation();
}

void NetworkSetupScreenManager::nagUntilHaveSsidList()
{
    if (isSsidListReady()) {
        mRecheckTimer->stop();
        emit sigNewInformation();
    } else {
        mRecheckTimer->start();
    }
}

void NetworkSetupScreenManager::failSafeTimeOutForGet()
{
    if (!areModelsSet()) {
        return;
    }
    // Reports lost contact when the name is still unknown or the fetch count has not moved since
    // arming. Otherwise it rearms. For example: armed at count 3 with the name known, it finds 5
    // and rearms at 5; if the count is still 5 next time, it reports. Only initialize and
    // widgetDeactivated stop this timer.
    if (!mNameKnown || mSsidListModel->getNTimesListFetched() == mFetchCountAtArming) {
        emit sigFailSafeTimeout();
        return;
    }
    mGetFailSafeTimer->start();
    mFetchCountAtArming = mSsidListModel->getNTimesListFetched();
}

void NetworkSetupScreenManager::failSafeTimeOutForSet()
{
    // The attempt is over: the next Connect starts afresh, and a late acknowledgement is not acted on.
    // Of the shared name model only the rename is dropped: a read that another user waits for stays.
    const bool renaming = mState == WAITING_FOR_SET_NAME_ACK;
    mState = IDLE;
    mWaitingToTellMerrivoToSendWifiProfile = false;
    if (areModelsSet()) {
        mWifiProfileModel->resetSend();
        if (renaming) {
            mDeviceNameModel->dropSetDeviceName();
        }
    }
    emit sigFailSafeTimeout();
}

void NetworkSetupScreenManager::initialize()
{
    // The recheck timer is left running.
    mState = IDLE;
    mDeviceName.clear();
    mInsideNameRequest = false;
    mNameKnown = false;
    mGetFailSafeTimer->stop();
    mSetFailSafeTimer->stop();
    mWaitingToTellMerrivoToSendWifiProfile = false;
}

bool NetworkSetupScreenManager::areModelsSet()
{
    return mDeviceNameModel && mSsidListModel && mWifiProfileModel;
}

NetworkSetupScreenManager::State NetworkSetupScreenManager::getState() const
{
    return mState;
}
