/*
 * Tests the platform factory singletons and the plain records they return. Constructing a Mac
 * factory registers it as its base's Instance(), and a later construction replaces an earlier one.
 * Most factories hand back the same product pointer on every call. The USB driver installer
 * factory makes a new object each time, which the caller must delete. QtTest runs the slots in
 * declaration order, so the empty-registry check must stay first. Later slots leave factories
 * registered for the rest of the process.
 */
#include "CsrUsbInterfaceFactory.h"
#include "LanguageSupportFactory.h"
#include "MacCsrUsbInterfaceFactory.h"
#include "MacLanguageSupportFactory.h"
#include "MacPlatformSupportFactory.h"
#include "MacSystemInfoReaderFactory.h"
#include "MacUsbDriverInstallerFactory.h"
#include "PlatformSupportFactory.h"
#include "SystemInfo.h"
#include "SystemInfoReaderFactory.h"
#include "UsbDriverInstallerFactory.h"

#include <QtTest>

#include <memory>

using namespace OrvexCommon;

class tst_PlatformFactories : public QObject
{
    Q_OBJECT

private slots:
    // Runs first, in a fresh process: nothing is registered yet.
    void nothingRegisteredBeforeConstruction();
    void constructingRegistersAndLastOneWins();
    void productsAreCachedExceptTheInstaller();
    void baseFactoriesAnswerNull();
    void systemInfoDefaultsAndMemoryClamp();
    void usbRecordsDefaultsAndCopies();
};

void tst_PlatformFactories::nothingRegisteredBeforeConstruction()
{
    QVERIFY(CsrUsbInterfaceFactory::Instance() == nullptr);
    QVERIFY(LanguageSupportFactory::Instance() == nullptr);
    QVERIFY(PlatformSupportFactory::Instance() == nullptr);
    QVERIFY(SystemInfoReaderFactory::Instance() == nullptr);
    QVERIFY(UsbDriverInstallerFactory::Instance() == nullptr);
}

void tst_PlatformFactories::constructingRegistersAndLastOneWins()
{
    MacSystemInfoReaderFactory first;
    QCOMPARE(SystemInfoReaderFactory::Instance(), &first);
    // The first reader is still alive here, yet the second replaces it: registration follows
    // construction order, not which object exists.
    MacSystemInfoReaderFactory second;
    QCOMPARE(SystemInfoReaderFactory::Instance(), &second);

    MacCsrUsbInterfaceFactory csr;
    MacLanguageSupportFactory language;
    MacUsbDriverInstallerFactory installer;
    MacPlatformSupportFactory platform;
    QCOMPARE(CsrUsbInterfaceFactory::Instance(), &csr);
    QCOMPARE(LanguageSupportFactory::Instance(), &language);
    QCOMPARE(UsbDriverInstallerFactory::Instance(), &installer);
    QCOMPARE(PlatformSupportFactory::Instance(), &platform);
    QVERIFY(csr.CreateCsrUsbInterface() != nullptr);
    // The CSR interface is cached: two calls give the same pointer, so comparing them checks
    // caching, not just success.
    QCOMPARE(csr.CreateCsrUsbInterface(), csr.CreateCsrUsbInterface());
}

void tst_PlatformFactories::productsAreCachedExceptTheInstaller()
{
    MacSystemInfoReaderFactory reader;
    QVERIFY(reader.CreateSystemInfoReader() != nullptr);
    QCOMPARE(reader.CreateSystemInfoReader(), reader.CreateSystemInfoReader());
    MacLanguageSupportFactory language;
    QVERIFY(language.CreateLanguageSupport() != nullptr);
    QCOMPARE(language.CreateLanguageSupport(), language.CreateLanguageSupport());
    MacPlatformSupportFactory platform;
    QVERIFY(platform.CreatePlatformSupport() != nullptr);
    QCOMPARE(platform.CreatePlatformSupport(), platform.CreatePlatformSupport());

    // Unlike the other products, each installer is a new object; the unique_ptrs take ownership so
    // both are deleted at the end of the slot.
    MacUsbDriverInstallerFactory installers;
    std::unique_ptr<IUsbDriverInstaller> one(installers.CreateUsbDriverInstaller());
    std::unique_ptr<IUsbDriverInstaller> two(installers.CreateUsbDriverInstaller());
    QVERIFY(one && two);
    QVERIFY(one.get() != two.get());
}

void tst_PlatformFactories::baseFactoriesAnswerNull()
{
    // Base factories built as temporaries make no products; only the Mac subclasses return
    // objects.
    QCOMPARE(CsrUsbInterfaceFactory().CreateCsrUsbInterface(), nullptr);
    QCOMPARE(LanguageSupportFactory().CreateLanguageSupport(), nullptr);
    QCOMPARE(SystemInfoReaderFactory().CreateSystemInfoReader(), nullptr);
    QCOMPARE(UsbDriverInstallerFactory().CreateUsbDriverInstaller(), nullptr);
}

void tst_PlatformFactories::systemInfoDefaultsAndMemoryClamp()
{
    SystemInfo info;
    // -1 marks an unknown memory size; it is the default for both totals.
    QCOMPARE(info.GetTotalPhysicalMemory(), -1L);
    QCOMPARE(info.GetAvailablePhysicalMemory(), -1L);
    QVERIFY(info.GetOSVersion().isEmpty());
    QVERIFY(info.GetPciDevices().isEmpty() && info.GetUsbDevices().isEmpty() &&
            info.GetUsbDrivers().isEmpty());

    // Setters clamp any negative to -1, while 0 is kept as a real value: -7 reads back as -1 and 0
    // as 0.
    info.SetTotalPhysicalMemory(-7);
    QCOMPARE(info.GetTotalPhysicalMemory(), -1L);
    info.SetTotalPhysicalMemory(0);
    QCOMPARE(info.GetTotalPhysicalMemory(), 0L);
    info.SetAvailablePhysicalMemory(-2);
    QCOMPARE(info.GetAvailablePhysicalMemory(), -1L);
    info.SetAvailablePhysicalMemory(6144);
    QCOMPARE(info.GetAvailablePhysicalMemory(), 6144L);
}

void tst_PlatformFactories::usbRecordsDefaultsAndCopies()
{
    UsbDevice device;
    QCOMPARE(device.GetUsbClass(), short(0));
    // A default device has UNKNOWN_SPEED, whose underlying value is 3; code that stores or
    // compares the raw number depends on that value.
    QCOMPARE(device.GetSpeed(), UsbDevice::UNKNOWN_SPEED);
    QCOMPARE(int(device.GetSpeed()), 3);
    QCOMPARE(device.GetVid(), ushort(0));
    QCOMPARE(device.GetPid(), ushort(0));
    QVERIFY(device.GetDeviceName().isEmpty() && device.GetRevision().isEmpty() &&
            device.GetVersion().isEmpty());
    QVERIFY(device.GetChildDevices().isEmpty());
    // The driver date is null, not merely empty, until it is set.
    QVERIFY(UsbDriver().GetDate().isNull());

    UsbDevice child;
    child.SetDeviceName(QStringLiteral("child"));
    device.SetChildDevices({child});
    // Copies are independent: renaming the copy and clearing its children leaves the original with
    // an empty name and its one child.
    UsbDevice copy = device;
    copy.SetDeviceName(QStringLiteral("copy"));
    copy.SetChildDevices({});
    QVERIFY(device.GetDeviceName().isEmpty());
    QCOMPARE(device.GetChildDevices().size(), 1);
}

QTEST_GUILESS_MAIN(tst_PlatformFactories)
#include "tst_PlatformFactories.moc"
