#ifndef NETWORKSCREENDATA_H
#define NETWORKSCREENDATA_H

#include "ScriptedScreenModels.h"

#include <QSharedPointer>

class AdvancedConfigurationWidget;
class ManualNetworkSetupWidget;
class NetworkSetupScreenManager;
class NetworkSetupWidget;
class QLineEdit;
class ScreenshotStage;

// A speaker with a few networks and its IP settings behind the network screens, for their pictures. Each
// screen is put into the stage's frame, entered as the screen machine enters it, and shown with the
// speaker's data; the caller deletes it before this object goes.
class NetworkScreenData : public ScriptedScreenModels
{
public:
    NetworkScreenData();
    ~NetworkScreenData() override;

    NetworkSetupWidget *showNetworkSelection(ScreenshotStage &stage);
    ManualNetworkSetupWidget *showManualEntry(ScreenshotStage &stage);
    AdvancedConfigurationWidget *showAdvancedSettings(ScreenshotStage &stage, bool dhcp);

    // Types into a field as the user does.
    static void type(QLineEdit *field, const QString &text);

private:
    QSharedPointer<NetworkSetupScreenManager> mManager;
};

#endif // NETWORKSCREENDATA_H
