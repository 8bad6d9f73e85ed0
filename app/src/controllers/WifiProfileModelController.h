#ifndef WIFIPROFILEMODELCONTROLLER_H
#define WIFIPROFILEMODELCONTROLLER_H

#include "WifiProfileModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// What the two fail-safe fronts of the shared Wi-Fi profile model have in common: the model, the
// single-shot fail-safe, and the reset and report on its expiry.
class WifiProfileModelController : public QObject
{
    Q_OBJECT

public:
    // Stops the fail-safe and empties the shared model's queue, whoever filled it.
    void resetController();

public slots:
    void failSafeTimeout();

signals:
    void sigFailSafeTimerExpired();

protected:
    explicit WifiProfileModelController(QObject *parent = nullptr);

    // Keeps the model, no longer listening to the one it replaces.
    void storeModel(QSharedPointer<WifiProfileModel> model);
    // The error line written when the fail-safe expires.
    virtual const char *failSafeLine() const = 0;

    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QTimer *mFailSafeTimer;
};

#endif // WIFIPROFILEMODELCONTROLLER_H
