/*
 * Registry of the connected speakers, mapping each id to its proxy. connectionAdded makes a proxy
 * for each connection whose name is not yet registered, gives the connection a weak pointer back
 * and emits merrivoAdded. connectionDeleted removes entries by connection name through
 * deleteMerrivo, which emits merrivoDeleted. Both paths call updateActiveMerrivo before
 * signalling. A lookup of an unknown id returns the shared mock proxy, so getMerrivo never hands
 * back a null proxy.
 */
#include "MerrivoManager.h"

#include <QDebug>

// Static, so ids keep counting across every manager in the run.
MerrivoId MerrivoManager::sNextMerrivoId = 0;

MerrivoManager::MerrivoManager(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<MerrivoId>("MerrivoId");
}

MerrivoManager::~MerrivoManager()
{
    // The mock proxy is a static of MerrivoProxy. It is released here, and a later lookup creates
    // a new one.
    MerrivoProxy::deleteMockMerrivoProxy();
    mMerrivos.clear();
}

bool MerrivoManager::isMerrivoConnectedToPc()
{
    return !mMerrivos.isEmpty();
}

QSharedPointer<MerrivoProxy> MerrivoManager::getMerrivo(MerrivoId id)
{
    const auto found = mMerrivos.constFind(id);
    if (found != mMerrivos.constEnd()) {
        return found.value();
    }
    // NO_MERRIVO_ID is the active id whenever no speaker is present, so only other unknown ids are
    // logged.
    if (id != NO_MERRIVO_ID) {
        qCritical().noquote() << "MerrivoId " + QString::number(id) + " does not exist!";
    }
    return MerrivoProxy::getMockMerrivoProxy();
}

QSharedPointer<MerrivoProxy> MerrivoManager::getActiveMerrivo()
{
    return getMerrivo(mActiveMerrivoId);
}

MerrivoId MerrivoManager::getActiveMerrivoId()
{
    return mActiveMerrivoId;
}

QList<QSharedPointer<MerrivoProxy>> MerrivoManager::getMerrivos()
{
    // QMap yields the proxies in ascending id order.
    return mMerrivos.values();
}

QStringList MerrivoManager::getConnectionNames()
{
    QStringList names;
    for (const auto &proxy : qAsConst(mMerrivos)) {
        if (proxy && proxy->getMerrivoConnection()) {
            names.append(proxy->getMerrivoConnection()->getConnectionName());
        }
    }
    return names;
}

void MerrivoManager::connectionAdded(QSharedPointer<MerrivoConnection> connection)
{
    if (connection.isNull()) {
        qCritical() << "MerrivoManager::connectionAdded passed a null MerrivoConnection!";
        return;
    }
    const QString name = connection->getConnectionName();
    // A connection whose name is already registered is ignored: no proxy, no new id and no signal.
    if (getConnectionNames().contains(name)) {
        qWarning() << "MerrivoManager::"
                   << "connectionAdded"
                   << "New connection is not new!";
        return;
    }
    // Post-increment: the first connection gets id 0 and the next one 1.
    const MerrivoId id = sNextMerrivoId++;
    QSharedPointer<MerrivoProxy> proxy(new MerrivoProxy(id, connection));
    mMerrivos.insert(id, proxy);
    // The map holds the proxy, and the connection keeps only a weak reference to it.
    connection->setMerrivoProxy(proxy.toWeakRef());
    // This runs before the signal, so listeners to merrivoAdded already see the new active id.
    updateActiveMerrivo();
    emit merrivoAdded(id);
}

void MerrivoManager::connectionDeleted(const QString &name)
{
    // The keys are copied first because deleteMerrivo removes entries during the loop. Entries
    // with a null proxy or a null connection are dropped whatever the name.
    const QList<MerrivoId> ids = mMerrivos.keys();
    for (const MerrivoId id : ids) {
        const QSharedPointer<MerrivoProxy> proxy = mMerrivos.value(id);
        if (proxy.isNull()) {
            qCritical() << "Null MerrivoProxy in MerrivoManager's merrivos!";
            deleteMerrivo(id);
        } else if (proxy->getMerrivoConnection().isNull()) {
            qCritical() << "MerrivoManager::connectionDeleted MerrivoProxy has null connection!";
            deleteMerrivo(id);
        } else if (proxy->getMerrivoConnection()->getConnectionName() == name) {
            deleteMerrivo(id);
        }
    }
}

void MerrivoManager::deleteMerrivo(MerrivoId merrivoId)
{
    // An unknown id is ignored and no signal is sent.
    if (!mMerrivos.contains(merrivoId)) {
        return;
    }
    mMerrivos.remove(merrivoId);
    updateActiveMerrivo();
    emit merrivoDeleted(merrivoId);
}

void MerrivoManager::setProxyTimeout(uint timeout)
{
    for (const auto &proxy : qAsConst(mMerrivos)) {
        if (proxy) {
            // Converts seconds to milliseconds, so 30 becomes 30000.
            proxy->updateProxyTimeout(timeout * 1000);
        }
    }
}

void MerrivoManager::updateActiveMerrivo()
{
    const MerrivoId previous = mActiveMerrivoId;
    // Example with speakers 0 and 1 and active id 0. Removing 0 leaves one entry, so 1 becomes
    // active and sigNewActiveMerrivo fires. Adding a speaker while 0 is active gives two entries,
    // so the active id stays 0 and no signal fires. Removing the last entry sets the id to -2.
    if (mMerrivos.size() == 1) {
        mActiveMerrivoId = mMerrivos.firstKey();
    } else if (mMerrivos.isEmpty()) {
        mActiveMerrivoId = NO_MERRIVO_ID;
    }
    if (mActiveMerrivoId != previous) {
        emit sigNewActiveMerrivo();
    }
}
