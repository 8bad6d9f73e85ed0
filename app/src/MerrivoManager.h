#ifndef MERRIVOMANAGER_H
#define MERRIVOMANAGER_H

#include "DefaultMerrivoResponseHandler.h"
#include "MerrivoConnection.h"
#include "MerrivoId.h"
#include "MerrivoProxy.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

// The registry of the speakers connected now: one proxy per open connection under a never-reused id, and
// the choice of the active speaker (the only one; none gives -2; with several it stays as it was).
class MerrivoManager : public QObject, public DefaultMerrivoResponseHandler
{
    Q_OBJECT
public:
    explicit MerrivoManager(QObject *parent = nullptr);
    ~MerrivoManager() override;

    virtual bool isMerrivoConnectedToPc();
    virtual QSharedPointer<MerrivoProxy> getMerrivo(MerrivoId id);
    virtual QSharedPointer<MerrivoProxy> getActiveMerrivo();
    virtual MerrivoId getActiveMerrivoId();
    virtual QList<QSharedPointer<MerrivoProxy>> getMerrivos();
    virtual QStringList getConnectionNames();
    virtual void connectionAdded(QSharedPointer<MerrivoConnection> connection);
    virtual void connectionDeleted(const QString &name);

public slots:
    virtual void deleteMerrivo(MerrivoId merrivoId);
    virtual void setProxyTimeout(uint timeout);

signals:
    void merrivoAdded(MerrivoId merrivoId);
    void merrivoDeleted(MerrivoId merrivoId);
    void sigNewActiveMerrivo();
    void sigDisableMerrivoSoftwareUpdateFromTilso(bool disable);

protected:
    virtual void updateActiveMerrivo();

    static MerrivoId sNextMerrivoId;

private:
    MerrivoId mActiveMerrivoId = NO_MERRIVO_ID;
    QMap<MerrivoId, QSharedPointer<MerrivoProxy>> mMerrivos;
};

#endif // MERRIVOMANAGER_H
