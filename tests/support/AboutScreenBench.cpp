/*
 * Builds the about screen's models over one scripted speaker and answers the method calls they
 * send. The constructor links the Wi-Fi-dependent models to the status model, gives every model
 * the speaker's manager and hands all ten to the screen manager. connectSpeaker plugs the speaker
 * in and answers through answerAll.
 */
#include "AboutScreenBench.h"

#include "ModelWiring.h"

AboutScreenBench::AboutScreenBench()
    : speaker(new ScriptedSpeaker), deviceName(new DeviceNameModel), productId(new ProductIdModel),
      serialNumber(new SerialNumberModel), macAddress(new MacAddressModel),
      softwareVersion(new SoftwareVersionModel), status(new MerrivoStatusModel), ssidList(new SsidListModel),
      ssid(new SsidModel(status)), ip(new IpAddressModel(status)), rssi(new RssiModel(status)),
      manager(new AboutScreenManager)
{
    wireWifiDependentModels(status.data(), ssid.data(), rssi.data(), ip.data());
    const QList<TilsoModel *> models{
        deviceName.data(), productId.data(), serialNumber.data(), macAddress.data(), softwareVersion.data(),
        status.data(),     ssidList.data(),  ssid.data(),         ip.data(),         rssi.data()};
    for (TilsoModel *model : models) {
        model->setMerrivoManager(speaker->manager());
    }
    manager->setModels(deviceName, productId, serialNumber, macAddress, softwareVersion, status, ssidList,
                       ssid, ip, rssi);
}

// Resets in reverse order of construction, with the manager, which holds the models, first.
// speaker is not reset here; as the first-declared member it is destroyed last.
AboutScreenBench::~AboutScreenBench()
{
    manager.reset();
    rssi.reset();
    ip.reset();
    ssid.reset();
    ssidList.reset();
    status.reset();
    softwareVersion.reset();
    macAddress.reset();
    serialNumber.reset();
    productId.reset();
    deviceName.reset();
}

void AboutScreenBench::answerAll(const QHash<QString, QString> &elements)
{
    // The loop runs until takeSent comes back empty, so calls sent after an earlier answer are
    // answered too; lastMethod names the call being answered.
    for (QStringList sent = speaker->takeSent(); !sent.isEmpty(); sent = speaker->takeSent()) {
        const QString method = speaker->lastMethod();
        // Example: with GetSSID absent from the table, the answer is <val>GetSSID-value</val>.
        speaker->answerElements(elements.value(method, QStringLiteral("<val>%1-value</val>").arg(method)));
    }
}

void AboutScreenBench::connectSpeaker(bool joined, const QString &networks,
                                      const QHash<QString, QString> &extra)
{
    speaker->plugIn();
    speaker->enterMethodMode();
    // arg(joined) writes the bool as a number, 1 when joined and 0 when not.
    QHash<QString, QString> elements{
        {QStringLiteral("GetStatus"),
         QStringLiteral("<batt>ok</batt><updating>0</updating><wificonn>%1</wificonn>").arg(joined)},
        {QStringLiteral("GetAPs"), networks},
        {QStringLiteral("GetSSID"), QStringLiteral("<val>Home</val>")}};
    // Extra entries are inserted after the defaults, so an extra GetStatus, GetAPs or GetSSID
    // replaces the default.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        elements.insert(it.key(), it.value());
    }
    answerAll(elements);
}
