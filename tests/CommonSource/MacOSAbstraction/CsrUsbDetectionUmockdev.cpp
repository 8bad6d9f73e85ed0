// umockdev's headers come before Qt's, whose keywords clash with GLib's.
#include <umockdev.h>

#include "FakeUsbHandle.h"
#include "LogCapture.h"
#include "MacCsrDevice.h"
#include "MacCsrUsbInterfaceThread.h"
#include "TestWaits.h"

#include <QMutex>
#include <QtTest>

#include <memory>

using namespace OrvexCommon;

namespace {

// Sysfs path of the root hub that initTestCase adds; the remove uevent below goes to a child
// folder of it, USB_ROOT + "/1-2".
const char *const USB_ROOT = "/sys/devices/pci0000:00/0000:00:14.0/usb1";

// A USB device below the root hub; without a node there is no device file to open.
QByteArray usbDevice(const char *port, const char *node, const char *productId)
{
    // Builds a umockdev text record. P gives the path below the root hub, E lines give udev
    // properties and A lines give sysfs attributes. Every record gets vendor fffe, and the closing
    // blank line ends it.
    QByteArray text = QByteArray("P: /devices/pci0000:00/0000:00:14.0/usb1/") + port + '\n';
    if (node != nullptr) {
        // With a node, DEVNAME names a file below /dev, e.g. "bus/usb/001/002" gives
        // /dev/bus/usb/001/002. The path the opener sees only ends with that, so the tests compare
        // suffixes.
        text += QByteArray("N: ") + node + "\nE: DEVNAME=/dev/" + node + '\n';
    }
    text +=
        "E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=fffe\nA: idProduct=" + QByteArray(productId) +
        "\nA: product=Speaker\n\n";
    return text;
}

} // namespace

class CsrUsbDetectionUmockdev : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void detectsPresentAndPluggedDevices();
    void emptyProductListRegistersNothing();

private:
    // Adding a device also sends its "add" uevent.
    bool addDevice(const QByteArray &description);

    // Created in initTestCase and released in cleanupTestCase. It stays null when the class is
    // skipped, which is why cleanup checks it.
    UMockdevTestbed *m_testbed = nullptr;
};

void CsrUsbDetectionUmockdev::initTestCase()
{
    // The testbed only redirects sysfs and /dev access when the preload library is loaded, so
    // without it the whole class is skipped.
    if (!qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("libumockdev-preload"))) {
        QSKIP("needs umockdev-wrapper");
    }
    // Registers ICsrDevice * with Qt's meta-type system before any test connects to the signals
    // that carry it.
    qRegisterMetaType<ICsrDevice *>();
    m_testbed = umockdev_testbed_new();
    QVERIFY(m_testbed);
    // The root hub goes in first so the devices made by usbDevice have a parent at the path their
    // P lines name.
    QVERIFY(addDevice("P: /devices/pci0000:00/0000:00:14.0/usb1\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\n"
                      "A: idVendor=1d6b\nA: idProduct=0002\n"));
}

void CsrUsbDetectionUmockdev::cleanupTestCase()
{
    if (m_testbed != nullptr) {
        g_object_unref(m_testbed);
    }
}

bool CsrUsbDetectionUmockdev::addDevice(const QByteArray &description)
{
    GError *error = nullptr;
    // On failure the GError holds the reason. It is logged and freed here, and the caller turns
    // false into a failed QVERIFY.
    if (!umockdev_testbed_add_from_string(m_testbed, description.constData(), &error)) {
        qWarning() << error->message;
        g_error_free(error);
        return false;
    }
    return true;
}

void CsrUsbDetectionUmockdev::detectsPresentAndPluggedDevices()
{
    // Added before detection starts, so it must be found when detection starts rather than through
    // an add uevent.
    QVERIFY(addDevice(usbDevice("1-2", "bus/usb/001/002", "0001")));

    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->interfaces = FakeUsbDeviceState::CsrInterfaces(true);
    auto opener = std::make_unique<FakeUsbHandleOpener>(state);
    // Raw view kept because ownership of the opener moves into the detection object below; it
    // stays usable while detection lives.
    FakeUsbHandleOpener *openerView = opener.get();

    QMutex mutex;
    QList<ICsrDevice *> connected;
    QList<ICsrDevice *> disconnected;
    LogCapture log;
    MacCsrUsbInterfaceThread detection;
    detection.SetHandleOpener(std::move(opener));
    // Direct connections run the lambdas on the detection thread, so the lists are guarded by the
    // mutex and read only under a lock or through count.
    connect(
        &detection, &MacCsrUsbInterfaceThread::DeviceConnected, this,
        [&](ICsrDevice *device) {
            QMutexLocker locker(&mutex);
            connected.append(device);
        },
        Qt::DirectConnection);
    connect(
        &detection, &MacCsrUsbInterfaceThread::DeviceDisconnected, this,
        [&](ICsrDevice *device) {
            QMutexLocker locker(&mutex);
            disconnected.append(device);
        },
        Qt::DirectConnection);
    const auto count = [&](const QList<ICsrDevice *> &list) {
        QMutexLocker locker(&mutex);
        return list.size();
    };

    // Present when the detection starts.
    detection.RegisterDeviceDetection(0xfffe, {0x0001, 0x0003});
    // RegisterDeviceDetection starts the thread for vendor fffe with products 0001 and 0003. The
    // present 1-2 device matches and is opened.
    QTRY_COMPARE_WITH_TIMEOUT(count(connected), 1, TestWaits::EVENT_MS);
    QVERIFY(openerView->openedNodes().first().endsWith(QStringLiteral("/dev/bus/usb/001/002")));

    // Plugged in later: another product id, a device of an unregistered id and one without a node,
    // then a matching one, whose arrival shows that the others were handled.
    QVERIFY(addDevice(usbDevice("1-4", "bus/usb/001/004", "0002")));
    QVERIFY(addDevice(usbDevice("1-5", nullptr, "0003")));
    QVERIFY(addDevice(usbDevice("1-3", "bus/usb/001/003", "0003")));
    // Only 1-3 opens: 0002 isn't registered and 1-5 has no node. Waiting for the second connection
    // shows the two before it were passed over, and two opened nodes confirm neither reached the
    // opener.
    QTRY_COMPARE_WITH_TIMEOUT(count(connected), 2, TestWaits::EVENT_MS);
    QCOMPARE(openerView->openedNodes().size(), 2);
    QVERIFY(openerView->openedNodes().last().endsWith(QStringLiteral("/dev/bus/usb/001/003")));
    {
        QMutexLocker locker(&mutex);
        QCOMPARE(connected.at(1)->GetPid(), ushort(0x0003));
        // Interface 0 is the HCI control interface that CsrInterfaces(true) supplies.
        QCOMPARE(connected.at(1)->GetHciControlInterface(), uchar(0));
        QVERIFY(connected.at(1)->IsOpen());
    }

    // Removal closes the device and announces the same object.
    umockdev_testbed_uevent(m_testbed, (QByteArray(USB_ROOT) + "/1-2").constData(), "remove");
    QTRY_COMPARE_WITH_TIMEOUT(count(disconnected), 1, TestWaits::EVENT_MS);
    // Stop ends the thread but leaves the still-attached 1-3 device open, as the check below
    // shows.
    detection.Stop();
    QCOMPARE(disconnected.first(), connected.first());
    QVERIFY(!connected.first()->IsOpen());
    QVERIFY(connected.at(1)->IsOpen());

    // Log lines give the product as two hex digits. The node-less device is announced and then
    // fails with the plug-in error, before 1-3 repeats the full added sequence.
    const QStringList added = {QStringLiteral("Info: DeviceAdded - fffe/01"),
                               QStringLiteral("Info: Opened DFU interface"),
                               QStringLiteral("Info: Opened HCI interface")};
    const QStringList expected =
        added + QStringList{QStringLiteral("Info: DeviceAdded - fffe/03"),
                            QStringLiteral("Error: Unable to create plug in interface"),
                            QStringLiteral("Info: DeviceAdded - fffe/03"), added.at(1), added.at(2)};
    QVERIFY2(log.entries() == expected, qPrintable(log.entries().join(QLatin1Char(0x0a))));

    // The receivers own the announced devices.
    qDeleteAll(connected);
}

void CsrUsbDetectionUmockdev::emptyProductListRegistersNothing()
{
    auto state = QSharedPointer<FakeUsbDeviceState>::create();
    state->interfaces = FakeUsbDeviceState::CsrInterfaces(false);
    auto opener = std::make_unique<FakeUsbHandleOpener>(state);
    FakeUsbHandleOpener *openerView = opener.get();
    MacCsrUsbInterfaceThread detection;
    detection.SetHandleOpener(std::move(opener));
    detection.RegisterDeviceDetection(0xfffe, {});
    QTRY_VERIFY_WITH_TIMEOUT(detection.isRunning(), TestWaits::EVENT_MS);
    QVERIFY(addDevice(usbDevice("1-6", "bus/usb/001/006", "0001")));
    detection.Stop();
    QVERIFY(openerView->openedNodes().isEmpty());
}

QTEST_GUILESS_MAIN(CsrUsbDetectionUmockdev)
#include "CsrUsbDetectionUmockdev.moc"
