#ifndef PLATFORMOBJECTS_H
#define PLATFORMOBJECTS_H

#include <QtGlobal>

#include <memory>

namespace OrvexCommon {
class ICsrUsbInterface;
}

// The platform's five factories for the life of the application, and the USB device detection for the
// speaker's ids. Created once before the event loop runs and deleted after it.
class PlatformObjects
{
public:
    // Creates and registers the factories, then starts the USB device detection for the speaker's
    // vendor and product id.
    PlatformObjects();
    // Ends the USB device detection, then deletes the factories in the order they were created.
    ~PlatformObjects();

private:
    Q_DISABLE_COPY(PlatformObjects)

    struct Factories;
    std::unique_ptr<Factories> mFactories;
    OrvexCommon::ICsrUsbInterface *mDeviceDetection = nullptr;
};

#endif // PLATFORMOBJECTS_H
