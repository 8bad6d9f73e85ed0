/*
 * Runs the goodbye as a one-way state machine, BYE_IDLE to BYE_WANTED to BYE_IN_FLIGHT to
 * BYE_DONE, with the bye timer bounding the wait. sendBye puts the active proxy into shutdown mode
 * and sends the request at once. Proxies added later also call tryAskingMerrivo when they are
 * ready in shutdown mode, which does nothing unless the state is still BYE_WANTED. Every exit goes
 * through allDone, which stops the timer and emits byeDone: a reply, the timer, a change of active
 * speaker or a missing manager.
 */
#include "ByeModel.h"

#include "ILogger.h"
#include "LoggerFactory.h"
#include "MerrivoProxy.h"
#include "ModelTimings.h"
#include "NamedTimer.h"

#include <QDebug>

ByeModel::ByeModel(QObject *parent)
    : TilsoModel(parent),
      mByeTimer(new NamedTimer(this, ModelTimings::BYE_TIMER_NAME, ModelTimings::BYE_WAIT_MS, true))
{
    connect(mByeTimer, &QTimer::timeout, this, &ByeModel::byeTimerTicked);
}

ByeModel::ByeState ByeModel::getByeState() const
{
    return mState;
}

void ByeModel::sendBye()
{
    // Without a manager nothing can be sent, so the goodbye ends at once and the application may
    // quit.
    if (!haveMerrivoManager("sendBye")) {
        qDebug() << "ByeModel::sendBye has no MerrivoManager!";
        allDone();
        return;
    }
    // A second call, made while the goodbye is running or after it has ended, is ignored.
    if (mState != BYE_IDLE) {
        return;
    }
    QSharedPointer<MerrivoProxy> proxy = getMerrivoManager()->getActiveMerrivo();
    if (proxy) {
        proxy->goToShutdownMode();
    }
    mState = BYE_WANTED;
    tryAskingMerrivo();
}

void ByeModel::tryAskingMerrivo()
{
    if (mState != BYE_WANTED) {
        return;
    }
    // The state moves before the send, so a later readyInShutdownMode signal cannot send Bye
    // twice.
    mState = BYE_IN_FLIGHT;
    if (!haveMerrivoManager("tryAskingMerrivo")) {
        qDebug() << "ByeModel::tryAskingMerrivo has no MerrivoManager!";
        allDone();
        return;
    }
    QSharedPointer<MerrivoProxy> proxy = getMerrivoManager()->getActiveMerrivo();
    if (proxy) {
        // Whatever the proxy answers, the wait below ends the goodbye.
        proxy->sendByeRequest(this);
    }
    restartByeTimer();
}

void ByeModel::byeResponse(MerrivoResponseStatus status)
{
    if (mState != BYE_IN_FLIGHT) {
        return;
    }
    if (status == RESPONSE_TIMEOUT) {
        OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(
            "ByeModel::byeResponse. Tilso shutting down.");
    }
    allDone();
}

void ByeModel::restartByeTimer()
{
    mByeTimer->start();
}

void ByeModel::byeTimerTicked()
{
    if (mState == BYE_DONE) {
        return;
    }
    qDebug() << "Tilso shutting down even though Merrivo has not acknowledged the bye message.";
    OrvexCommon::LoggerFactory::Instance()->CreateLogger()->LogInfo(
        "ByeModel::byeTimerTicked. Merrivo didn't respond to Bye message. Shutting down anyway.");
    allDone();
}

void ByeModel::newActiveMerrivo()
{
    if (mState == BYE_WANTED || mState == BYE_IN_FLIGHT) {
        allDone();
    }
}

void ByeModel::merrivoAdded(MerrivoId id)
{
    if (haveMerrivoManager("merrivoAdded")) {
        QSharedPointer<MerrivoProxy> proxy = getMerrivoManager()->getMerrivo(id);
        if (proxy) {
            connect(proxy.data(), &MerrivoProxy::readyInShutdownMode, this, &ByeModel::tryAskingMerrivo);
        }
    }
    TilsoModel::merrivoAdded(id);
}

void ByeModel::allDone()
{
    mByeTimer->stop();
    mState = BYE_DONE;
    emit byeDone();
}
