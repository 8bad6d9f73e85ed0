#ifndef NETWORKCONFIGURATIONCONTROLLER_H
#define NETWORKCONFIGURATIONCONTROLLER_H

#include "WifiProfileModel.h"

#include <QObject>
#include <QSharedPointer>

class QTimer;

// Fetches the speaker's IP settings for the advanced configuration screen under a fail-safe.
class NetworkConfigurationController : public QObject
{
    Q_OBJECT

public:
    static constexpr int FAIL_SAFE_MS = 60000;

    explicit NetworkConfigurationController(QObject *parent = nullptr);

    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    void getNetworkConfiguration();
    void resetController();

public slots:
    void getNetConfigComplete(MerrivoNetworkConfiguration &netConfig);
    void failSafeTimeout();

signals:
    void sigGetNetConfigComplete(MerrivoNetworkConfiguration &netConfig);
    void sigFailSafeTimerExpired();

private:
    QSharedPointer<WifiProfileModel> mWifiProfileModel;
    QTimer *mFailSafeTimer;
};

#endif // NETWORKCONFIGURATIONCONTROLLER_H
