/*
 * Implements the model base. setMerrivoManager() routes the registry's merrivoAdded() and
 * sigNewActiveMerrivo() to this object; each added speaker's ready() then calls
 * tryAskingMerrivo(), and a new active speaker triggers resetAll(). Both of those hooks are empty
 * here for subclasses to fill, and logNotOkResponse() holds the shared retry-or-give-up rule.
 */
#include "TilsoModel.h"

#include "MerrivoProxy.h"

#include <QDebug>

const TilsoModel::NotOkTexts TilsoModel::STANDARD_NOT_OK_TEXTS = {
    " received bad method or bad argument response. Will not retry. MerrivoResponseStatus =",
    " received an unknown status code. Will not retry. MerrivoResponseStatus ="};

TilsoModel::TilsoModel(QObject *parent) : QObject(parent) {}

TilsoModel::~TilsoModel() = default;

void TilsoModel::setMerrivoManager(MerrivoManager *manager)
{
    // Connections to the previous registry are cut first, so a replaced registry no longer drives
    // this model; a null manager leaves the model unconnected.
    if (mMerrivoManager) {
        disconnect(mMerrivoManager, nullptr, this, nullptr);
    }
    mMerrivoManager = manager;
    if (!mMerrivoManager) {
        return;
    }
    connect(mMerrivoManager, &MerrivoManager::merrivoAdded, this, &TilsoModel::merrivoAdded);
    connect(mMerrivoManager, &MerrivoManager::sigNewActiveMerrivo, this, &TilsoModel::newActiveMerrivo);
}

MerrivoManager *TilsoModel::getMerrivoManager() const
{
    return mMerrivoManager;
}

void TilsoModel::resetAll() {}

void TilsoModel::merrivoAdded(MerrivoId id)
{
    if (!haveMerrivoManager("merrivoAdded")) {
        return;
    }
    QSharedPointer<MerrivoProxy> proxy = mMerrivoManager->getMerrivo(id);
    // An id that the registry cannot resolve is skipped without a warning.
    if (proxy) {
        connect(proxy.data(), &MerrivoProxy::ready, this, &TilsoModel::tryAskingMerrivo);
    }
}

void TilsoModel::newActiveMerrivo()
{
    resetAll();
}

void TilsoModel::tryAskingMerrivo() {}

bool TilsoModel::haveMerrivoManager(const char *caller)
{
    if (mMerrivoManager) {
        return true;
    }
    qWarning() << caller << " called but merrivoManager is null!";
    return false;
}

bool TilsoModel::logNotOkResponse(MerrivoResponseStatus status, const char *name, const NotOkTexts &texts)
{
    const int code = static_cast<int>(status);
    // Example: RESPONSE_TIMEOUT logs at debug level and returns true, while RESPONSE_BAD_ARGUMENT
    // logs the caller's give-up text and returns false.
    switch (status) {
    case RESPONSE_BAD:
    case RESPONSE_TIMEOUT:
        qDebug() << name << "Timeout or bad response. Trying again. MerrivoResponseStatus =" << code << "\n";
        return true;
    case RESPONSE_UNKNOWN_METHOD:
    case RESPONSE_BAD_ARGUMENT:
        qWarning() << name << texts.badMethodOrArgument << code << "\n";
        return false;
    default:
        qWarning() << name << texts.unknownStatus << code << "\n";
        return false;
    }
}
