/*
 * Scripts a speaker's replies and puts the network selection, manual entry and advanced
 * configuration screens on the stage over them. The constructor sets every reply, hands the
 * scripted models to one NetworkSetupScreenManager and plugs the speaker in. Each show method
 * builds a parentless screen, gives it its models, passes it through shown(), calls stateEntered()
 * and then answerAll(), so the data the entered screen asked for arrives before the screen is
 * returned. The swoosh widget that shown() hands to ScreenBuilder stays set until the destructor
 * clears it.
 */
#include "NetworkScreenData.h"

#include "AdvancedConfigurationWidget.h"
#include "ManualNetworkSetupWidget.h"
#include "NetworkSetupScreenManager.h"
#include "NetworkSetupWidget.h"
#include "ScreenBuilder.h"
#include "ScreenshotStage.h"
#include "SwooshWidget.h"
#include "WifiProfileModel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>

namespace {
// The screens are built here while a catalogue is installed; a language change fills in the texts that
// only a change sets (the caps-lock hint), as it does in the application.
template <typename Screen> Screen *shown(ScreenshotStage &stage, Screen *screen)
{
    ScreenBuilder::setSwooshWidgetForTesting(stage.swoosh());
    QObject::connect(screen, &Screen::updateScreenTitle, stage.swoosh(), &SwooshWidget::setTitle);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(screen, &change);
    stage.showScreen(screen);
    return screen;
}
} // namespace

NetworkScreenData::NetworkScreenData() : mManager(new NetworkSetupScreenManager)
{
    setReply(QStringLiteral("GetDevName"), QStringLiteral("Living Room"));
    // The scenes pick "Old router" and "Cafe guests" from this list by their text, so renaming
    // them here breaks those lookups.
    setReply(QStringLiteral("GetAPs"),
             network(QStringLiteral("Home"), QStringLiteral("wpa2aes"), 92) +
                 network(QStringLiteral("Garden office"), QStringLiteral("wpaaes"), 64) +
                 network(QStringLiteral("Cafe guests"), QStringLiteral("none"), 41) +
                 network(QStringLiteral("Old router"), QStringLiteral("wep"), 30) +
                 network(QStringLiteral("Neighbour with a very long network name 5G"),
                         QStringLiteral("wpa2tkip"), 12));
    setReply(QStringLiteral("GetDHCP"), QStringLiteral("ON"));
    setReply(QStringLiteral("GetIPAddr"), QStringLiteral("192.168.1.40"));
    setReply(QStringLiteral("GetIPMask"), QStringLiteral("255.255.255.0"));
    setReply(QStringLiteral("GetGateway"), QStringLiteral("192.168.1.1"));
    setReply(QStringLiteral("GetDNS1"), QStringLiteral("192.168.1.1"));
    setReply(QStringLiteral("GetDNS2"), QString());
    setReply(QStringLiteral("GetProxy"), QString());
    setReply(QStringLiteral("GetProxyPort"), QStringLiteral("0"));
    mManager->setModels(nameModel(), ssidListModel(), profileModel());
    plugIn();
}

NetworkScreenData::~NetworkScreenData()
{
    ScreenBuilder::setSwooshWidgetForTesting(nullptr);
}

NetworkSetupWidget *NetworkScreenData::showNetworkSelection(ScreenshotStage &stage)
{
    auto *screen = shown(stage, new NetworkSetupWidget(nullptr));
    screen->setNetworkSetupScreenManager(mManager);
    screen->stateEntered();
    answerAll();
    return screen;
}

ManualNetworkSetupWidget *NetworkScreenData::showManualEntry(ScreenshotStage &stage)
{
    auto *screen = new ManualNetworkSetupWidget(nullptr);
    screen->setDeviceNameModel(nameModel());
    screen->setWifiProfileModel(profileModel());
    shown(stage, screen)->stateEntered();
    answerAll();
    return screen;
}

AdvancedConfigurationWidget *NetworkScreenData::showAdvancedSettings(ScreenshotStage &stage, bool dhcp)
{
    // True yields ON and false yields OFF; the reply has to be in place before the screen is
    // entered.
    setReply(QStringLiteral("GetDHCP"), dhcp ? QStringLiteral("ON") : QStringLiteral("OFF"));
    profileModel()->clearNetworkConfiguration(); // fetched again, with this setting
    auto *screen = new AdvancedConfigurationWidget(nullptr);
    screen->setWifiProfileModel(profileModel());
    shown(stage, screen)->stateEntered();
    answerAll();
    return screen;
}

void NetworkScreenData::type(QLineEdit *field, const QString &text)
{
    // Focus comes first, as a click into the field would give it; keyClicks then sends one press
    // and release per character, inserting at the cursor or replacing a selection.
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(field, text);
}
