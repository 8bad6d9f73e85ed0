/*
 * Checks the life cycle of PlatformObjects by creating and destroying it twice. While it exists,
 * each factory singleton must hold its Mac implementation and the process must have exactly one
 * thread more than before. After it is destroyed, every singleton must be null and the thread
 * count must fall back to its starting value. The second run shows that teardown leaves nothing
 * behind that would stop a fresh set of platform objects from registering.
 */
#include "CsrUsbInterfaceFactory.h"
#include "LanguageSupportFactory.h"
#include "MacCsrUsbInterfaceFactory.h"
#include "MacLanguageSupportFactory.h"
#include "MacPlatformSupportFactory.h"
#include "MacSystemInfoReaderFactory.h"
#include "MacUsbDriverInstallerFactory.h"
#include "PlatformObjects.h"
#include "PlatformSupportFactory.h"
#include "SystemInfoReaderFactory.h"
#include "TestWaits.h"
#include "UsbDriverInstallerFactory.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace OrvexCommon;

// The platform objects: the five factories registered for their life, the USB device detection thread
// running for their life, and nothing left registered or running after them.
class tst_PlatformObjects : public QObject
{
    Q_OBJECT
private slots:
    void factoriesAndDetectionForTheirLifeOnly();
};

namespace {
// Counts this process's threads by listing the per-thread directories under /proc/self/task, so
// the count only works where procfs exists.
int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}
} // namespace

void tst_PlatformObjects::factoriesAndDetectionForTheirLifeOnly()
{
    // The baseline is taken before any platform objects exist, so the later +1 can only be the
    // detection thread.
    const int threadsBefore = threadCount();
    // A second pass repeats the whole check after a full teardown, catching registrations or
    // threads that survive the reset.
    for (int run = 0; run < 2; ++run) {
        auto objects = std::make_unique<PlatformObjects>();
        QVERIFY(dynamic_cast<MacCsrUsbInterfaceFactory *>(CsrUsbInterfaceFactory::Instance()));
        QVERIFY(dynamic_cast<MacLanguageSupportFactory *>(LanguageSupportFactory::Instance()));
        QVERIFY(dynamic_cast<MacSystemInfoReaderFactory *>(SystemInfoReaderFactory::Instance()));
        QVERIFY(dynamic_cast<MacUsbDriverInstallerFactory *>(UsbDriverInstallerFactory::Instance()));
        QVERIFY(dynamic_cast<MacPlatformSupportFactory *>(PlatformSupportFactory::Instance()));
        // Registering the language factory is not enough: it must also produce a language support
        // object.
        QVERIFY(LanguageSupportFactory::Instance()->CreateLanguageSupport() != nullptr);
        // The registration has started the detection thread.
        QCOMPARE(threadCount(), threadsBefore + 1);

        // Destroying the platform objects must unregister every factory and stop the detection
        // thread.
        objects.reset();
        QCOMPARE(CsrUsbInterfaceFactory::Instance(), nullptr);
        QCOMPARE(LanguageSupportFactory::Instance(), nullptr);
        QCOMPARE(SystemInfoReaderFactory::Instance(), nullptr);
        QCOMPARE(UsbDriverInstallerFactory::Instance(), nullptr);
        QCOMPARE(PlatformSupportFactory::Instance(), nullptr);
        // A thread can leave the task list a little after the reset returns, so the count is
        // polled up to the shared event wait instead of being compared once.
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, TestWaits::EVENT_MS);
    }
}

QTEST_GUILESS_MAIN(tst_PlatformObjects)
#include "tst_PlatformObjects.moc"
