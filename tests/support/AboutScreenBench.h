#ifndef ABOUTSCREENBENCH_H
#define ABOUTSCREENBENCH_H

#include "AboutScreenManager.h"
#include "ScriptedSpeaker.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include <memory>

// The ten models that the system information dialog reads, over the scripted speaker, with the screen
// manager that reads them, wired as the application wires them.
class AboutScreenBench
{
public:
    AboutScreenBench();
    ~AboutScreenBench();
    AboutScreenBench(const AboutScreenBench &) = delete;
    AboutScreenBench &operator=(const AboutScreenBench &) = delete;

    // Answers every method call with the elements the table gives for its method ("<val>Method-value</val>"
    // when the method is not in it) until the speaker is idle.
    void answerAll(const QHash<QString, QString> &elements);
    // Plugs a speaker in whose status says joined to Wi-Fi (or not), and answers what the models ask:
    // the network list with the given networks, the joined network's name with "Home", and the rest as
    // the extra table says.
    void connectSpeaker(bool joined, const QString &networks, const QHash<QString, QString> &extra = {});

    std::unique_ptr<ScriptedSpeaker> speaker;
    QSharedPointer<DeviceNameModel> deviceName;
    QSharedPointer<ProductIdModel> productId;
    QSharedPointer<SerialNumberModel> serialNumber;
    QSharedPointer<MacAddressModel> macAddress;
    QSharedPointer<SoftwareVersionModel> softwareVersion;
    QSharedPointer<MerrivoStatusModel> status;
    QSharedPointer<SsidListModel> ssidList;
    QSharedPointer<SsidModel> ssid;
    QSharedPointer<IpAddressModel> ip;
    QSharedPointer<RssiModel> rssi;
    QSharedPointer<AboutScreenManager> manager;
};

#endif // ABOUTSCREENBENCH_H
