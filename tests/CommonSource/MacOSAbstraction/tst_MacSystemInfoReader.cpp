/*
 * Tests MacSystemInfoReader against a fake procfs, sysfs and os-release tree built in a temporary
 * folder, with HostConfiguration pointing the reader's roots at it. initTestCase writes the whole
 * tree once. The quick read takes kernel version, memory, processor and PCI data, while the full
 * read adds the distribution name, processor description, USB drivers and the nested USB device
 * tree. Tests needing other procfs contents point the root at their own folder and restore the
 * shared one afterwards. The last test reads the real machine before restoring the procfs and
 * sysfs roots, and cleanupTestCase resets the configuration. The static parsing helpers are
 * checked directly with table data.
 */
#include "HostConfiguration.h"
#include "LogCapture.h"
#include "MacSystemInfoReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace OrvexCommon;

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    // Creates parent folders first. QVERIFY here only ends this helper; the calling test carries
    // on.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A USB device folder with the attributes given (name=value), values written as sysfs does.
void writeUsbDevice(const QString &folder, const QList<QPair<QString, QByteArray>> &attributes)
{
    QDir().mkpath(folder);
    for (const auto &attribute : attributes) {
        // Each attribute is one file with a trailing newline, e.g. speed holds "480\n".
        writeFile(folder + QLatin1Char('/') + attribute.first, attribute.second + '\n');
    }
}

// A device descriptor with the given bcdUSB.
QByteArray deviceDescriptor(ushort bcdUsb)
{
    // Eighteen bytes, the length of a USB device descriptor; resize drops the hex text's
    // nineteenth byte.
    QByteArray descriptor = QByteArray::fromHex("12010000090000400000000000000000000001");
    descriptor.resize(18);
    // bcdUSB sits at offsets 2 and 3, low byte first: 0x0110 stores 0x10 then 0x01.
    descriptor[2] = char(bcdUsb & 0xff);
    descriptor[3] = char(bcdUsb >> 8);
    return descriptor;
}

} // namespace

class tst_MacSystemInfoReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void quickReadFromFakeTree();
    void fullReadWalksTheUsbTree();
    void memory_data();
    void memory();
    void osVersion_data();
    void osVersion();
    void processorDetails_data();
    void processorDetails();
    void bcdToString_data();
    void bcdToString();
    void bundlePath();
    void realMachineSmoke();

private:
    QString proc(const QString &relative) const
    {
        return m_tree.filePath(QStringLiteral("proc/") + relative);
    }
    QString sys(const QString &relative) const { return m_tree.filePath(QStringLiteral("sys/") + relative); }

    // Holds the fake tree for the whole class; HostConfiguration points the reader at its proc,
    // sys and etc/os-release.
    QTemporaryDir m_tree;
    MacSystemInfoReader m_reader;
};

void tst_MacSystemInfoReader::initTestCase()
{
    QVERIFY(m_tree.isValid());
    HostConfiguration::SetProcfsRoot(m_tree.filePath(QStringLiteral("proc")));
    HostConfiguration::SetSysfsRoot(m_tree.filePath(QStringLiteral("sys")));
    HostConfiguration::SetOsReleaseFile(m_tree.filePath(QStringLiteral("etc/os-release")));

    writeFile(proc(QStringLiteral("meminfo")), "MemTotal:       16777216 kB\nMemFree:         1048576 kB\n"
                                               "MemAvailable:    6291456 kB\nBuffers:          123456 kB\n");
    // Kernel release string; the quick read keeps its three numbers, 6.1.0.
    writeFile(proc(QStringLiteral("sys/kernel/osrelease")), "6.1.0-18-amd64\n");
    // "model name" comes before "model" and must not be taken for it; the second processor is ignored.
    writeFile(proc(QStringLiteral("cpuinfo")),
              "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\n"
              "model name\t: Intel(R) Core(TM) i7 CPU\nmodel\t\t: 42\n"
              "stepping\t: 7\ncpu MHz\t\t: 2400.000\n\n"
              "processor\t: 1\ncpu family\t: 9\nmodel\t\t: 99\nstepping\t: 1\n\n");
    writeFile(m_tree.filePath(QStringLiteral("etc/os-release")),
              "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");

    // PCI devices come out in folder name order, so 02.0 comes before 1f.0 although written after
    // it. The 03:00.0 device has no device file.
    writeUsbDevice(sys(QStringLiteral("bus/pci/devices/0000:00:1f.0")),
                   {{"vendor", "0x8086"}, {"device", "0x1e55"}});
    writeUsbDevice(sys(QStringLiteral("bus/pci/devices/0000:00:02.0")),
                   {{"vendor", "0x8086"}, {"device", "0x0166"}});
    writeUsbDevice(sys(QStringLiteral("bus/pci/devices/0000:03:00.0")), {{"vendor", "0x10ec"}});

    const QString root = sys(QStringLiteral("bus/usb/devices/usb1"));
    writeUsbDevice(root, {{"idVendor", "1d6b"},
                          {"idProduct", "0002"},
                          {"bDeviceClass", "09"},
                          {"speed", "480"},
                          {"bcdDevice", "0601"},
                          {"product", "xHCI Host Controller"}});
    // Root hub descriptor with bcdUSB 0x0200, which becomes revision 2.00.
    writeFile(root + QStringLiteral("/descriptors"), deviceDescriptor(0x0200));
    writeUsbDevice(root + QStringLiteral("/1-0:1.0"),
                   {{"bInterfaceNumber", "00"}, {"bInterfaceClass", "09"}});
    // Class 0: the class of the first interface counts; no product name.
    writeUsbDevice(root + QStringLiteral("/1-1"), {{"idVendor", "046d"},
                                                   {"idProduct", "c077"},
                                                   {"bDeviceClass", "00"},
                                                   {"speed", "1.5"},
                                                   {"bcdDevice", "7200"}});
    writeFile(root + QStringLiteral("/1-1/descriptors"), deviceDescriptor(0x0110));
    // Interface 01 is written before interface 00, yet the expected class, 3, is that of interface
    // 00.
    writeUsbDevice(root + QStringLiteral("/1-1/1-1:1.1"),
                   {{"bInterfaceNumber", "01"}, {"bInterfaceClass", "08"}});
    writeUsbDevice(root + QStringLiteral("/1-1/1-1:1.0"),
                   {{"bInterfaceNumber", "00"}, {"bInterfaceClass", "03"}});
    // Class 239 without a name and without descriptors; one nested device below it.
    writeUsbDevice(root + QStringLiteral("/1-2"), {{"idVendor", "fffe"},
                                                   {"idProduct", "0001"},
                                                   {"bDeviceClass", "ef"},
                                                   {"speed", "12"},
                                                   {"bcdDevice", "0100"}});
    writeUsbDevice(root + QStringLiteral("/1-2/1-2.1"),
                   {{"idProduct", "1234"}, {"bDeviceClass", "08"}, {"speed", "5000"}, {"product", "Nested"}});
    // A folder below a device without ids is no device.
    writeUsbDevice(root + QStringLiteral("/power"), {{"control", "auto"}});
    // A root hub whose ids cannot be read is left out.
    writeUsbDevice(sys(QStringLiteral("bus/usb/devices/usb2")), {{"speed", "5000"}});

    // Two driver folders; only usbhid has a module version file.
    writeUsbDevice(sys(QStringLiteral("bus/usb/drivers/usbhid")), {});
    writeUsbDevice(sys(QStringLiteral("module/usbhid")), {{"version", "1.0"}});
    writeUsbDevice(sys(QStringLiteral("bus/usb/drivers/cdc_acm")), {});
}

void tst_MacSystemInfoReader::cleanupTestCase()
{
    HostConfiguration::Reset();
}

void tst_MacSystemInfoReader::quickReadFromFakeTree()
{
    const SystemInfo info = m_reader.GetSystemInfoQuickly();
    // Memory figures are the kB values divided by 1024: 16777216 gives 16384 and 6291456 gives
    // 6144.
    QCOMPARE(info.GetOSVersion(), QStringLiteral("6.1.0"));
    QCOMPARE(info.GetTotalPhysicalMemory(), 16384L);
    QCOMPARE(info.GetAvailablePhysicalMemory(), 6144L);
    // Taken from the first processor block only, reading model rather than model name. The leading
    // space belongs to the format.
    QCOMPARE(info.GetProcessorDetails(), QStringLiteral(" Family 6 Model 42 Stepping 7"));
    // The quick read leaves the description empty; the full read fills it.
    QVERIFY(info.GetProcessorDescription().isEmpty());

    const QList<PciDevice> pci = info.GetPciDevices();
    QCOMPARE(pci.size(), 3);
    QCOMPARE(pci.at(0).GetVid(), ushort(0x8086));
    QCOMPARE(pci.at(0).GetPid(), ushort(0x0166));
    QCOMPARE(pci.at(1).GetPid(), ushort(0x1e55));
    QCOMPARE(pci.at(2).GetVid(), ushort(0x10ec));
    // No device file gives product id 0.
    QCOMPARE(pci.at(2).GetPid(), ushort(0));
    for (const PciDevice &device : pci) {
        QCOMPARE(device.GetDeviceName(), QStringLiteral("Unknown Device"));
    }
    // The quick read does not walk the USB tree.
    QVERIFY(info.GetUsbDevices().isEmpty());
}

void tst_MacSystemInfoReader::fullReadWalksTheUsbTree()
{
    const SystemInfo info = m_reader.GetSystemInfo();
    // The full read takes PRETTY_NAME instead of the kernel version.
    QCOMPARE(info.GetOSVersion(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // model name and cpu MHz, joined by a space.
    QCOMPARE(info.GetProcessorDescription(), QStringLiteral("Intel(R) Core(TM) i7 CPU 2400.000"));
    QCOMPARE(info.GetProcessorDetails(), QStringLiteral(" Family 6 Model 42 Stepping 7"));
    QCOMPARE(info.GetTotalPhysicalMemory(), 16384L);
    QCOMPARE(info.GetPciDevices().size(), 3);
    QCOMPARE(info.GetUsbDrivers().size(), 2);
    // Drivers come in folder name order, cdc_acm before usbhid; usbhid's version comes from
    // module/usbhid/version.
    QCOMPARE(info.GetUsbDrivers().at(0).GetFileName(), QStringLiteral("cdc_acm"));
    QCOMPARE(info.GetUsbDrivers().at(1).GetVersion(), QStringLiteral("1.0"));

    // usb2 has no ids, and the power and interface folders are not devices, which leaves one root
    // hub with two children.
    QCOMPARE(info.GetUsbDevices().size(), 1);
    const UsbDevice &hub = info.GetUsbDevices().at(0);
    QCOMPARE(hub.GetDeviceName(), QStringLiteral("xHCI Host Controller"));
    QCOMPARE(hub.GetVid(), ushort(0x1d6b));
    QCOMPARE(hub.GetUsbClass(), short(9));
    QCOMPARE(hub.GetSpeed(), UsbDevice::HIGH_SPEED);
    // bcdDevice 0601 gives version 6.01, and bcdUSB 0x0200 from descriptors gives revision 2.00.
    QCOMPARE(hub.GetVersion(), QStringLiteral("6.01"));
    QCOMPARE(hub.GetRevision(), QStringLiteral("2.00"));
    QCOMPARE(hub.GetChildDevices().size(), 2);

    const UsbDevice &hid = hub.GetChildDevices().at(0);
    // Device class 0 takes the class of interface 00, which is 3. Without a product file, that
    // class gets the name USB HID Device.
    QCOMPARE(hid.GetUsbClass(), short(3));
    QCOMPARE(hid.GetDeviceName(), QStringLiteral("USB HID Device"));
    // Speeds map from the text in Mbit/s: 1.5 is low, 12 full and 480 high, while 5000 on the
    // nested device gives UNKNOWN_SPEED.
    QCOMPARE(hid.GetSpeed(), UsbDevice::LOW_SPEED);
    QCOMPARE(hid.GetRevision(), QStringLiteral("1.10"));
    QCOMPARE(hid.GetVersion(), QStringLiteral("72.00"));
    QVERIFY(hid.GetChildDevices().isEmpty());

    const UsbDevice &misc = hub.GetChildDevices().at(1);
    QCOMPARE(misc.GetUsbClass(), short(239));
    QCOMPARE(misc.GetDeviceName(), QStringLiteral("USB Device"));
    QCOMPARE(misc.GetSpeed(), UsbDevice::FULL_SPEED);
    // Without a descriptors file the revision stays empty, and class 239 without a product gets
    // the generic USB Device.
    QVERIFY(misc.GetRevision().isEmpty());
    QCOMPARE(misc.GetVid(), ushort(0xfffe));
    QCOMPARE(misc.GetVersion(), QStringLiteral("1.00"));
    QCOMPARE(misc.GetChildDevices().size(), 1);

    const UsbDevice &nested = misc.GetChildDevices().at(0);
    QCOMPARE(nested.GetDeviceName(), QStringLiteral("Nested"));
    // The missing idVendor reads as 0, and the device is still listed.
    QCOMPARE(nested.GetVid(), ushort(0));
    QCOMPARE(nested.GetPid(), ushort(0x1234));
    QCOMPARE(nested.GetSpeed(), UsbDevice::UNKNOWN_SPEED);
}

void tst_MacSystemInfoReader::memory_data()
{
    QTest::addColumn<QByteArray>("meminfo");
    QTest::addColumn<bool>("present");
    QTest::addColumn<long>("total");
    QTest::addColumn<long>("available");

    // Both figures are -1 when meminfo is absent; only available is -1 when MemAvailable is
    // missing.
    QTest::newRow("unreadable") << QByteArray() << false << -1L << -1L;
    // 67108864 kB exceeds 32 bits when counted in bytes; divided by 1024 it gives 65536.
    QTest::newRow("beyond 32 bits") << QByteArray("MemTotal: 67108864 kB\nMemAvailable: 6291456 kB\n") << true
                                    << 65536L << 6144L;
    QTest::newRow("no available figure") << QByteArray("MemTotal: 4194304 kB\n") << true << 4096L << -1L;
}

void tst_MacSystemInfoReader::memory()
{
    QFETCH(QByteArray, meminfo);
    QFETCH(bool, present);
    QFETCH(long, total);
    QFETCH(long, available);
    QTemporaryDir procfs;
    if (present) {
        writeFile(procfs.filePath(QStringLiteral("meminfo")), meminfo);
    }
    HostConfiguration::SetProcfsRoot(procfs.path());
    const SystemInfo info = m_reader.GetSystemInfoQuickly();
    // The shared procfs root is restored before the comparisons, so a failing row can't leave
    // later tests on the temporary one.
    HostConfiguration::SetProcfsRoot(m_tree.filePath(QStringLiteral("proc")));
    QCOMPARE(info.GetTotalPhysicalMemory(), total);
    QCOMPARE(info.GetAvailablePhysicalMemory(), available);
}

void tst_MacSystemInfoReader::osVersion_data()
{
    QTest::addColumn<QByteArray>("release");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("version");

    QTest::newRow("distribution kernel") << QByteArray("6.1.0-18-amd64\n") << true << QStringLiteral("6.1.0");
    QTest::newRow("plain") << QByteArray("5.15.133") << true << QStringLiteral("5.15.133");
    // Three dot-separated numbers are needed: 6.1, and text without numbers, give an empty version
    // and the error line below.
    QTest::newRow("two numbers") << QByteArray("6.1\n") << true << QString();
    QTest::newRow("garbage") << QByteArray("linux\n") << true << QString();
    QTest::newRow("missing") << QByteArray() << false << QString();
}

void tst_MacSystemInfoReader::osVersion()
{
    QFETCH(QByteArray, release);
    QFETCH(bool, present);
    QFETCH(QString, version);
    QTemporaryDir procfs;
    if (present) {
        writeFile(procfs.filePath(QStringLiteral("sys/kernel/osrelease")), release);
    }
    HostConfiguration::SetProcfsRoot(procfs.path());
    SystemInfo info;
    {
        LogCapture log;
        // Each read that yields no version logs the same single error line.
        info = m_reader.GetSystemInfoQuickly();
        const QStringList expected =
            version.isEmpty()
                ? QStringList{QStringLiteral("Error: Unable to get Mac OS Version from Gestalt!")}
                : QStringList();
        QCOMPARE(log.entries(), expected);
    }
    HostConfiguration::SetProcfsRoot(m_tree.filePath(QStringLiteral("proc")));
    QCOMPARE(info.GetOSVersion(), version);
}

void tst_MacSystemInfoReader::processorDetails_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("details");

    // Keys are appended in the order they appear, here Model before Family, each as a space, the
    // key, a space and the value.
    QTest::newRow("in the order printed")
        << QByteArray("machdep.cpu.model: 42\nmachdep.cpu.family: 6\nmachdep.cpu.stepping: 7\n")
        << QStringLiteral(" Model 42 Family 6 Stepping 7");
    QTest::newRow("unknown line ignored")
        << QByteArray("machdep.cpu.family: 6\nmachdep.cpu.brand: x\n") << QStringLiteral(" Family 6");
    // A last line without a newline isn't parsed, so model 42 is missing.
    QTest::newRow("unterminated last line ignored")
        << QByteArray("machdep.cpu.family: 6\nmachdep.cpu.model: 42") << QStringLiteral(" Family 6");
    QTest::newRow("white space simplified")
        << QByteArray("  machdep.cpu.family:   6  \n") << QStringLiteral(" Family 6");
    // The overlong family line is not taken, while the model line after it still is.
    QTest::newRow("the head of a long line is ignored")
        << QByteArray("machdep.cpu.family: ") + QByteArray(1100, '1') + "\nmachdep.cpu.model: 2\n"
        << QStringLiteral(" Model 2");
}

void tst_MacSystemInfoReader::processorDetails()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, details);
    QCOMPARE(MacSystemInfoReader::ParseProcessorDetails(output, QString()), details);
}

void tst_MacSystemInfoReader::bcdToString_data()
{
    QTest::addColumn<int>("bcd");
    QTest::addColumn<QString>("text");
    // The high byte prints without a leading zero and the low byte as two hex digits: 0x0001 gives
    // 0.01 and 0x0A0B gives a.0b.
    QTest::newRow("2.00") << 0x0200 << QStringLiteral("2.00");
    QTest::newRow("1.10") << 0x0110 << QStringLiteral("1.10");
    QTest::newRow("12.34") << 0x1234 << QStringLiteral("12.34");
    QTest::newRow("0.01") << 0x0001 << QStringLiteral("0.01");
    QTest::newRow("a.0b") << 0x0A0B << QStringLiteral("a.0b");
}

void tst_MacSystemInfoReader::bcdToString()
{
    QFETCH(int, bcd);
    QFETCH(QString, text);
    QCOMPARE(MacSystemInfoReader::BcdToString(ushort(bcd)), text);
}

void tst_MacSystemInfoReader::bundlePath()
{
    // Three levels above the executable's folder, as for /Applications/Setup.app/Contents/MacOS.
    const QString expected =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../.."));
    // When three levels up reaches the filesystem root, the bundle path is empty.
    QCOMPARE(m_reader.GetBundlePath(), expected == QLatin1String("/") ? QString() : expected);
}

void tst_MacSystemInfoReader::realMachineSmoke()
{
    // Reads the real machine through the default roots, then restores the fake procfs and sysfs
    // roots.
    HostConfiguration::Reset();
    const SystemInfo info = m_reader.GetSystemInfoQuickly();
    HostConfiguration::SetProcfsRoot(m_tree.filePath(QStringLiteral("proc")));
    HostConfiguration::SetSysfsRoot(m_tree.filePath(QStringLiteral("sys")));
    // Only shape and bounds are checked, since the values differ per machine: an x.y.z version and
    // 0 <= available <= total.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(info.GetOSVersion()).hasMatch(),
             qPrintable(info.GetOSVersion()));
    QVERIFY(info.GetTotalPhysicalMemory() > 0);
    QVERIFY(info.GetAvailablePhysicalMemory() >= 0);
    QVERIFY(info.GetAvailablePhysicalMemory() <= info.GetTotalPhysicalMemory());
}

QTEST_GUILESS_MAIN(tst_MacSystemInfoReader)
#include "tst_MacSystemInfoReader.moc"
