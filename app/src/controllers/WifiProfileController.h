#ifndef WIFIPROFILECONTROLLER_H
#define WIFIPROFILECONTROLLER_H

#include "WifiProfileModelController.h"

// Sends a Wi-Fi profile for the manual entry screen under a fail-safe, and stores IP settings for the
// advanced configuration screen (without one).
class WifiProfileController : public WifiProfileModelController
{
    Q_OBJECT

public:
    explicit WifiProfileController(QObject *parent = nullptr);

    void setWifiProfileModel(QSharedPointer<WifiProfileModel> model);
    void addWifiProfile(MerrivoWifiProfile &profile);
    void saveNetworkConfiguration(MerrivoNetworkConfiguration &config);

public slots:
    void addWifiProfileComplete(QString &ssid);
    void saveNetConfigComplete();
    // The profile model did not commit the profile it was sending.
    void addWifiProfileFailed();

signals:
    void sigAddWifiProfileComplete(QString &ssid);
    void sigSaveNetComfigComplete();
    // The speaker refused the settings of the profile being sent (not a lost contact).
    void sigWifiProfileRefused();

protected:
    const char *failSafeLine() const override;
};

#endif // WIFIPROFILECONTROLLER_H
