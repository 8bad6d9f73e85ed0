#ifndef DEVICENAMECONTROLLER_H
#define DEVICENAMECONTROLLER_H

#include "DeviceNameModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Front of the shared device name model for a screen that must not hang when the speaker stops
// answering: each get or set is guarded by a single-shot fail-safe, whose expiry resets the model and is
// reported. The fail-safe stops once each kind of request asked for has completed, whichever user of
// the shared model caused the completion; every completion is relayed.
class DeviceNameController : public QObject
{
    Q_OBJECT

public:
    explicit DeviceNameController(QObject *parent = nullptr);

    void setDeviceNameModel(QSharedPointer<DeviceNameModel> model);
    void getDeviceName();
    void setDeviceName(QString &name);
    // Stops waiting for the rename asked for (the speaker it went to has gone, and the model dropped it
    // with that speaker); a read asked for stays guarded.
    void stopAwaitingSet();
    void resetController();

signals:
    void sigGetDeviceNameComplete(QString &name);
    void sigSetDeviceNameComplete();
    void sigFailSafeTimerExpired();

public slots:
    void getDeviceNameComplete(QString &name);
    void setDeviceNameComplete();

private slots:
    void failSafeTimeout();

private:
    void stopFailSafeWhenAnswered();

    QSharedPointer<DeviceNameModel> mDeviceNameModel;
    QTimer *mFailSafeTimer;
    bool mAwaitingGet = false;
    bool mAwaitingSet = false;
};

#endif // DEVICENAMECONTROLLER_H
