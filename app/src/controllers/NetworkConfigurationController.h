#ifndef NETWORKCONFIGURATIONCONTROLLER_H
#define NETWORKCONFIGURATIONCONTROLLER_H

#include "WifiProfileModelController.h"

// Fetches the speaker's IP settings for the advanced configuration screen under a fail-safe.
class NetworkConfigurationController : public WifiProfileModelController
{
    Q_OBJECT

public:
    explicit NetworkConfigurationController(QObject *parent = nullptr);

    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    void getNetworkConfiguration();

public slots:
    void getNetConfigComplete(MerrivoNetworkConfiguration &netConfig);

signals:
    void sigGetNetConfigComplete(MerrivoNetworkConfiguration &netConfig);

protected:
    const char *failSafeLine() const override;
};

#endif // NETWORKCONFIGURATIONCONTROLLER_H
