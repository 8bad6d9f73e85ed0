#ifndef WIFIPROFILECONTROLLER_H
#define WIFIPROFILECONTROLLER_H

#include "WifiProfileModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Sends a Wi-Fi profile for the manual entry screen under a fail-safe, and stores IP settings for the
// advanced configuration screen (without one).
class WifiProfileController : public QObject
{
    Q_OBJECT

public:
    static constexpr int FAIL_SAFE_MS = 60000;

    explicit WifiProfileController(QObject *parent = nullptr);

    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    void addWifiProfile(MerrivoWifiProfile &profile);
    void saveNetworkConfiguration(MerrivoNetworkConfiguration &config);
    void resetController();

public slots:
    void addWifiProfileComplete(QString &ssid);
    void saveNetConfigComplete();
    void failSafeTimeout();

signals:
    void sigAddWifiProfileComplete(QString &ssid);
    void sigSaveNetComfigComplete();
    void sigFailSafeTimerExpired();

private:
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QTimer *mFailSafeTimer;
};

#endif // WIFIPROFILECONTROLLER_H
