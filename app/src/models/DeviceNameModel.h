#ifndef DEVICENAMEMODEL_H
#define DEVICENAMEMODEL_H

#include "TilsoModel.h"

#include <QString>

// The speaker's user-visible name, shared by every screen that reads or changes it. A read is answered
// from the cache when it can be, a change to the name the speaker already has is acknowledged at once;
// otherwise one operation, get or set, is pending at a time and is sent and retried until answered.
class DeviceNameModel : public TilsoModel
{
    Q_OBJECT

public:
    explicit DeviceNameModel(QObject *parent = nullptr);

    virtual void getDeviceName();
    virtual void setDeviceName(QString &name);
    virtual void resetCache();
    virtual void resetSend();
    // Drops a wanted or outstanding rename, or one waiting for an outstanding read, and leaves any read
    // in place; a read the rename had taken the place of goes out again.
    virtual void dropSetDeviceName();
    void resetAll() override;

public slots:
    void tryAskingMerrivo() override;
    void newActiveMerrivo() override;
    void getDeviceNameResponse(MerrivoResponseStatus status, QString &name) override;
    void setDeviceNameResponse(MerrivoResponseStatus status) override;

signals:
    void sigGetDeviceNameComplete(QString &name);
    void sigSetDeviceNameComplete();

protected:
    virtual bool canAcceptNewRequest();
    virtual MerrivoRequestStatus askMerrivoGetDeviceName();
    virtual MerrivoRequestStatus askMerrivoSetDeviceName();
    virtual void handleNotOkResponse(MerrivoResponseStatus status, const char *name);

private:
    typedef MerrivoRequestStatus (DeviceNameModel::*PendingRequest)();

    // Sends the set that waited for an outstanding get, once that get has ended.
    void sendDeferredSet(bool deferred, QString name);
    // Asks for the name again for whoever waited for it when a set was given up.
    void sendAwaitedGet(bool awaited);
    void announceName();

    PendingRequest mPendingRequest = nullptr;
    bool mInFlight = false;
    QString mCachedName;
    QString mNameToSet;
    // A set asked for while a get was outstanding; it goes out when the get has ended, or in place of
    // the get when that has to be sent again.
    bool mSetAfterGet = false;
    QString mNameToSetAfterGet;
    // Someone asked for the name and has not had it: also when a set took the place of the get, or
    // the get was asked for while a set was pending. The set's acknowledgement then answers them.
    bool mGetAwaited = false;
};

#endif // DEVICENAMEMODEL_H
