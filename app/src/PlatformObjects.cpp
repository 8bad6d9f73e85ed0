/*
 * Creates the Mac platform factories, then asks the USB interface factory singleton for a device
 * detection object and registers the speaker's vendor and product id with it. If creating the
 * detection fails, the failure is logged and mDeviceDetection stays null; construction still
 * completes. The destructor deletes the detection first and then releases the factories in
 * creation order.
 */
#include "PlatformObjects.h"

#include "CsrUsbInterfaceFactory.h"
#include "ICsrUsbInterface.h"
#include "MacCsrUsbInterfaceFactory.h"
#include "MacLanguageSupportFactory.h"
#include "MacPlatformSupportFactory.h"
#include "MacSystemInfoReaderFactory.h"
#include "MacUsbDriverInstallerFactory.h"
#include "OrvexException.h"
#include "TilsoSettings.h"

#include <QDebug>
#include <QList>

struct PlatformObjects::Factories
{
    std::unique_ptr<OrvexCommon::MacCsrUsbInterfaceFactory> csrUsbInterface;
    std::unique_ptr<OrvexCommon::MacLanguageSupportFactory> languageSupport;
    std::unique_ptr<OrvexCommon::MacSystemInfoReaderFactory> systemInfoReader;
    std::unique_ptr<OrvexCommon::MacUsbDriverInstallerFactory> usbDriverInstaller;
    std::unique_ptr<OrvexCommon::MacPlatformSupportFactory> platformSupport;
};

PlatformObjects::PlatformObjects() : mFactories(std::make_unique<Factories>())
{
    mFactories->csrUsbInterface = std::make_unique<OrvexCommon::MacCsrUsbInterfaceFactory>();
    mFactories->languageSupport = std::make_unique<OrvexCommon::MacLanguageSupportFactory>();
    mFactories->systemInfoReader = std::make_unique<OrvexCommon::MacSystemInfoReaderFactory>();
    mFactories->usbDriverInstaller = std::make_unique<OrvexCommon::MacUsbDriverInstallerFactory>();
    mFactories->platformSupport = std::make_unique<OrvexCommon::MacPlatformSupportFactory>();

    try {
        // An OrvexException is logged and not rethrown; exceptions of any other type are not
        // caught here.
        mDeviceDetection = OrvexCommon::CsrUsbInterfaceFactory::Instance()->CreateCsrUsbInterface();
    } catch (const OrvexCommon::OrvexException &exception) {
        qWarning().noquote() << "PlatformObjects::PlatformObjects - no USB device detection:"
                             << exception.GetMessage();
    }
    // Registration happens only when a detection object exists. The id list holds a single product
    // id.
    if (mDeviceDetection != nullptr) {
        // Starts the detection thread.
        mDeviceDetection->RegisterDeviceDetection(TilsoSettings::MERRIVO_VID,
                                                  QList<ushort>{TilsoSettings::MERRIVO_PID});
    }
}

PlatformObjects::~PlatformObjects()
{
    // The detection is the process-wide one; deleting it stops and waits for its thread, so that no
    // thread outlives the application.
    delete mDeviceDetection;
    // The factories are released one by one in creation order, after the detection is gone, and
    // then their holder is released.
    mFactories->csrUsbInterface.reset();
    mFactories->languageSupport.reset();
    mFactories->systemInfoReader.reset();
    mFactories->usbDriverInstaller.reset();
    mFactories->platformSupport.reset();
    mFactories.reset();
}
